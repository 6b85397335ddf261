#pragma once

// Preconditions that the callers of a function must meet, stated in code
// where the function states them in words.
//
//   PARVOLENT_EXPECTS(decimals >= 1 && decimals <= 3);
//
// Builds with PARVOLENT_CHECK_PRECONDITIONS (the sanitize presets) stop at
// the first broken one with its file, line and condition; other builds
// compile the check away, so the hot paths of the release build pay
// nothing for it.

#if defined(PARVOLENT_CHECK_PRECONDITIONS)
#include <cstdio>
#include <cstdlib>

namespace parvolent_detail {
[[noreturn]] inline void BrokenPrecondition(const char* condition, const char* file, int line) {
    std::fprintf(stderr, "%s:%d: precondition broken: %s\n", file, line, condition);
    std::abort();
}
}  // namespace parvolent_detail

#define PARVOLENT_EXPECTS(condition) \
    ((condition) ? static_cast<void>(0) : ::parvolent_detail::BrokenPrecondition(#condition, __FILE__, __LINE__))
#else
#define PARVOLENT_EXPECTS(condition) static_cast<void>(0)
#endif
