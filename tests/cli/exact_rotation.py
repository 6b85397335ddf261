"""The rotation and the one-decimal text worked out with Python's decimal
module at 60 digits: the independent reference for the expected outputs of
the table cases.

The converter computes in doubles and rounds the value's 17 significant
digits; the two agree whenever the exact result is not within 1e-9 of a
half at the first decimal, which `one_decimal` checks, so a case can never
pin a text that only the double arithmetic gives.
"""

from decimal import ROUND_HALF_UP, Decimal, getcontext
from fractions import Fraction

getcontext().prec = 60


def _pi():
    # Machin: pi = 16 atan(1/5) - 4 atan(1/239).
    def atan_inverse(n):
        total, term, k = Decimal(0), Decimal(1) / n, 0
        while term != 0:
            total += term / (2 * k + 1) * (-1) ** k
            term /= n * n
            k += 1
        return total
    return 16 * atan_inverse(5) - 4 * atan_inverse(239)


PI = _pi()


def _cos_sin(degrees):
    x = Decimal(degrees) % 360 * PI / 180
    cos, sin, term, k = Decimal(0), Decimal(0), Decimal(1), 0
    while abs(term) > Decimal("1e-70"):
        if k % 4 == 0:
            cos += term
        elif k % 4 == 1:
            sin += term
        elif k % 4 == 2:
            cos -= term
        else:
            sin -= term
        k += 1
        term = term * x / k
    return cos, sin


def rotate(loads, degrees, inverse=False):
    """The six components in the other system: local from global, or with
    `inverse` global from local."""
    c, s = _cos_sin(degrees)
    fx, fy, fz, mx, my, mz = (Decimal(str(v)) for v in loads)
    if not inverse:
        return [fx * c - fz * s, -fx * s - fz * c, fy, mx * c - mz * s, -mx * s - mz * c, my]
    return [fx * c - fy * s, fz, -fx * s - fy * c, mx * c - my * s, mz, -mx * s - my * c]


def resultant(x, y, z):
    return (x * x + y * y + z * z).sqrt()


def one_decimal(value, mark="."):
    """The dialog's text: one decimal, halves away from zero."""
    tenths = value * 10
    if abs(abs(tenths - tenths.to_integral_value(rounding="ROUND_FLOOR")) - Decimal("0.5")) < Decimal("1e-8"):
        raise ValueError("%s is too near a half for an exact reference" % value)
    text = str(value.quantize(Decimal("0.1"), rounding=ROUND_HALF_UP))
    if text == "-0.0" or (value < 0 and text == "0.0"):
        raise ValueError("%s rounds to a signed zero: pick other loads" % value)
    return text.replace(".", mark)


def results(loads, degrees, inverse=False, resultants=False, mark="."):
    """The result texts of one row, in output order."""
    values = rotate(loads, degrees, inverse)
    if resultants:
        values += [resultant(*values[:3]), resultant(*values[3:])]
    return [one_decimal(v, mark) for v in values]


# cos and sin of the multiples of 30 degrees within one turn, as fractions
# where they are rational, None where they are not (sqrt 3 / 2).
_RATIONAL_COS_SIN = {
    0: (1, 0), 30: (None, Fraction(1, 2)), 60: (Fraction(1, 2), None), 90: (0, 1),
    120: (Fraction(-1, 2), None), 150: (None, Fraction(1, 2)), 180: (-1, 0), 210: (None, Fraction(-1, 2)),
    240: (Fraction(-1, 2), None), 270: (0, -1), 300: (Fraction(1, 2), None), 330: (None, Fraction(-1, 2)),
}


def _exact_local(loads, degrees, k):
    """Local component k of the exact rotation of the loads' doubles as a
    fraction, where the cosines it needs are rational or multiply a zero
    load; else None."""
    fx, fy, fz, mx, my, mz = (Fraction(float(v)) for v in loads)
    turn = Fraction(str(degrees)) % 360
    cos, sin = _RATIONAL_COS_SIN.get(turn, (None, None))
    a, copied, b = (fx, fy, fz) if k < 3 else (mx, my, mz)

    def times(load, factor):
        if load == 0:
            return Fraction(0)
        return None if factor is None else load * factor

    if k % 3 == 2:
        return copied
    terms = [times(a, cos), times(b, sin)] if k % 3 == 0 else [times(a, sin), times(b, cos)]
    if None in terms:
        return None
    return terms[0] - terms[1] if k % 3 == 0 else -terms[0] - terms[1]


def verdict(loads, degrees, k, limit):
    """The ratio of local quantity k (0 to 5 the components Fx ... Mz, 6 F,
    7 M) of the exact rotation to `limit`, and whether it exceeds, for the
    doubles that the program reads (the loads and limit given as texts or
    numbers): exactly, with fractions, where the value is rational or
    compared by its square (F and M, which a rotation keeps: the global
    loads' own resultants); else at 60 digits, refused when the ratio lies
    within 1e-40 of 1."""
    limit = Fraction(float(limit))
    if k >= 6:
        first = 0 if k == 6 else 3
        square = sum(Fraction(float(v)) ** 2 for v in loads[first:first + 3])
        ratio = (Decimal(square.numerator) / Decimal(square.denominator)).sqrt() / (
            Decimal(limit.numerator) / Decimal(limit.denominator))
        return ratio, square > limit * limit
    value = _exact_local(loads, degrees, k)
    if value is not None:
        ratio = abs(value) / limit
        return Decimal(ratio.numerator) / Decimal(ratio.denominator), ratio > 1
    doubles = [Decimal(float(v)) for v in loads]
    ratio = abs(rotate(doubles, degrees)[k]) / (Decimal(limit.numerator) / Decimal(limit.denominator))
    if abs(ratio - 1) < Decimal("1e-40"):
        raise ValueError("%s is too near 1 for the reference" % ratio)
    return ratio, ratio > 1


def ratio_text(ratio):
    """The ratio column's text: two decimals, halves away from zero."""
    return str(ratio.quantize(Decimal("0.01"), rounding=ROUND_HALF_UP))


def summary_ratio_text(ratio):
    """The summary's largest ratio: two decimals, or above 1 as many as it
    takes to differ from 1."""
    text = ratio_text(ratio)
    if ratio <= 1 or text != "1.00":
        return text
    # The decimals up to the first that is not 0, rounded there.
    decimals = -(ratio - 1).adjusted()
    return str(ratio.quantize(Decimal(1).scaleb(-decimals), rounding=ROUND_HALF_UP)).rstrip("0")
