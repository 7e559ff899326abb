// The raster surface's clipping against the whole line, pixel by pixel: lines
// with ends anywhere in the 32-bit range, on a small image with a clip, must
// paint exactly the pixels of the whole lines that lie in the clip, on grey
// pixels and on black-and-white ones, eight to a byte.
#include "raster/line_rule.h"
#include "raster/raster_surface.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

// Reads the input front to back; zeros once it runs out.
class Input {
public:
    Input(const uint8_t* data, size_t size)
        : m_data(data)
        , m_size(size)
    {
    }
    bool Empty() const { return m_size == 0; }
    template<typename T>
    T Take()
    {
        T value{};
        size_t n = std::min(sizeof value, m_size);
        std::memcpy(&value, m_data, n);
        m_data += n;
        m_size -= n;
        return value;
    }

private:
    const uint8_t* m_data;
    size_t m_size;
};

struct Line {
    int32_t x0, y0, x1, y1;
};

// A coordinate near the image, or anywhere.
int32_t Coordinate(Input& input, bool far) { return far ? input.Take<int32_t>() : input.Take<int8_t>(); }

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Input input(data, size);
    int width = input.Take<uint8_t>() % 40 + 1, height = input.Take<uint8_t>() % 40 + 1;
    int left = input.Take<uint8_t>() % (width + 1), top = input.Take<uint8_t>() % (height + 1);
    int right = input.Take<uint8_t>() % (width + 1), bottom = input.Take<uint8_t>() % (height + 1);

    std::vector<uint8_t> pixels(size_t(width) * size_t(height), GreyRasterSurface::kWhite);
    GreyRasterSurface surface(pixels.data(), width, height, width);
    surface.SetClip(left, top, right, bottom);
    int64_t rowBytes = mono::RowBytes(width);
    std::vector<MonoByte> bits(size_t(rowBytes) * size_t(height), MonoByte{0xFF});
    RasterSurface<MonoByte> monoSurface(bits.data(), width, height, rowBytes * 8);
    monoSurface.SetClip(left, top, right, bottom);
    std::vector<Line> lines;
    while (!input.Empty() && lines.size() < 8) {
        uint8_t far = input.Take<uint8_t>();
        Line line{Coordinate(input, far & 1), Coordinate(input, far & 2), Coordinate(input, far & 4),
                  Coordinate(input, far & 8)};
        surface.MoveTo(line.x0, line.y0);
        surface.LineTo(line.x1, line.y1);
        monoSurface.MoveTo(line.x0, line.y0);
        monoSurface.LineTo(line.x1, line.y1);
        lines.push_back(line);
    }

    // SetClip keeps the clip within the image and never inverted.
    right = std::max(right, left);
    bottom = std::max(bottom, top);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            bool expected = false;
            if (x >= left && x < right && y >= top && y < bottom)
                for (const Line& l : lines)
                    expected = expected || OnLine(l.x0, l.y0, l.x1, l.y1, x, y);
            bool black = pixels[size_t(y) * size_t(width) + size_t(x)] == GreyRasterSurface::kBlack;
            bool monoBlack = mono::IsBlack(bits.data(), y * rowBytes * 8 + x);
            if (black != expected || monoBlack != expected) {
                std::fprintf(stderr, "pixel %d,%d is %s, %s in black and white\n", x, y, black ? "black" : "white",
                             monoBlack ? "black" : "white");
                std::abort();
            }
        }
    return 0;
}
