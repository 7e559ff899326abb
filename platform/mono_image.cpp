#include "platform/mono_image.h"

#include <bit>
#include <cstdint>
#include <cstring>

namespace {

// The top bits of eight grey pixels, the first pixel's highest: one product
// gathers them, each partial product landing on a bit of its own.
uchar PackedByte(const uint8_t* pixels)
{
    uint64_t eight;
    std::memcpy(&eight, pixels, sizeof eight);
    uint64_t tops = eight >> 7 & 0x0101010101010101;
    if constexpr (std::endian::native == std::endian::big)
        return static_cast<uchar>(tops * 0x0102040810204080 >> 56);
    return static_cast<uchar>(tops * 0x8040201008040201 >> 56);
}

} // namespace

QImage platform::MonoImage(const uint8_t* grey, int width, int height, ptrdiff_t stride)
{
    QImage mono(width, height, QImage::Format_Mono);
    if (mono.isNull())
        return mono;
    mono.setColorTable({qRgb(0, 0, 0), qRgb(255, 255, 255)});
    for (int y = 0; y < height; ++y) {
        const uint8_t* row = grey + y * stride;
        uchar* packed = mono.scanLine(y);
        int x = 0;
        for (; x + 8 <= width; x += 8)
            packed[x / 8] = PackedByte(row + x);
        if (x < width) {
            unsigned byte = 0;
            for (int bit = 0; bit < 8; ++bit)
                byte = (byte << 1) | (x + bit < width ? row[x + bit] >> 7 : 0);
            packed[x / 8] = static_cast<uchar>(byte);
        }
    }
    return mono;
}
