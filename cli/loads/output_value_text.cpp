#include "loads/output_value_text.h"

#include <charconv>
#include <cmath>
#include <cstring>

std::size_t WriteShortestValueText(double value, char* out) {
    // std::to_chars prints "-nan" for a NaN with the sign bit set; the
    // one-decimal text has a single "nan", and so does this one.
    if (std::isnan(value)) {
        std::memcpy(out, "nan", 3);
        return 3;
    }
    // The shortest round-trip form (no precision argument) is exact by the
    // standard's definition, so the texts are the same on every compiler.
    const std::to_chars_result result = std::to_chars(out, out + kValueTextCapacity, value);
    return static_cast<std::size_t>(result.ptr - out);
}

std::size_t WriteAngleText(double degrees, char* out) {
    // Plain digits of a finite angle below 1e6 fit: six before the point,
    // at most seventeen significant ones after it from 1e-4 up.
    const double size = std::fabs(degrees);
    if (!(size >= 1e-4 && size < 1e6)) return WriteShortestValueText(degrees, out);
    const std::to_chars_result result = std::to_chars(out, out + kValueTextCapacity, degrees, std::chars_format::fixed);
    return static_cast<std::size_t>(result.ptr - out);
}
