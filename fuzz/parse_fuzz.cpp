// The parse rule against the C library's strtod in the "C" locale, on every
// text the grammar covers; and the text forms, which must read back as
// strtod reads them and show the same text again.
#include "figure/design_params.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <locale.h>
#include <optional>
#include <string>

namespace {

locale_t CLocale()
{
    static locale_t c = newlocale(LC_ALL_MASK, "C", nullptr);
    return c;
}

// Bit for bit: 0.0 and -0.0 differ.
bool SameBits(double a, double b) { return std::bit_cast<uint64_t>(a) == std::bit_cast<uint64_t>(b); }

[[noreturn]] void Fail(const char* what, const std::string& text)
{
    std::fprintf(stderr, "%s: \"%s\"\n", what, text.c_str());
    std::abort();
}

bool IsBlank(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// strtod also reads hexadecimal numbers, infinity and nan, which the grammar
// does not: such texts are left out.
bool OutsideTheGrammar(const std::string& text)
{
    size_t i = 0;
    while (i < text.size() && IsBlank(text[i]))
        ++i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        ++i;
    std::string rest = text.substr(i, 2);
    for (char& c : rest)
        c = static_cast<char>(c | 0x20);
    return rest == "0x" || (!rest.empty() && (rest[0] == 'i' || rest[0] == 'n'));
}

void CheckParse(const std::string& text)
{
    std::optional<double> parsed = ParseDesignValue(text);
    if (OutsideTheGrammar(text))
        return;
    char* end = nullptr;
    double expected = strtod_l(text.c_str(), &end, CLocale());
    bool number = end != text.c_str();
    if (number != parsed.has_value())
        Fail(number ? "no number read" : "a number read", text);
    if (number && !SameBits(*parsed, expected))
        Fail("a different value", text);
}

// A shown value reads back, as strtod reads it, to a value that shows the same.
void CheckTextForm(double value, std::string (*show)(double))
{
    std::string form = show(value);
    std::optional<double> back = ParseDesignValue(form);
    if (!back)
        Fail("a text form that does not read back", form);
    CheckParse(form);
    if (show(*back) != form)
        Fail("a text form that changes when read and shown again", form);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // strtod stops at the first zero byte; so does the grammar.
    std::string text(reinterpret_cast<const char*>(data), size);
    text = text.substr(0, text.find('\0'));
    CheckParse(text);

    double value;
    if (size < sizeof value)
        return 0;
    std::memcpy(&value, data, sizeof value);
    // No text reads as nan, so nan is never shown.
    if (!std::isnan(value)) {
        CheckTextForm(value, RatioText);
        CheckTextForm(value, AngleOffsetText);
    }
    return 0;
}
