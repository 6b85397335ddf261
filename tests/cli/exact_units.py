"""The units' definitions as exact fractions: the independent reference for
the expected values of the cases that convert units.

A factor is the exact ratio of two definitions rounded once to a double, and
a converted load is one double multiplication by it, both rounded as IEEE
754 prescribes; Python's float() of a Fraction and its float product round
the same way.
"""

from fractions import Fraction

# Definitions (NIST SP 811, appendix B.8): the international pound of 1959
# at standard gravity, and the international foot and inch.
NEWTON = Fraction(1)
POUND_FORCE = Fraction("0.45359237") * Fraction("9.80665")
KILOGRAM_FORCE = Fraction("9.80665")

FORCES = {
    "N": NEWTON, "daN": 10 * NEWTON, "kN": 1000 * NEWTON, "MN": 10**6 * NEWTON,
    "lbf": POUND_FORCE, "lb": POUND_FORCE, "lbs": POUND_FORCE,
    "kip": 1000 * POUND_FORCE, "kips": 1000 * POUND_FORCE, "klbf": 1000 * POUND_FORCE,
    "kgf": KILOGRAM_FORCE, "kp": KILOGRAM_FORCE, "tf": 1000 * KILOGRAM_FORCE,
}
LENGTHS = {"m": Fraction(1), "mm": Fraction(1, 1000), "cm": Fraction(1, 100), "ft": Fraction("0.3048"),
           "in": Fraction("0.0254")}
SEPARATORS = [".", "\u00b7", "-", "*", " "]


def value(unit):
    """One `unit` in N or N·m, exactly; a unit without a lower-case letter
    is each spelling in upper case."""
    def spelt(spelling):
        return spelling.upper() if unit == unit.upper() else spelling

    for force, force_value in FORCES.items():
        if unit == spelt(force):
            return force_value
    for separator in SEPARATORS + [""]:
        for force, force_value in FORCES.items():
            for length, length_value in LENGTHS.items():
                if unit in (spelt(force + separator + length), spelt(length + separator + force)):
                    return force_value * length_value
    raise KeyError(unit)


def factor(source, target):
    return float(value(source) / value(target))


def convert(text, source, target):
    """The load written `text` in `source`, in `target` as the converter
    computes it: the double read times the factor, rounded once."""
    return float(text) * factor(source, target)
