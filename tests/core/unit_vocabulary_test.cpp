// The units known to the conversion: each spelling against the exact value
// of its unit, written here by hand from the definitions (lbf =
// 4.4482216152605 N, kip = 1000 lbf, kgf = 9.80665 N, tf = 1000 kgf, ft =
// 0.3048 m, in = 0.0254 m), and factors against the exact ratios. Each
// expected factor is Python's float(Fraction(from) / Fraction(to)), the
// exact ratio rounded once, e.g. for lbf to kgf:
//
//     python3 -c "from fractions import Fraction as F; print(repr(float(F('4.4482216152605') / F('9.80665'))))"
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "unit_vocabulary.h"

namespace {

// `value` with no trailing zero in its significand, so that equal values
// compare equal.
ExactDecimal Normalised(ExactDecimal value) {
    while (value.significand != 0 && value.significand % 10 == 0) {
        value.significand /= 10;
        ++value.exponent;
    }
    return value;
}

// The exact value of a decimal text of digits and a point ("4448.2216152605").
ExactDecimal FromText(std::string_view decimal) {
    ExactDecimal value{0, 0};
    bool afterPoint = false;
    for (const char c : decimal) {
        if (c == '.') {
            afterPoint = true;
            continue;
        }
        value.significand = value.significand * 10 + static_cast<std::uint64_t>(c - '0');
        if (afterPoint) --value.exponent;
    }
    return Normalised(value);
}

struct SpellingCase {
    const char* text;
    UnitKind kind;
    const char* value;  // in N or N·m, exactly
};

const SpellingCase kSpellings[] = {
    {"N", UnitKind::kForce, "1"},
    {"kN", UnitKind::kForce, "1000"},
    {"MN", UnitKind::kForce, "1000000"},
    {"lbf", UnitKind::kForce, "4.4482216152605"},
    {"lb", UnitKind::kForce, "4.4482216152605"},
    {"lbs", UnitKind::kForce, "4.4482216152605"},
    {"kip", UnitKind::kForce, "4448.2216152605"},
    {"kips", UnitKind::kForce, "4448.2216152605"},
    {"klbf", UnitKind::kForce, "4448.2216152605"},
    {"kgf", UnitKind::kForce, "9.80665"},
    {"kp", UnitKind::kForce, "9.80665"},
    {"tf", UnitKind::kForce, "9806.65"},
    {" kN ", UnitKind::kForce, "1000"},
    {"daN", UnitKind::kForce, "10"},
    // Upper case, as programs print units.
    {"KN", UnitKind::kForce, "1000"},
    {"DAN", UnitKind::kForce, "10"},
    {"LBF", UnitKind::kForce, "4.4482216152605"},
    {"KIP", UnitKind::kForce, "4448.2216152605"},
    {"KIPS", UnitKind::kForce, "4448.2216152605"},
    {"KGF", UnitKind::kForce, "9.80665"},
    {"KN-M", UnitKind::kMoment, "1000"},
    {"KNM", UnitKind::kMoment, "1000"},
    {"FT-LB", UnitKind::kMoment, "1.35581794833140040"},
    {"N.MM", UnitKind::kMoment, "0.001"},
    {"MN.M", UnitKind::kMoment, "1000000"},
    {"M.N", UnitKind::kMoment, "1"},
    {"daN.m", UnitKind::kMoment, "10"},
    // Every separator, and none, in either order.
    {"N\xC2\xB7m", UnitKind::kMoment, "1"},
    {"N.m", UnitKind::kMoment, "1"},
    {"N-m", UnitKind::kMoment, "1"},
    {"N*m", UnitKind::kMoment, "1"},
    {"N m", UnitKind::kMoment, "1"},
    {"N \xC2\xB7 m", UnitKind::kMoment, "1"},
    {"Nm", UnitKind::kMoment, "1"},
    {"m.N", UnitKind::kMoment, "1"},
    {"m N", UnitKind::kMoment, "1"},
    {"N.mm", UnitKind::kMoment, "0.001"},
    {"Nmm", UnitKind::kMoment, "0.001"},
    {"mm\xC2\xB7N", UnitKind::kMoment, "0.001"},
    {"N.cm", UnitKind::kMoment, "0.01"},
    {"kN\xC2\xB7m", UnitKind::kMoment, "1000"},
    {"kNm", UnitKind::kMoment, "1000"},
    {"kN.mm", UnitKind::kMoment, "1"},
    {"MN.m", UnitKind::kMoment, "1000000"},
    {"ft\xC2\xB7lbf", UnitKind::kMoment, "1.35581794833140040"},
    {"lb-ft", UnitKind::kMoment, "1.35581794833140040"},
    {"lbft", UnitKind::kMoment, "1.35581794833140040"},
    {"ft-lbs", UnitKind::kMoment, "1.35581794833140040"},
    {"in-lb", UnitKind::kMoment, "0.11298482902761670"},
    {"inlb", UnitKind::kMoment, "0.11298482902761670"},
    {"lbf\xC2\xB7in", UnitKind::kMoment, "0.11298482902761670"},
    {"kip\xC2\xB7"
     "ft",
     UnitKind::kMoment, "1355.81794833140040"},
    {"kips-in", UnitKind::kMoment, "112.98482902761670"},
    {"klbf.ft", UnitKind::kMoment, "1355.81794833140040"},
    {"kgf\xC2\xB7m", UnitKind::kMoment, "9.80665"},
    {"kgf\xC2\xB7"
     "cm",
     UnitKind::kMoment, "0.0980665"},
    {"kp.m", UnitKind::kMoment, "9.80665"},
    {"kgf.mm", UnitKind::kMoment, "0.00980665"},
    {"tf\xC2\xB7m", UnitKind::kMoment, "9806.65"},
    {"tf.ft", UnitKind::kMoment, "2989.066920"},
};

TEST(ParseUnit, Spellings) {
    for (const SpellingCase& c : kSpellings) {
        const std::optional<Unit> unit = ParseUnit(c.text);
        ASSERT_TRUE(unit.has_value()) << c.text;
        EXPECT_EQ(unit->kind, c.kind) << c.text;
        const ExactDecimal expected = FromText(c.value);
        const ExactDecimal actual = Normalised(unit->value);
        EXPECT_EQ(actual.significand, expected.significand) << c.text;
        EXPECT_EQ(actual.exponent, expected.exponent) << c.text;
    }
}

TEST(ParseUnit, Unknown) {
    // Case counts unless all is upper case ("mN" is a millinewton, "Kn"
    // and "kN-M" no unit), a metre written
    // before a force without a separator, two separators, a unit twice,
    // other quantities, and names the table does not hold.
    for (const char* text :
         {"",    " ",     "n",     "Kn",   "kn",  "mN",  "mkN",     "Lbf",  "kN-M",        "N..m",           "N.-m",
          "N/m", "N.m.m", "m",     "ft",   "m.m", "N.N", "LBF.LBF", "M",    "MNM2",        "lbf.lbf",        "N.m2",
          "N.",  ".N",    "DAn",   "tons", "ton", "t",   "Dan",     "TONS", "kNm\xC2\xB2", "N\xE2\x8B\x85m", "deg",
          "DEG", "RAD",   "local", "%"}) {
        EXPECT_FALSE(ParseUnit(text).has_value()) << text;
    }
}

struct FactorCase {
    const char* from;
    const char* to;
    double factor;
};

const FactorCase kFactors[] = {
    {"lbf", "N", 4.4482216152605},
    {"N", "lbf", 0.22480894309971047},
    {"kip", "kN", 4.4482216152605},
    {"kN", "kips", 0.22480894309971047},
    {"kgf", "N", 9.80665},
    {"N", "kp", 0.10197162129779283},
    {"lb", "kgf", 0.45359237},
    {"kgf", "lbf", 2.2046226218487757},
    {"tf", "kN", 9.80665},
    {"MN", "tf", 101.97162129779282},
    {"kN", "MN", 0.001},
    {"ft\xC2\xB7lbf", "N\xC2\xB7m", 1.3558179483314003},
    {"N.m", "lb-ft", 0.7375621492772654},
    {"in-lb", "N.mm", 112.9848290276167},
    {"kip\xC2\xB7"
     "ft",
     "kN.m", 1.3558179483314003},
    {"kNm", "kip-ft", 0.7375621492772654},
    {"kgf.m", "N.m", 9.80665},
    {"kgf\xC2\xB7"
     "cm",
     "Nm", 0.0980665},
    {"tf.m", "kN.m", 9.80665},
    {"N.mm", "N.m", 0.001},
    {"N.m", "Nmm", 1000.0},
    {"kgf.mm", "MN.m", 9.80665e-09},
    {"MN.m", "lbf.in", 8850745.791327184},
    {"ft.lbf", "in.lbf", 12.0},
};

TEST(ConversionFactor, ExactRatiosRoundedOnce) {
    for (const FactorCase& c : kFactors) {
        const std::optional<Unit> from = ParseUnit(c.from);
        const std::optional<Unit> to = ParseUnit(c.to);
        ASSERT_TRUE(from && to) << c.from << " to " << c.to;
        EXPECT_EQ(ConversionFactor(*from, *to), c.factor) << c.from << " to " << c.to;
    }
}

TEST(ConversionFactor, NotTheQuotientOfRoundedValues) {
    // Dividing the two rounded values in N rounds twice and misses by a
    // unit in the last place here; the exact ratio rounded once does not.
    const double poundInNewtons = 4.4482216152605;
    const double kilogramForceInNewtons = 9.80665;
    EXPECT_NE(1.0 / poundInNewtons, 0.22480894309971047);
    EXPECT_EQ(ConversionFactor(*ParseUnit("N"), *ParseUnit("lbf")), 0.22480894309971047);
    EXPECT_NE(poundInNewtons / kilogramForceInNewtons, 0.45359237);
    EXPECT_EQ(ConversionFactor(*ParseUnit("lbf"), *ParseUnit("kgf")), 0.45359237);
}

TEST(ConversionFactor, AUnitToItselfIsOne) {
    for (const SpellingCase& c : kSpellings) {
        const Unit unit = *ParseUnit(c.text);
        EXPECT_EQ(ConversionFactor(unit, unit), 1.0) << c.text;
    }
}

// What ReadUnitOfKind gives for `text` asked as `kind`: "unit" and the
// spelling kept, "unknown", or "other kind" and the kind found.
std::string ReadingOf(const char* text, UnitKind kind) {
    try {
        const SpeltUnit read = ReadUnitOfKind(
            text, kind, [] { throw std::string("unknown"); },
            [](UnitKind other) { throw std::string("other kind ") + UnitKindName(other); });
        const std::optional<Unit> parsed = ParseUnit(text);
        if (!parsed || read.unit.kind != parsed->kind || read.unit.value.significand != parsed->value.significand ||
            read.unit.value.exponent != parsed->value.exponent) {
            return "not the unit spelt";
        }
        return "unit " + read.text;
    } catch (const std::string& reason) {
        return reason;
    }
}

TEST(ReadUnitOfKind, TheUnitOfTheKindAskedOrWhyNot) {
    const struct {
        const char* text;
        UnitKind kind;
        const char* reading;
    } cases[] = {
        {"kN", UnitKind::kForce, "unit kN"},
        {"KN-M", UnitKind::kMoment, "unit KN-M"},  // the spelling as written
        {"ft\xC2\xB7lbf", UnitKind::kMoment, "unit ft\xC2\xB7lbf"},
        {"kN.m", UnitKind::kForce, "other kind moment"},
        {"lbf", UnitKind::kMoment, "other kind force"},
        {"tons", UnitKind::kForce, "unknown"},
        {"local", UnitKind::kMoment, "unknown"},
        {"", UnitKind::kForce, "unknown"},
    };
    for (const auto& c : cases) EXPECT_EQ(ReadingOf(c.text, c.kind), c.reading) << c.text;
}

TEST(IsSameUnit, OneKindAndOneValue) {
    const struct {
        const char* a;
        const char* b;
        bool same;
    } cases[] = {
        {"N.m", "N\xC2\xB7m", true}, {"NM", "N-m", true},         {"kN", "KN", true},
        {"kip", "klbf", true},       {"lbf.ft", "ft lb", true},   {"kN.mm", "N.m", true},
        {"tf.mm", "kgf.m", true},    {"kN", "kN.m", false},  // one value, two kinds
        {"N", "daN", false},         {"lbf.in", "lbf.ft", false}, {"kgf", "kp", true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(IsSameUnit(*ParseUnit(c.a), *ParseUnit(c.b)), c.same) << c.a << " and " << c.b;
    }
}

TEST(KnownUnitsText, ListsEverySpelling) {
    EXPECT_EQ(
        KnownUnitsText(),
        "forces N, daN, kN, MN, lbf, lb, lbs, kip, kips, klbf, kgf, kp, tf; moments a force and m, mm, cm, ft or in "
        "(N\xC2\xB7m, kN.m, ft-lbf); each also in upper case");
}

}  // namespace
