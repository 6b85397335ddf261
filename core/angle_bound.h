// The angles that the converter takes as an angle: finite, and at most
// 100,000 degrees from 0.
//
// Why 100,000: the rotation takes the platform's cosine of the radian
// value, whose error grows with the angle (the radian value's rounding is
// relative to it). For loads up to 1e6 a local value then misses the exact
// rotation's by at most about 1e-9 within one turn, 2e-7 at 100,000
// degrees, 2e-5 at 1e7, 0.01 at 5e9, and has nothing to do with it at 1e17
// (300 random angles and loads at each size, against mpmath at 200 bits).
// Up to 100,000 degrees the one-decimal digits are the rotation's but for
// a value within about 2e-7 of a half, as within one turn for one within
// 1e-9. No nozzle lies 277 turns round; a larger number in an angle's
// place is a load, a key or an angle in another unit (arc seconds), and is
// refused rather than turned into digits.
#pragma once

// The largest angle taken, in degrees, either way round.
inline constexpr double kLargestAngleDegrees = 100000.0;

// Whether `degrees` is finite and at most kLargestAngleDegrees from 0.
constexpr bool IsPlausibleAngle(double degrees) {
    return degrees >= -kLargestAngleDegrees && degrees <= kLargestAngleDegrees;
}
