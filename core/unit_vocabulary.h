// The vocabulary of units: the units of force and moment that loads and
// allowables are converted between, each by its exact definition, and how
// they are spelt. The command line and the tables read their units here
// once, where they come in (ReadUnitOfKind), and pass them on as values.
//
// Forces: N, daN, kN, MN, lbf (also lb, lbs), kip (kips, klbf), kgf (kp),
// tf. Moments: a force and a length, m, mm, cm, ft or in, in either order,
// with a separator ".", "·", "-", "*" or a blank between them, or none:
// "N·m", "N-m", "Nm", "kN.m", "ft-lbf", "lb ft", "in*lb", "kgf·cm". Each is
// also known in upper case ("KN", "KN-M", "LBF", "FT-LB", "KIP"), as
// programs print them; otherwise case counts: "MN" is the meganewton and
// "mN" no unit, and "Kn" none. "m" before a force needs a separator, as
// "mN" would otherwise read as a moment. The definitions, and their
// sources, are in one table in unit_vocabulary.cpp.
//
// A factor from one unit to another is the exact ratio of their definitions
// rounded once to the nearest double, never a chain of rounded steps.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

enum class UnitKind { kForce, kMoment };

// A value in newtons or newton metres, exactly: significand * 10^exponent.
struct ExactDecimal {
    std::uint64_t significand = 1;
    int exponent = 0;
};

struct Unit {
    UnitKind kind = UnitKind::kForce;
    ExactDecimal value;  // one of this unit in N or N·m
};

// A unit as it was written: `text` is the spelling that the output repeats
// ("KN-M" stays "KN-M"), blanks around it left out.
struct SpeltUnit {
    std::string text;
    Unit unit;
};

// The unit that `text` spells (blanks around it ignored), or nothing.
std::optional<Unit> ParseUnit(std::string_view text);

// The unit of `kind` that `text`, given without blanks around it, spells,
// with `text` as its spelling. For a text that spells no unit it calls
// unknown(), for a unit of the other kind otherKind(that kind): neither
// may return, so that only a unit of `kind` comes back.
template <typename Unknown, typename OtherKind>
SpeltUnit ReadUnitOfKind(std::string_view text, UnitKind kind, Unknown&& unknown, OtherKind&& otherKind) {
    const std::optional<Unit> unit = ParseUnit(text);
    if (!unit) unknown();
    if (unit->kind != kind) otherKind(unit->kind);
    return {std::string(text), *unit};
}

// Whether `a` and `b` are one unit: of one kind and one value ("N.m",
// "N·m" and "NM").
bool IsSameUnit(const Unit& a, const Unit& b);

// The factor that turns a number of `from` into the same load in `to`: the
// exact ratio of their values rounded once to the nearest double. Both are
// of one kind; a unit to itself gives exactly 1.
double ConversionFactor(const Unit& from, const Unit& to);

// "force" or "moment".
const char* UnitKindName(UnitKind kind);

// The spellings known, for a message: "forces N, kN, MN, lbf, lb, ...;
// moments a force and m, mm, cm, ft or in (N·m, kN.m, ft-lbf)".
const std::string& KnownUnitsText();
