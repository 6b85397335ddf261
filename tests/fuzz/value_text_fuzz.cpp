// The two number texts of the core on any double, held against the exact
// reference of the core's tests (the C library's exact digits and decimal
// string rounding): the one-decimal result text and the 15-digit number
// text of an editable field. Both texts are also written into buffers of
// exactly their documented capacity, so that AddressSanitizer stops a
// longer write, and the number text must read back to a value whose text
// is the same, as a field that is stored, read and stored again shows it.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>

#include "exact_reference.h"
#include "load_value_text.h"
#include "number_text.h"

namespace {

void Expect(const char* what, double value, const std::string& actual, const std::string& expected) {
    if (actual == expected) return;
    std::uint64_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    std::fprintf(stderr, "%s of 0x%016llx (%.17g): \"%s\", expected \"%s\"\n", what,
                 static_cast<unsigned long long>(bits), value, actual.c_str(), expected.c_str());
    std::abort();
}

// The texts of the values that have no digits.
void CheckNonFinite(double value) {
    const std::string word = std::isnan(value) ? "nan" : value < 0 ? "-inf" : "inf";
    Expect("result text", value, FormatLoadValue(value), word + std::string(9 - word.size(), ' '));
    Expect("number text", value, FormatNumberText(value), word);
}

void CheckFinite(double value) {
    const TruncatedDigits exact = ExactLeadingDigits(value);
    Expect("result text", value, FormatLoadValue(value), ReferenceLoadValueText(value, exact));
    const std::string numberText = FormatNumberText(value);
    Expect("number text", value, numberText, ReferenceNumberText(value, exact));

    // Fifteen digits of a value within 1e-15 of the largest double read
    // back as more than the largest: an infinity, which has no digits.
    const NumberPrefix readBack = ReadNumberPrefix(numberText);
    if (!readBack.found || readBack.length != numberText.size()) Expect("read back", value, "no number", numberText);
    if (std::isfinite(readBack.value)) Expect("text read back", value, FormatNumberText(readBack.value), numberText);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < sizeof(double)) return 0;
    double value;
    std::memcpy(&value, data, sizeof value);

    auto buffer = std::make_unique<char[]>(kLoadValueTextCapacity);
    const std::size_t length = WriteLoadValueText(value, buffer.get());
    if (length < 9 || length > kLoadValueTextCapacity) std::abort();
    Expect("written result text", value, std::string(buffer.get(), length), FormatLoadValue(value));
    auto numberBuffer = std::make_unique<char[]>(kNumberTextCapacity);
    const std::size_t numberLength = WriteNumberText(value, numberBuffer.get());
    Expect("written number text", value, std::string(numberBuffer.get(), numberLength), FormatNumberText(value));

    if (std::isfinite(value)) {
        CheckFinite(value);
    } else {
        CheckNonFinite(value);
    }
    return 0;
}
