#include "runtime_cosine.h"

#include <cmath>

#if defined(__MINGW32__)
// libmingwex replaces cos with an x87 fcos routine that is wrong in the fifth
// digit next to multiples of pi/2: cos(1.5707963267948966) gives 6.12303e-17
// instead of 6.123233995736766e-17, which flips the sign of results that are
// zero in exact arithmetic. The runtime DLL (msvcrt or ucrtbase) exports a
// correct cos; its import slot is reachable although the name is taken.
extern "C" double (*__MINGW_IMP_SYMBOL(cos))(double);

double RuntimeCosine(double radians) { return __MINGW_IMP_SYMBOL(cos)(radians); }
#else
double RuntimeCosine(double radians) { return std::cos(radians); }
#endif
