#include "unit_vocabulary.h"

#include <array>
#include <string>

#include "number_text.h"

namespace {

// `value` times 10^power, with its significand unchanged.
constexpr ExactDecimal TimesPowerOfTen(ExactDecimal value, int power) {
    return {value.significand, value.exponent + power};
}

constexpr ExactDecimal Product(ExactDecimal a, ExactDecimal b) {
    return {a.significand * b.significand, a.exponent + b.exponent};
}

// The definitions, each exact. Sources: NIST Special Publication 811
// (2008), appendix B.8, and NIST Handbook 44, appendix C:
// - the foot is 0.3048 m and the inch 0.0254 m (the international yard and
//   pound of 1959);
// - the kilogram-force (kilopond) is 9.80665 N, standard gravity (3rd CGPM,
//   1901) on one kilogram;
// - the pound-force is 0.45359237 kg (the international pound of 1959) at
//   standard gravity, 0.45359237 * 9.80665 = 4.4482216152605 N;
// - the kip is 1000 lbf; tf is the metric tonne-force, 1000 kgf (not the
//   short ton-force of 2000 lbf).
constexpr ExactDecimal kNewton{1, 0};
constexpr ExactDecimal kKilogramForce{980665, -5};
constexpr ExactDecimal kPoundForce{44482216152605, -13};
constexpr ExactDecimal kMetre{1, 0};

struct NamedUnit {
    // The spellings, the usual one first; unused places are empty.
    std::array<std::string_view, 3> spellings;
    ExactDecimal value;  // in N, or in m for a length
};

constexpr std::array<NamedUnit, 8> kForces = {{
    {{"N"}, kNewton},
    {{"daN"}, {1, 1}},
    {{"kN"}, {1, 3}},
    {{"MN"}, {1, 6}},
    {{"lbf", "lb", "lbs"}, kPoundForce},
    {{"kip", "kips", "klbf"}, TimesPowerOfTen(kPoundForce, 3)},
    {{"kgf", "kp"}, kKilogramForce},
    {{"tf"}, TimesPowerOfTen(kKilogramForce, 3)},
}};

constexpr std::array<NamedUnit, 5> kLengths = {{
    {{"m"}, kMetre},
    {{"mm"}, {1, -3}},
    {{"cm"}, {1, -2}},
    {{"ft"}, {3048, -4}},
    {{"in"}, {254, -4}},
}};

// The largest significand of a unit, that of lbf * ft (135581794833140040),
// stays below 2^57, so that ten times a remainder of a division by any of
// them fits in 64 bits.
constexpr bool SignificandsBelow(std::uint64_t bound) {
    for (const NamedUnit& force : kForces) {
        if (force.value.significand >= bound) return false;
        for (const NamedUnit& length : kLengths) {
            if (Product(force.value, length.value).significand >= bound) return false;
        }
    }
    return true;
}
static_assert(SignificandsBelow(std::uint64_t{1} << 57));

constexpr std::string_view kMiddleDot = "\xC2\xB7";

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

std::string_view TrimmedBlanks(std::string_view text) {
    while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
    return text;
}

char UpperCase(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

bool HasLowerCase(std::string_view text) {
    for (const char c : text) {
        if (c >= 'a' && c <= 'z') return true;
    }
    return false;
}

// Whether `text` is `spelling`, or `spelling` in upper case when `upper`.
bool IsSpelt(std::string_view text, std::string_view spelling, bool upper) {
    if (text.size() != spelling.size()) return false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != (upper ? UpperCase(spelling[i]) : spelling[i])) return false;
    }
    return true;
}

// Whether `text` is `first`, a separator (or none) and `second`, each spelt
// as IsSpelt says.
bool IsJoined(std::string_view text, std::string_view first, std::string_view second, bool needsSeparator, bool upper) {
    if (first.empty() || second.empty() || text.size() < first.size() + second.size()) return false;
    if (!IsSpelt(text.substr(0, first.size()), first, upper) ||
        !IsSpelt(text.substr(text.size() - second.size()), second, upper)) {
        return false;
    }
    const std::string_view between = text.substr(first.size(), text.size() - first.size() - second.size());
    const std::string_view mark = TrimmedBlanks(between);
    if (mark.empty()) return !needsSeparator || !between.empty();
    return mark == "." || mark == "-" || mark == "*" || mark == kMiddleDot;
}

// The force unit spelt `text`, or null.
const NamedUnit* FindForce(std::string_view text, bool upper) {
    for (const NamedUnit& force : kForces) {
        for (const std::string_view spelling : force.spellings) {
            if (!spelling.empty() && IsSpelt(text, spelling, upper)) return &force;
        }
    }
    return nullptr;
}

// `value` with no trailing zero in its significand, so that equal values
// have equal fields.
ExactDecimal Normalised(ExactDecimal value) {
    while (value.significand != 0 && value.significand % 10 == 0) {
        value.significand /= 10;
        ++value.exponent;
    }
    return value;
}

// Appends the decimal digits of `value` to `text`.
void AppendDigits(std::uint64_t value, std::string& text) {
    char digits[20];
    std::size_t count = 0;
    do {
        digits[count++] = static_cast<char>('0' + value % 10);
        value /= 10;
    } while (value != 0);
    while (count != 0) text.push_back(digits[--count]);
}

}  // namespace

std::optional<Unit> ParseUnit(std::string_view text) {
    text = TrimmedBlanks(text);
    // A text without a lower-case letter is matched in upper case ("KN",
    // "FT-LB"): no two spellings are one in upper case, and "MN" stays the
    // meganewton, as "mN" is none.
    const bool upper = !HasLowerCase(text);
    if (const NamedUnit* force = FindForce(text, upper)) return Unit{UnitKind::kForce, force->value};
    for (const NamedUnit& force : kForces) {
        for (const std::string_view f : force.spellings) {
            for (const NamedUnit& length : kLengths) {
                const std::string_view l = length.spellings[0];
                // "mN" is a millinewton to some readers: the metre before a
                // force takes a separator.
                if (IsJoined(text, f, l, false, upper) || IsJoined(text, l, f, l == "m", upper)) {
                    return Unit{UnitKind::kMoment, Product(force.value, length.value)};
                }
            }
        }
    }
    return std::nullopt;
}

bool IsSameUnit(const Unit& a, const Unit& b) {
    const ExactDecimal x = Normalised(a.value);
    const ExactDecimal y = Normalised(b.value);
    return a.kind == b.kind && x.significand == y.significand && x.exponent == y.exponent;
}

double ConversionFactor(const Unit& from, const Unit& to) {
    // Step 1: the ratio is a / b * 10^e with integers a and b. Its decimal
    // digits come by long division: those of the quotient a / b, then 400
    // more after the point.
    const std::uint64_t a = from.value.significand;
    const std::uint64_t b = to.value.significand;
    std::string text;
    AppendDigits(a / b, text);
    text.push_back('.');
    std::uint64_t remainder = a % b;
    constexpr int kDecimals = 400;
    for (int i = 0; i < kDecimals; ++i) {
        remainder *= 10;  // below 10 * 2^57 (see the static_assert)
        text.push_back(static_cast<char>('0' + remainder / b));
        remainder %= b;
    }
    // Step 2: a remainder left is marked by a 1 beyond the digits. The
    // exact ratio and the text then lie strictly between the same two
    // multiples of 10^-(400 - e), and no half-way point between two doubles
    // lies there: near a factor above 10^-20 (the smallest is about 1e-8,
    // kgf·mm to MN·m) such a point is a multiple of 2^-120 and so has at
    // most 120 digits after the point, while e is at most 23 (MN·m to
    // lbf·in). So the text rounds to the double that the exact ratio
    // rounds to.
    if (remainder != 0) text.push_back('1');
    text.push_back('e');
    const int exponent = from.value.exponent - to.value.exponent;
    if (exponent < 0) text.push_back('-');
    AppendDigits(static_cast<std::uint64_t>(exponent < 0 ? -exponent : exponent), text);
    // Step 3: one correctly rounded conversion of the decimal text.
    return ConvertAcceptedNumber(text);
}

const char* UnitKindName(UnitKind kind) { return kind == UnitKind::kForce ? "force" : "moment"; }

const std::string& KnownUnitsText() {
    static const std::string text = [] {
        std::string known = "forces ";
        for (const NamedUnit& force : kForces) {
            for (const std::string_view spelling : force.spellings) {
                if (spelling.empty()) continue;
                if (known.size() > 7) known += ", ";
                known += spelling;
            }
        }
        known += "; moments a force and ";
        for (std::size_t k = 0; k < kLengths.size(); ++k) {
            known += kLengths[k].spellings[0];
            known += k + 2 < kLengths.size() ? ", " : k + 1 < kLengths.size() ? " or " : "";
        }
        return known + " (N\xC2\xB7m, kN.m, ft-lbf); each also in upper case";
    }();
    return text;
}
