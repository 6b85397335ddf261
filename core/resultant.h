// The magnitude of a force or moment vector from its three components, and
// its ratio to an allowable: a careful hypot of three.
//
// The components are scaled by a power of two before they are squared, so
// that no square overflows or underflows: 3e200, 4e200, 0 give 5e200, and
// 1e-200, 0, 0 give 1e-200. The sum of the squares is carried in two
// doubles and the square root corrected once, so each result is one of the
// two doubles next to the exact value (within 1 unit in the last place)
// for every finite input whose exact result is finite. Only +, -, *, / and
// sqrt are used, each rounded as IEEE 754 prescribes, so every platform
// gives the same bits (std::hypot's last bits differ between C libraries).
#pragma once

// sqrt(x^2 + y^2 + z^2). An infinite component gives infinity, else a NaN
// gives NaN; an exact result beyond the largest double gives infinity.
double Resultant(double x, double y, double z);

// Resultant(x, y, z) / allowable, without the resultant itself being
// rounded, overflowing or underflowing first: 1e-200, 0, 0 against 1e-210
// gives 1e10. `allowable` is positive and finite.
double ResultantRatio(double x, double y, double z, double allowable);
