// vellorin-figure: the serif figure on the command line, as segments, as
// numbers, or as a picture.
#include "figure/serif_figure.h"
#include "raster/raster_surface.h"
#include "tools/atomic_file.h"
#include "tools/line_writer.h"
#include "tools/png_image.h"

#include <charconv>
#include <cstdio>
#include <cstring>
#include <memory>
#include <new>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

const char kUsage[] =
    "usage: vellorin-figure segments [OPTIONS]\n"
    "       vellorin-figure info [OPTIONS]\n"
    "       vellorin-figure render [OPTIONS] -o FILE.png|FILE.svg\n"
    "\n"
    "Draws the serif figure for a window client area of the given size.\n"
    "\n"
    "  segments   every segment in drawing order, one line each: x1 y1 x2 y2\n"
    "  info       the parameters, the levels, the segment count and the lengths\n"
    "  render     the picture as the main window paints it (.png), or its\n"
    "             segments as vector lines (.svg)\n"
    "\n"
    "options (--name VALUE or --name=VALUE):\n"
    "  --size WxH      client area in pixels, 0 to 2147483647 each (1024x768);\n"
    "                  a picture needs 1x1 at least, a PNG at most 1000000 a side\n"
    "                  and 1073741824 pixels in all\n"
    "  --ratio TEXT    serif-to-line length ratio, read as the settings dialog reads it (0.7)\n"
    "  --offset TEXT   angle offset in degrees, read the same way (0.0)\n"
    "  -o, --output FILE   the file that render writes, whole or not at all\n"
    "  -h, --help      this text\n"
    "  --version       the version\n"
    "\n"
    "exit status: 0 success, 2 any error (said in one line on standard error)\n";

// The largest PNG: libpng's limit a side, and a gigabyte of grey pixels to draw it in.
constexpr int64_t kMaxPngSide = 1000000;
constexpr int64_t kMaxPngPixels = int64_t{1} << 30;

struct Options {
    std::string command;
    int32_t width = 1024;
    int32_t height = 768;
    DesignParams params;
    std::string output;
};

struct UsageError {
    std::string message;
};

// A value between quotes, its control characters escaped, so that every
// message stays on one line.
std::string Quoted(std::string_view text)
{
    static const char kHex[] = "0123456789abcdef";
    std::string quoted = "'";
    for (char ch : text) {
        auto c = static_cast<unsigned char>(ch);
        if (c == '\n')
            quoted += "\\n";
        else if (c == '\t')
            quoted += "\\t";
        else if (c == '\\')
            quoted += "\\\\";
        else if (c < 0x20 || c == 0x7F)
            quoted += std::string("\\x") + kHex[c >> 4] + kHex[c & 15];
        else
            quoted += ch;
    }
    return quoted + "'";
}

std::optional<int32_t> ParseDimension(std::string_view text)
{
    int32_t value = 0;
    auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || text[0] == '-' || text[0] == '+' || result.ec != std::errc()
        || result.ptr != text.data() + text.size())
        return std::nullopt;
    return value;
}

void ParseSize(std::string_view text, Options& options)
{
    size_t x = text.find('x');
    std::optional<int32_t> width, height;
    if (x != std::string_view::npos) {
        width = ParseDimension(text.substr(0, x));
        height = ParseDimension(text.substr(x + 1));
    }
    if (!width || !height)
        throw UsageError{"bad size " + Quoted(text) + ": expected WxH, each an integer from 0 to 2147483647"};
    options.width = *width;
    options.height = *height;
}

double ParseParameter(std::string_view name, std::string_view text)
{
    std::optional<double> value = ParseDesignValue(text);
    if (!value)
        throw UsageError{"bad " + std::string(name) + " " + Quoted(text) + ": not a number"};
    return *value;
}

Options ParseOptions(int argc, char** argv)
{
    Options options;
    for (int i = 1; i < argc; ++i) {
        std::string_view arg = argv[i];
        if (arg == "--help" || arg == "-h" || arg == "--version") {
            options.command = arg == "--version" ? "version" : "help";
            return options;
        }
        if (arg.empty() || arg[0] != '-') {
            if (!options.command.empty())
                throw UsageError{"unexpected argument " + Quoted(arg)};
            options.command = arg;
            continue;
        }
        std::string_view name = arg;
        std::optional<std::string_view> value;
        if (size_t equals = arg.find('='); equals != std::string_view::npos) {
            name = arg.substr(0, equals);
            value = arg.substr(equals + 1);
        }
        if (name != "--size" && name != "--ratio" && name != "--offset" && name != "-o" && name != "--output")
            throw UsageError{"unknown option " + Quoted(name)};
        if (!value) {
            if (i + 1 >= argc)
                throw UsageError{"option " + Quoted(name) + " needs a value"};
            value = argv[++i];
        }
        if (name == "--size")
            ParseSize(*value, options);
        else if (name == "--ratio")
            options.params.ratio = ParseParameter("ratio", *value);
        else if (name == "--offset")
            options.params.angleOffset = ParseParameter("offset", *value);
        else
            options.output = *value;
    }
    if (options.command.empty())
        throw UsageError{"no command given (segments, info or render)"};
    if (options.command != "segments" && options.command != "info" && options.command != "render")
        throw UsageError{"unknown command " + Quoted(options.command)};
    if (options.command == "render" && options.output.empty())
        throw UsageError{"render needs an output file: -o FILE.png or -o FILE.svg"};
    if (options.command != "render" && !options.output.empty())
        throw UsageError{"only render writes a file"};
    return options;
}

FigureRect ClientRect(const Options& options) { return FigureRect{0, 0, options.width, options.height}; }

// Hands every segment to a writer as "x1 y1 x2 y2".
class SegmentPrinter {
public:
    explicit SegmentPrinter(LineWriter& out)
        : m_out(out)
    {
    }
    void MoveTo(int32_t x, int32_t y)
    {
        m_x = x;
        m_y = y;
    }
    void LineTo(int32_t x, int32_t y)
    {
        m_out.Numbers({m_x, m_y, x, y}, ' ', '\n');
        m_x = x;
        m_y = y;
    }

private:
    LineWriter& m_out;
    int32_t m_x = 0;
    int32_t m_y = 0;
};

// Writes the segments as SVG path data, a path element every 1024 segments.
class SvgPathWriter {
public:
    explicit SvgPathWriter(LineWriter& out)
        : m_out(out)
    {
    }
    // Ends the last path; a write may fail here too, so not in a destructor.
    void Finish()
    {
        if (m_count % 1024 != 0)
            m_out.Text("\"/>\n");
    }
    void MoveTo(int32_t x, int32_t y)
    {
        if (m_count % 1024 == 0)
            m_out.Text("<path d=\"");
        m_out.Text("M");
        m_out.Numbers({x, y}, ' ', ' ');
    }
    void LineTo(int32_t x, int32_t y)
    {
        m_out.Text("L");
        m_out.Numbers({x, y}, ' ', ' ');
        if (++m_count % 1024 == 0)
            m_out.Text("\"/>\n");
    }

private:
    LineWriter& m_out;
    int64_t m_count = 0;
};

std::string ShortestText(double value)
{
    char buffer[64];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

// Standard output: a failed write ends the command at once.
constexpr int kStdout = 1;

int PrintSegments(const Options& options)
{
    LineWriter out(kStdout);
    SegmentPrinter printer(out);
    DrawDesign(printer, ClientRect(options), options.params);
    out.Flush();
    return 0;
}

int PrintInfo(const Options& options)
{
    const DesignParams& params = options.params;
    std::vector<int32_t> lengths = LevelLengths(options.width, params.ratio);
    std::string text = "ratio " + RatioText(params.ratio) + " " + ShortestText(params.ratio) + "\n";
    text += "offset " + AngleOffsetText(params.angleOffset) + " " + ShortestText(params.angleOffset) + "\n";
    text += "levels " + std::to_string(lengths.size()) + "\n";
    text += "segments " + std::to_string((int64_t{1} << lengths.size()) - 1) + "\n";
    text += "lengths";
    for (int32_t length : lengths)
        text += " " + std::to_string(length);
    text += "\n";
    text += LevelCapReached(options.width, params.ratio)
        ? "capped yes: the figure stops at " + std::to_string(kMaxLevels) + " levels\n"
        : "capped no\n";
    WriteAll(kStdout, text);
    return 0;
}

bool EndsWith(const std::string& text, std::string_view suffix)
{
    return text.size() >= suffix.size() && text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

// Refuses, before any work, a size that the picture cannot have.
void CheckPictureSize(const Options& options, bool png)
{
    if (options.width == 0 || options.height == 0)
        throw UsageError{"a picture needs a size of 1x1 at least"};
    if (png && (options.width > kMaxPngSide || options.height > kMaxPngSide))
        throw UsageError{"a PNG can be at most " + std::to_string(kMaxPngSide) + " pixels a side"};
    if (png && int64_t{options.width} * options.height > kMaxPngPixels)
        throw UsageError{"a PNG can have at most " + std::to_string(kMaxPngPixels) + " pixels in all"};
}

void RenderPng(const Options& options, int fd)
{
    std::unique_ptr<uint8_t[]> bits(new uint8_t[size_t(options.width) * size_t(options.height)]);
    GreyRasterSurface surface(bits.get(), options.width, options.height, options.width);
    surface.Rectangle(0, 0, options.width, options.height);
    DrawDesign(surface, ClientRect(options), options.params);
    std::string png = EncodeMonochromePng(bits.get(), options.width, options.height, options.width);
    if (png.empty())
        throw UsageError{"cannot encode the picture as PNG"};
    WriteAll(fd, png);
}

void RenderSvg(const Options& options, int fd)
{
    LineWriter out(fd);
    std::string w = std::to_string(options.width), h = std::to_string(options.height);
    out.Text("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n");
    out.Text("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + w + "\" height=\"" + h + "\" viewBox=\"0 0 " + w
             + " " + h + "\">\n");
    out.Text("<rect x=\"0.5\" y=\"0.5\" width=\"" + std::to_string(int64_t{options.width} - 1) + "\" height=\""
             + std::to_string(int64_t{options.height} - 1)
             + "\" fill=\"white\" stroke=\"black\" stroke-width=\"1\"/>\n");
    out.Text(
        "<g transform=\"translate(0.5 0.5)\" fill=\"none\" stroke=\"black\" "
        "stroke-width=\"1\" shape-rendering=\"crispEdges\">\n");
    SvgPathWriter paths(out);
    DrawDesign(paths, ClientRect(options), options.params);
    paths.Finish();
    out.Text("</g>\n</svg>\n");
    out.Flush();
}

int Render(const Options& options)
{
    bool png = EndsWith(options.output, ".png");
    if (!png && !EndsWith(options.output, ".svg"))
        throw UsageError{"the output file must end in .png or .svg"};
    CheckPictureSize(options, png);
    std::string cannotWrite = "cannot write " + Quoted(options.output) + ": ";
    AtomicFile file(options.output);
    if (!file.IsOpen())
        throw UsageError{cannotWrite + file.Error()};
    try {
        if (png)
            RenderPng(options, file.Fd());
        else
            RenderSvg(options, file.Fd());
    } catch (const WriteError& error) {
        throw UsageError{cannotWrite + std::strerror(error.error)};
    }
    if (!file.Commit())
        throw UsageError{cannotWrite + file.Error()};
    return 0;
}

int Run(const Options& options)
{
    if (options.command == "help") {
        WriteAll(kStdout, kUsage);
        return 0;
    }
    if (options.command == "version") {
        WriteAll(kStdout, "vellorin-figure " VELLORIN_VERSION "\n");
        return 0;
    }
    if (options.command == "segments")
        return PrintSegments(options);
    if (options.command == "info")
        return PrintInfo(options);
    return Render(options);
}

} // namespace

int main(int argc, char** argv)
{
    std::string message;
    try {
        return Run(ParseOptions(argc, argv));
    } catch (const UsageError& error) {
        message = error.message;
    } catch (const WriteError& error) {
        message = std::string("write error: ") + std::strerror(error.error);
    } catch (const std::bad_alloc&) {
        message = "out of memory";
    }
    std::fprintf(stderr, "vellorin-figure: %s\n", message.c_str());
    return 2;
}
