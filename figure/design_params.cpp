#include "figure/design_params.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <utility>

double g_dRatio = kDefaultRatio;
double g_dAngleOffset = kDefaultAngleOffset;

std::string FixedText(double value, int decimals)
{
    if (std::isinf(value))
        return value < 0 ? "-1e999" : "1e999";
    if (std::isnan(value))
        return "nan";
    // Enough for the 309 integer digits of the largest double.
    std::string text(400, '\0');
    auto result = std::to_chars(text.data(), text.data() + text.size(), value, std::chars_format::fixed, decimals);
    text.resize(static_cast<size_t>(result.ptr - text.data()));
    return text;
}

std::string RatioText(double value) { return FixedText(value, 3); }
std::string AngleOffsetText(double value) { return FixedText(value, 1); }

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Beyond these decimal exponents a double is certainly infinite or zero.
constexpr int64_t kHugeExponent = 400;
constexpr int64_t kTinyExponent = -400;
constexpr int64_t kExponentClamp = int64_t{1} << 40;

// A number as it is read: 0.<digits> * 10^pointExponent, the digits without
// leading zeros.
struct Decimal {
    bool negative = false;
    std::string digits;
    int64_t pointExponent = 0;
};

// The text, read from the front; past its end it reads as '\0'.
class Reader {
public:
    explicit Reader(std::string_view text)
        : m_text(text)
    {
    }
    char Peek() const { return m_at < m_text.size() ? m_text[m_at] : '\0'; }
    char Take() { return m_at < m_text.size() ? m_text[m_at++] : '\0'; }
    // Takes `c` if it comes next.
    bool Skip(char c)
    {
        if (Peek() != c)
            return false;
        ++m_at;
        return true;
    }

private:
    std::string_view m_text;
    size_t m_at = 0;
};

// An optional sign; true for a minus.
bool ReadMinus(Reader& in) { return !in.Skip('+') && in.Skip('-'); }

// The digits before and after the point; false where there are none.
bool ReadDigits(Reader& in, Decimal& number)
{
    bool anyDigit = false;
    for (; IsDigit(in.Peek()); anyDigit = true) {
        char digit = in.Take();
        if (number.digits.empty() && digit == '0')
            continue;
        number.digits += digit;
        ++number.pointExponent;
    }
    if (!in.Skip('.'))
        return anyDigit;
    for (; IsDigit(in.Peek()); anyDigit = true) {
        char digit = in.Take();
        if (number.digits.empty() && digit == '0')
            --number.pointExponent;
        else
            number.digits += digit;
    }
    return anyDigit;
}

// An exponent after 'e' or 'E', held far beyond any double's.
void ReadExponent(Reader& in, Decimal& number)
{
    if (!in.Skip('e') && !in.Skip('E'))
        return;
    bool negative = ReadMinus(in);
    int64_t exponent = 0;
    while (IsDigit(in.Peek()))
        exponent = std::min(exponent * 10 + (in.Take() - '0'), kExponentClamp);
    number.pointExponent += negative ? -exponent : exponent;
}

// The double nearest to the number; zero and infinity keep its sign.
double NearestDouble(Decimal number)
{
    double zero = number.negative ? -0.0 : 0.0;
    double infinity = std::numeric_limits<double>::infinity() * (number.negative ? -1 : 1);
    while (!number.digits.empty() && number.digits.back() == '0')
        number.digits.pop_back();
    if (number.digits.empty() || number.pointExponent < kTinyExponent)
        return zero;
    if (number.pointExponent > kHugeExponent)
        return infinity;

    std::string normal = "0." + number.digits + "e" + std::to_string(number.pointExponent);
    double value = 0;
    auto result = std::from_chars(normal.data(), normal.data() + normal.size(), value);
    if (result.ec == std::errc::result_out_of_range)
        return number.pointExponent > 0 ? infinity : zero;
    return number.negative ? -value : value;
}

} // namespace

std::optional<double> ParseDesignValue(std::string_view text)
{
    Reader in(text);
    while (IsBlank(in.Peek()))
        in.Take();
    Decimal number;
    number.negative = ReadMinus(in);
    if (!ReadDigits(in, number))
        return std::nullopt;
    ReadExponent(in, number);
    return NearestDouble(std::move(number));
}
