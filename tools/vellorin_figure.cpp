// vellorin-figure: the serif figure on the command line, as segments, as
// numbers, or as a picture.
#include "figure/segment_sink.h"
#include "figure/serif_figure.h"
#include "raster/raster_surface.h"
#include "tools/atomic_file.h"
#include "tools/line_writer.h"
#include "tools/png_image.h"
#include "tools/svg_picture.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <getopt.h>
#include <memory>
#include <new>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

// The limits stated here are the ones ParseDimension, kMaxPngSide and kMaxPngPixels below enforce.
const char kUsage[] =
    "Usage: vellorin-figure segments [OPTION]...\n"
    "  or:  vellorin-figure info [OPTION]...\n"
    "  or:  vellorin-figure render [OPTION]... -o FILE\n"
    "Draw the serif figure for a window client area of the given size.\n"
    "\n"
    "Commands:\n"
    "  segments             every segment in drawing order, one line each: x1 y1 x2 y2\n"
    "  info                 the parameters, the levels, the segment count, the lengths\n"
    "                         and the size of the SVG picture\n"
    "  render               the picture as the main window paints it (PNG), or the\n"
    "                         lines of it that draw something, each once (SVG)\n"
    "\n"
    "Options:\n"
    "      --size=WxH       client area in pixels, 0 to 2147483647 each (1024x768);\n"
    "                         a picture needs 1x1 at least, a PNG at most 1000000 a\n"
    "                         side and 1073741824 pixels in all\n"
    "      --ratio=TEXT     serif-to-line length ratio, read as the settings dialog\n"
    "                         reads it (0.7)\n"
    "      --offset=TEXT    angle offset in degrees, read the same way (0.0)\n"
    "  -o, --output=FILE    the file that render writes, whole or not at all;\n"
    "                         - is standard output\n"
    "      --format=FORMAT  png or svg (by default from FILE's ending; png for -)\n"
    "  -h, --help           display this help and exit\n"
    "      --version        output version information and exit\n"
    "\n"
    "Exit status:\n"
    " 0  if OK,\n"
    " 2  if anything went wrong (said in one line on standard error).\n";

// VELLORIN_VERSION has to expand to a string literal, since it is joined to the rest by
// adjacent-literal concatenation.
const char kVersion[] = "vellorin-figure (Vellorin) " VELLORIN_VERSION
                        "\n"
                        "Copyright (C) 2026 The Vellorin developers\n"
                        "License MIT: <https://opensource.org/license/mit>\n"
                        "This is free software: you are free to change and redistribute it.\n"
                        "There is NO WARRANTY, to the extent permitted by law.\n";

// The largest PNG: libpng's limit a side, and a billion pixels (128 MB) to draw it in.
constexpr int64_t kMaxPngSide = 1000000;
// 2^30 one-bit pixels are 2^27 bytes; e.g. 40000x30000 is 1.2 billion pixels and is refused though
// each side is allowed.
constexpr int64_t kMaxPngPixels = int64_t{1} << 30;

// Defaults stand until an option replaces them; command stays empty until the first operand, or is
// set to help or version by their options.
struct Options {
    std::string command;
    int32_t width = 1024;
    int32_t height = 768;
    DesignParams params;
    std::string output;
    std::string format;
};

// `usage` marks a command line that does not parse, as against a value or a
// file refused: only then is the help pointed to.
struct ToolError {
    std::string message;
    // Set only for errors in the command line itself; main then adds the pointer to --help.
    bool usage = false;
};

// A value between quotes, its control characters escaped, so that every
// message stays on one line.
std::string Quoted(std::string_view text)
{
    static const char kHex[] = "0123456789abcdef";
    std::string quoted = "'";
    for (char ch : text) {
        // Unsigned, so that bytes from 0x80 up, such as UTF-8, pass through as they are rather
        // than being compared as negative chars.
        auto c = static_cast<unsigned char>(ch);
        // E.g. a newline becomes the two characters \n and a byte 0x1B becomes \x1b.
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
    // from_chars takes a leading '-' for int32_t, so both signs are refused by hand, "-0" among
    // them; empty text, leftovers such as "12px" and values above 2147483647 (result_out_of_range)
    // are refused as well.
    if (text.empty() || text[0] == '-' || text[0] == '+' || result.ec != std::errc()
        || result.ptr != text.data() + text.size())
        return std::nullopt;
    return value;
}

void ParseSize(std::string_view text, Options& options)
{
    // Splits at the first 'x': "1024x768" gives 1024 and 768; "1024x768x2" fails because "768x2"
    // has characters left over, and "1024" without an x fails.
    size_t x = text.find('x');
    std::optional<int32_t> width, height;
    if (x != std::string_view::npos) {
        width = ParseDimension(text.substr(0, x));
        height = ParseDimension(text.substr(x + 1));
    }
    if (!width || !height)
        throw ToolError{"bad size " + Quoted(text) + ": expected WxH, each an integer from 0 to 2147483647"};
    options.width = *width;
    options.height = *height;
}

double ParseParameter(std::string_view name, std::string_view text)
{
    std::optional<double> value = ParseDesignValue(text);
    if (!value)
        throw ToolError{"bad " + std::string(name) + " " + Quoted(text) + ": not a number"};
    return *value;
}

// Values from 256 up cannot equal a short option's character, so getopt_long's return tells the
// long-only options apart from -o and -h.
enum LongOnly { kSize = 256, kRatio, kOffset, kFormat, kVersionOption };

// The all-null entry ends the array, both for getopt_long and for the name scan in OptionError.
const option kOptions[] = {
    {"size", required_argument, nullptr, kSize},       {"ratio", required_argument, nullptr, kRatio},
    {"offset", required_argument, nullptr, kOffset},   {"output", required_argument, nullptr, 'o'},
    {"format", required_argument, nullptr, kFormat},   {"help", no_argument, nullptr, 'h'},
    {"version", no_argument, nullptr, kVersionOption}, {nullptr, 0, nullptr, 0},
};

// What getopt_long refused, said as this tool says it: the long options that
// a prefix fits, so that an ambiguous one is told from an unknown one. A long
// option is the whole argument getopt just passed; getopt names a short one
// by its letter.
ToolError OptionError(int found, const char* arg)
{
    // A null argument is taken as empty text.
    std::string_view text = arg ? arg : "";
    // A long option is assumed only when the argument starts with "--" and optopt is 0 or one of
    // the values kOptions gives.
    bool isLong = text.substr(0, 2) == "--" && (optopt == 0 || optopt >= kSize || optopt == 'o' || optopt == 'h');
    if (!isLong) {
        std::string name = std::string("-") + static_cast<char>(optopt);
        if (found == ':')
            return ToolError{"option " + Quoted(name) + " needs a value", true};
        return ToolError{"unknown option " + Quoted(name), true};
    }
    // The name stops at '=' if there is one: "--rat=2" gives "rat"; with no '=', find returns npos
    // and npos - 2 simply asks for the rest.
    std::string_view name = text.substr(2, text.find('=') - 2);
    std::vector<std::string_view> fits;
    // Collects every option name the text is a prefix of, e.g. "o" fits both offset and output.
    for (const option* o = kOptions; o->name; ++o)
        if (std::string_view(o->name).substr(0, name.size()) == name)
            fits.emplace_back(o->name);
    std::string shown = Quoted("--" + std::string(name));
    // An exact name wins over the prefix rule; otherwise two or more fits are ambiguous, and the
    // first two in kOptions order are named, so "--o" gives (--offset or --output).
    if (fits.size() > 1 && std::find(fits.begin(), fits.end(), name) == fits.end())
        return ToolError{
            "ambiguous option " + shown + " (--" + std::string(fits[0]) + " or --" + std::string(fits[1]) + ")", true};
    if (fits.empty())
        return ToolError{"unknown option " + shown, true};
    // With a single fit the message uses the full name, e.g. "--he=x" is reported as '--help'
    // taking no value.
    shown = Quoted("--" + std::string(fits[0]));
    if (found == ':')
        return ToolError{"option " + shown + " needs a value", true};
    return ToolError{"option " + shown + " takes no value", true};
}

Options ParseOptions(int argc, char** argv)
{
    Options options;
    // Errors are said here, one line each; a leading ':' tells a missing value.
    opterr = 0;
    // Restarts getopt's scan at argv[1] regardless of any earlier use of getopt.
    optind = 1;
    int found;
    while ((found = getopt_long(argc, argv, ":o:h", kOptions, nullptr)) != -1) {
        switch (found) {
        // A later --size replaces an earlier one; each value is checked as soon as it is read.
        case kSize: ParseSize(optarg, options); break;
        case kRatio: options.params.ratio = ParseParameter("ratio", optarg); break;
        case kOffset: options.params.angleOffset = ParseParameter("offset", optarg); break;
        case kFormat:
            if (std::string_view(optarg) != "png" && std::string_view(optarg) != "svg")
                throw ToolError{"bad format " + Quoted(optarg) + ": png or svg"};
            options.format = optarg;
            break;
        case 'o': options.output = optarg; break;
        // Help and version return at once, before the command checks, so "vellorin-figure --help
        // junk" still prints the help.
        case 'h': options.command = "help"; return options;
        case kVersionOption: options.command = "version"; return options;
        // Every other return, '?' or ':', becomes a usage error.
        default: throw OptionError(found, argv[optind - 1]);
        }
    }
    // getopt_long by default permutes argv, so options after the command are still read, and the
    // first remaining operand is the command.
    if (optind < argc)
        options.command = argv[optind++];
    if (optind < argc)
        throw ToolError{"unexpected argument " + Quoted(argv[optind]), true};
    if (options.command.empty())
        throw ToolError{"no command given (segments, info or render)", true};
    if (options.command != "segments" && options.command != "info" && options.command != "render")
        throw ToolError{"unknown command " + Quoted(options.command), true};
    // render needs -o, and -o or --format with any other command is refused rather than ignored.
    if (options.command == "render" && options.output.empty())
        throw ToolError{"render needs an output file: -o FILE.png, -o FILE.svg or -o -", true};
    if (options.command != "render" && (!options.output.empty() || !options.format.empty()))
        throw ToolError{"only render writes a picture", true};
    return options;
}

FigureRect ClientRect(const Options& options) { return FigureRect{0, 0, options.width, options.height}; }

std::string ShortestText(double value)
{
    char buffer[64];
    // to_chars with no format gives the shortest text that reads back as the same double, e.g. 0.7
    // and not 0.69999999999999996.
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

// Standard output: a failed write ends the command at once.
constexpr int kStdout = 1;

int PrintSegments(const Options& options)
{
    // Segments are printed exactly as the figure draws them, in drawing order, with neither
    // deduplication nor clipping; a failed write throws out of DrawDesign.
    LineWriter out(kStdout);
    SegmentSink printer([&](int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
        out.Numbers({x1, y1, x2, y2}, ' ', '\n');
    });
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
    // A figure of n levels has 2^n - 1 segments, e.g. 25 levels give 33554431.
    text += "segments " + std::to_string((int64_t{1} << lengths.size()) - 1) + "\n";
    text += "lengths";
    for (int32_t length : lengths)
        text += " " + std::to_string(length);
    text += "\n";
    text += LevelCapReached(options.width, params.ratio)
        ? "capped yes: the figure stops at " + std::to_string(kMaxLevels) + " levels\n"
        : "capped no\n";
    // What render --format=svg would write, counted and not written.
    if (options.width > 0 && options.height > 0) {
        // Walks the figure as render --format=svg would, once for each hash part, but only counts
        // the bytes.
        LineWriter counter(LineWriter::kCountOnly);
        SvgSize svg = WriteSvg(counter, options.width, options.height, params);
        text += "svg " + std::to_string(svg.lines) + " lines " + std::to_string(svg.bytes) + " bytes\n";
    }
    // Everything is gathered before the first byte is written, so a failure during the SVG count
    // leaves standard output empty.
    WriteAll(kStdout, text);
    return 0;
}

bool EndsWith(const std::string& text, std::string_view suffix)
{
    // The tail is compared only when the text is long enough, so "png" alone does not match
    // ".png".
    return text.size() >= suffix.size() && text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

// Refuses, before any work, a size that the picture cannot have.
void CheckPictureSize(const Options& options, bool png)
{
    // ParseSize accepts 0 for segments and info, but a picture needs at least one pixel each way.
    if (options.width == 0 || options.height == 0)
        throw ToolError{"a picture needs a size of 1x1 at least"};
    if (png && (options.width > kMaxPngSide || options.height > kMaxPngSide))
        throw ToolError{"a PNG can be at most " + std::to_string(kMaxPngSide) + " pixels a side"};
    // Widened to int64_t, since 1000000 x 1000000 does not fit in int32_t.
    if (png && int64_t{options.width} * options.height > kMaxPngPixels)
        throw ToolError{"a PNG can have at most " + std::to_string(kMaxPngPixels) + " pixels in all"};
}

void RenderPng(const Options& options, int fd)
{
    // One bit a pixel, as the PNG has them: an eighth of grey pixels' memory.
    int64_t rowBytes = mono::RowBytes(options.width);
    // When memory runs out, new throws std::bad_alloc, which main reports as out of memory.
    std::unique_ptr<MonoByte[]> bits(new MonoByte[size_t(rowBytes) * size_t(options.height)]);
    RasterSurface<MonoByte> surface(bits.get(), options.width, options.height, rowBytes * 8);
    surface.Rectangle(0, 0, options.width, options.height);
    DrawDesign(surface, ClientRect(options), options.params);
    surface.Flush();
    mono::ClearRowEnds(bits.get(), options.width, options.height, rowBytes * 8);
    std::string png = EncodeMonochromePng(bits.get(), options.width, options.height);
    if (png.empty())
        throw ToolError{"cannot encode the picture as PNG"};
    // The PNG is complete in memory before the first byte goes out, so a failed encoding writes
    // nothing.
    WriteAll(fd, png);
}

void RenderSvg(const Options& options, int fd)
{
    // SVG is streamed through the LineWriter's buffer as it is generated, with no buffer holding
    // the whole picture.
    LineWriter out(fd);
    WriteSvg(out, options.width, options.height, options.params);
}

void RenderTo(const Options& options, bool png, int fd)
{
    if (png)
        RenderPng(options, fd);
    else
        RenderSvg(options, fd);
}

int Render(const Options& options)
{
    bool toStdout = options.output == "-";
    // --format wins; otherwise - means PNG and the file's ending decides, compared case by case,
    // so -o fig.svg gives SVG while -o fig.PNG is refused.
    bool png = options.format == "png" || (options.format.empty() && (toStdout || EndsWith(options.output, ".png")));
    if (options.format.empty() && !png && !EndsWith(options.output, ".svg"))
        throw ToolError{"the output file must end in .png or .svg, or --format must say which"};
    // Checked before the output file is opened, so a refused size creates no file.
    CheckPictureSize(options, png);
    if (toStdout) {
        // A write error here is one on standard output, said as for segments.
        RenderTo(options, png, kStdout);
        return 0;
    }
    // Built first so that every failure on this file begins with the same words.
    std::string cannotWrite = "cannot write " + Quoted(options.output) + ": ";
    // Commit is reached only when RenderTo returns without throwing; on any exception the file is
    // left uncommitted.
    AtomicFile file(options.output);
    if (!file.IsOpen())
        throw ToolError{cannotWrite + file.Error()};
    try {
        RenderTo(options, png, file.Fd());
    } catch (const WriteError& error) {
        throw ToolError{cannotWrite + std::strerror(error.error)};
    }
    if (!file.Commit())
        throw ToolError{cannotWrite + file.Error()};
    return 0;
}

int Run(const Options& options)
{
    // Help and version come from ParseOptions' early return and skip every command check.
    if (options.command == "help") {
        WriteAll(kStdout, kUsage);
        return 0;
    }
    if (options.command == "version") {
        WriteAll(kStdout, kVersion);
        return 0;
    }
    if (options.command == "segments")
        return PrintSegments(options);
    if (options.command == "info")
        return PrintInfo(options);
    // Anything else is render, the only command left after ParseOptions' checks.
    return Render(options);
}

} // namespace

int main(int argc, char** argv)
{
    // Copied out of the handlers so that one fprintf below serves every kind of error.
    std::string message;
    bool usage = false;
    try {
        return Run(ParseOptions(argc, argv));
    } catch (const ToolError& error) {
        message = error.message;
        usage = error.usage;
    } catch (const WriteError& error) {
        message = std::string("write error: ") + std::strerror(error.error);
    } catch (const std::bad_alloc&) {
        // Also raised by DistinctLines when a single hash value would need a 65th bit to split its
        // part.
        message = "out of memory";
    }
    std::fprintf(stderr, "vellorin-figure: %s\n", message.c_str());
    if (usage)
        std::fputs("Try 'vellorin-figure --help' for more information.\n", stderr);
    // Every failure exits with 2, as the usage text states.
    return 2;
}
