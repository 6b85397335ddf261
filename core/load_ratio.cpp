#include "load_ratio.h"

#include <cmath>

double LoadRatio(double local, double allowable) { return std::fabs(local) / allowable; }

bool RatioExceeds(double ratio) { return !(ratio <= 1.0); }

std::size_t WriteRatioText(double ratio, char* out) { return WriteFixedDecimalText(ratio, 2, out); }

std::string FormatRatio(double ratio) {
    char buffer[kRatioTextCapacity];
    return std::string(buffer, WriteRatioText(ratio, buffer));
}
