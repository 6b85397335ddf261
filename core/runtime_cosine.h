// The platform runtime's double-precision cosine, taking radians.
#pragma once

// Returns cos(radians) as the C runtime computes it. On mingw-w64 this is the
// runtime DLL's routine, not the x87 replacement that libmingwex links in.
double RuntimeCosine(double radians);
