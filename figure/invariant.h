// Checks of the invariants the exact shortcuts rely on, at the places that
// rely on them. On in the sanitizer and fuzz builds (VELLORIN_CHECKS); in a
// release build the condition is compiled but never evaluated, since several
// of them sit in the loops that the shortcuts exist to make fast.
#pragma once

#include <cstdio>
#include <cstdlib>

namespace figure_detail {

[[noreturn]] inline void InvariantBroken(const char* condition, const char* file, int line)
{
    std::fprintf(stderr, "%s:%d: invariant broken: %s\n", file, line, condition);
    std::abort();
}

} // namespace figure_detail

#ifdef VELLORIN_CHECKS
#define VELLORIN_ASSERT(condition) \
    ((condition) ? void(0) : ::figure_detail::InvariantBroken(#condition, __FILE__, __LINE__))
#else
#define VELLORIN_ASSERT(condition) static_cast<void>(sizeof(condition))
#endif
