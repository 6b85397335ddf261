#include "load_value_text.h"

#include "fixed_decimal_text.h"

static_assert(kLoadValueTextCapacity >= kFixedDecimalTextCapacity, "a load value text is a fixed-decimal text");

std::size_t WriteLoadValueText(double value, char* out) {
    constexpr std::size_t kMinimumWidth = 9;
    std::size_t length = WriteFixedDecimalText(value, 1, out);
    while (length < kMinimumWidth) out[length++] = ' ';
    return length;
}

std::string FormatLoadValue(double value) {
    char buffer[kLoadValueTextCapacity];
    return std::string(buffer, WriteLoadValueText(value, buffer));
}
