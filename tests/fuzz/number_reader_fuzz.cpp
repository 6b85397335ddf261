// The accepted-number reader on any text, held against a reference reader
// built another way: a table-driven automaton that remembers the last
// accepting position, and glibc's strtod, which rounds correctly, for the
// value. Both must agree on whether a number starts the text, on where it
// ends and on every bit of its value. The text lies in a buffer of exactly
// its size, so AddressSanitizer stops any read past its end.
//
// The first byte chooses the code units: bytes, as the converter reads a
// table, or UTF-16 units, as the dialog reads a field.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "number_text.h"
#include "short_decimal.h"

namespace {

// The white space that may stand before a number, listed from the Unicode
// tables rather than taken from the core.
bool IsReferenceSpace(char32_t c) {
    static constexpr char32_t kSpaces[] = {0x09,   0x0A,   0x0B,   0x0C,   0x0D,   0x20,   0xA0,   0x1680,
                                           0x2000, 0x2001, 0x2002, 0x2003, 0x2004, 0x2005, 0x2006, 0x2007,
                                           0x2008, 0x2009, 0x200A, 0x2028, 0x2029, 0x202F, 0x205F, 0x3000};
    for (const char32_t space : kSpaces) {
        if (c == space) return true;
    }
    return false;
}

// The states of the number automaton; a state at or after kFirstAccepting
// ends a number.
enum State : int {
    kStart,      // after the white space
    kSigned,     // "+" or "-"
    kBarePoint,  // "." with no digit before it
    kExponent,   // "e" after a number
    kExponentSign,
    kFirstAccepting,
    kInteger = kFirstAccepting,  // "12"
    kPoint,                      // "12."
    kFraction,                   // "12.5", ".5"
    kExponentDigits,             // "12e3"
    kStateCount,
    kDead = -1,
};

enum CharClass : int { kDigit, kSign, kDot, kE, kOther, kClassCount };

CharClass Classify(char32_t c) {
    if (c >= U'0' && c <= U'9') return kDigit;
    if (c == U'+' || c == U'-') return kSign;
    if (c == U'.') return kDot;
    if (c == U'e' || c == U'E') return kE;
    return kOther;
}

constexpr int kNext[kStateCount][kClassCount] = {
    // columns: digit, sign, dot, e, other
    /* kStart */ {kInteger, kSigned, kBarePoint, kDead, kDead},
    /* kSigned */ {kInteger, kDead, kBarePoint, kDead, kDead},
    /* kBarePoint */ {kFraction, kDead, kDead, kDead, kDead},
    /* kExponent */ {kExponentDigits, kExponentSign, kDead, kDead, kDead},
    /* kExponentSign */ {kExponentDigits, kDead, kDead, kDead, kDead},
    /* kInteger */ {kInteger, kDead, kPoint, kExponent, kDead},
    /* kPoint */ {kFraction, kDead, kDead, kExponent, kDead},
    /* kFraction */ {kFraction, kDead, kDead, kExponent, kDead},
    /* kExponentDigits */ {kExponentDigits, kDead, kDead, kDead, kDead},
};

struct ReferenceNumber {
    bool found = false;
    std::size_t start = 0;  // the first character after the white space
    std::size_t end = 0;    // one past the number
};

// A code unit as a Unicode scalar: bytes are Latin-1.
template <typename Unit>
char32_t Scalar(Unit unit) {
    return static_cast<char32_t>(static_cast<std::make_unsigned_t<Unit>>(unit));
}

template <typename Unit>
ReferenceNumber ReadReference(const std::vector<Unit>& text) {
    ReferenceNumber number;
    std::size_t i = 0;
    while (i < text.size() && IsReferenceSpace(Scalar(text[i]))) ++i;
    number.start = i;
    int state = kStart;
    for (; i < text.size(); ++i) {
        state = kNext[state][Classify(Scalar(text[i]))];
        if (state == kDead) break;
        if (state >= kFirstAccepting) {
            number.found = true;
            number.end = i + 1;
        }
    }
    return number;
}

template <typename Unit>
void Check(const std::vector<Unit>& text) {
    const NumberPrefix read = ReadNumberPrefix(std::basic_string_view<Unit>(text.data(), text.size()));
    const ReferenceNumber reference = ReadReference(text);

    if (read.found != reference.found) {
        std::fprintf(stderr, "found: reader %d, reference %d\n", read.found, reference.found);
        std::abort();
    }
    if (!read.found) return;
    if (read.length != reference.end) {
        std::fprintf(stderr, "length: reader %zu, reference %zu\n", read.length, reference.end);
        std::abort();
    }

    std::string accepted;
    for (std::size_t i = reference.start; i < reference.end; ++i) accepted.push_back(static_cast<char>(text[i]));
    const double expected = std::strtod(accepted.c_str(), nullptr);
    if (std::memcmp(&expected, &read.value, sizeof expected) != 0) {
        std::fprintf(stderr, "value of \"%.200s\": reader %.17g, strtod %.17g\n", accepted.c_str(), read.value,
                     expected);
        std::abort();
    }
}

// The fast path for whole short decimals must accept only texts that are
// one number, no blank before or after, and give the value the prefix
// reader gives (checked against strtod above).
void CheckShortDecimal(const std::vector<char>& text) {
    const std::string_view view(text.data(), text.size());
    double value;
    if (!TryReadShortDecimal(view, &value)) return;
    const ReferenceNumber reference = ReadReference(text);
    if (!reference.found || reference.start != 0 || reference.end != text.size()) {
        std::fprintf(stderr, "short decimal: took \"%.200s\", which is not one number\n", std::string(view).c_str());
        std::abort();
    }
    const double expected = std::strtod(std::string(view).c_str(), nullptr);
    if (std::memcmp(&expected, &value, sizeof expected) != 0) {
        std::fprintf(stderr, "short decimal \"%.200s\": %.17g, strtod %.17g\n", std::string(view).c_str(), value,
                     expected);
        std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const bool utf16 = (data[0] & 1) != 0;
    ++data;
    --size;
    if (utf16) {
        // Little-endian pairs; an odd last byte is dropped.
        std::vector<char16_t> text(size / 2);
        for (std::size_t i = 0; i < text.size(); ++i) {
            text[i] = static_cast<char16_t>(data[2 * i] | (data[2 * i + 1] << 8));
        }
        Check(text);
    } else {
        const std::vector<char> text(data, data + size);
        Check(text);
        CheckShortDecimal(text);
    }
    return 0;
}
