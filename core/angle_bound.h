// The angles that the converter takes as an angle: finite, and at most
// 100,000 degrees from 0 (277 turns).
//
// Why 100,000: the rotation takes the platform's cosine of the radian value
// of each argument angle (loads.h), and that radian value's rounding grows
// with the angle. The argument is at most the angle plus 360 degrees; its
// radian value x is the degrees divided by 180 and times pi, two roundings
// of 2^-53 each and pi's own 3.9e-17, so within 2.61e-16 |x| of the exact
// one. A cosine within one unit in its last place (1.1e-16) of the rounded
// argument's is then within 2.61e-16 |x| + 1.1e-16 of the exact one, and a
// local load a c + b c' within (|a| + |b|) times that and 2.2e-16 (|a| +
// |b|) for its own roundings. For loads up to 1e6 either way:
//
//   within one turn (x at most 11)     6.4e-9
//   at 100,000 degrees (x below 1752)  9.2e-7
//   at 1e7 degrees                     9.1e-5
//   at 5e9 degrees                     0.046, a tenth's digit no longer held
//   at 1e17 degrees                    x is off by 0.46 radians: no rotation
//
// So up to the bound a one-decimal text is the exact rotation's unless the
// exact value lies within 1e-6 of a half between two texts, as within one
// turn unless within 1e-8. No nozzle lies 277 turns round: a larger number
// in an angle's place is a load, a key or an angle in another unit (an
// angle of 30 degrees in arc seconds is 108,000), and is refused rather
// than turned into digits.
#pragma once

// The largest angle taken, in degrees, either way round.
inline constexpr double kLargestAngleDegrees = 100000.0;

// Whether `degrees` is finite and at most kLargestAngleDegrees from 0: the
// one rule for every place an angle is read (command line, table cells,
// answers to a prompt).
constexpr bool IsPlausibleAngle(double degrees) {
    return degrees >= -kLargestAngleDegrees && degrees <= kLargestAngleDegrees;
}
