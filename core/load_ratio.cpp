#include "load_ratio.h"

#include <cmath>

#include "precondition.h"

double LoadRatio(double local, double allowable) {
    PARVOLENT_EXPECTS(allowable > 0 && std::isfinite(allowable));
    return std::fabs(local) / allowable;
}

namespace {

// Why 15 digits: the rotation takes each cosine of a whole quarter turn
// from its own argument, so that the cosines standing for 0 are 6e-17 and
// -1.8e-16 and a load exactly at its allowable comes out above it by up to
// 1.8e-16 times the other load of its pair, in relative terms. The dialog
// shows the same digits, so the rotation stays; the check must not turn
// that remainder into a verdict. 15 digits are the most that every double
// holds as a decimal (DBL_DIG), and a ratio within 5e-15 of 1 is 1 at 15
// digits: so an other load up to about 25 times the one at its allowable
// leaves the verdict alone, and an excess of 1e-14 or more is always seen.
//
// The largest double that rounds to 1 at 15 digits: 1 + 22 * 2^-52 is
// 1.0000000000000048849..., the next double 1 + 23 * 2^-52 is
// 1.0000000000000051070..., above the half 1.000000000000005 that rounds
// away from zero to 1.00000000000001. No double lies on that half.
constexpr double kLargestRatioWithin = 1.0 + 22.0 / 4503599627370496.0;

}  // namespace

bool RatioExceeds(double ratio) { return !(ratio <= kLargestRatioWithin); }

std::size_t WriteRatioText(double ratio, char* out) { return WriteFixedDecimalText(ratio, 2, out); }

std::string FormatRatio(double ratio) {
    char buffer[kRatioTextCapacity];
    return std::string(buffer, WriteRatioText(ratio, buffer));
}
