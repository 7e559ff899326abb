/*
 * Fills the string from a printf-style format with the "C" locale in force for the call, so
 * decimals get a point. It measures the output with one vsnprintf on a copy of the arguments, then
 * writes it with a second.
 */
#include "platform/cstring.h"

#include <clocale>
#include <cstdarg>
#include <cstdio>
#include <locale.h>

namespace {

// Formatting runs under the "C" locale, whatever the user's, for a point.
class ClassicLocaleScope {
public:
    // If newlocale fails, m_previous stays null and nothing is switched, so formatting runs under
    // the thread's current locale.
    ClassicLocaleScope()
        : m_classic(newlocale(LC_ALL_MASK, "C", nullptr))
        , m_previous(m_classic ? uselocale(m_classic) : nullptr)
    {
    }
    ~ClassicLocaleScope()
    {
        // The previous locale is put back before the classic one is freed, because a locale must
        // not be freed while it is still in use.
        if (m_classic) {
            uselocale(m_previous);
            freelocale(m_classic);
        }
    }
    // A copy would free the same locale twice.
    ClassicLocaleScope(const ClassicLocaleScope&) = delete;
    ClassicLocaleScope& operator=(const ClassicLocaleScope&) = delete;

private:
    locale_t m_classic;
    locale_t m_previous;
};

} // namespace

void CString::Format(LPCTSTR format, ...)
{
    ClassicLocaleScope classic;
    va_list args;
    va_start(args, format);
    va_list measure;
    // The measuring call uses up its va_list, so it gets a copy and args stays unread for the
    // write.
    va_copy(measure, args);
    int length = std::vsnprintf(nullptr, 0, format, measure);
    va_end(measure);
    // A negative length (an encoding error) leaves the string empty. For "%d" with 42, length is 2
    // and text holds two characters.
    std::string text(length > 0 ? static_cast<size_t>(length) : 0, '\0');
    if (length > 0)
        std::vsnprintf(text.data(), text.size() + 1, format, args);
    va_end(args);
    m_text = std::move(text);
}
