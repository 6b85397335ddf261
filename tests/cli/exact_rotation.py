"""The rotation and the one-decimal text worked out with Python's decimal
module at 60 digits: the independent reference for the expected outputs of
the table cases.

The converter computes in doubles and rounds the value's 17 significant
digits; the two agree whenever the exact result is not within 1e-9 of a
half at the first decimal, which `one_decimal` checks, so a case can never
pin a text that only the double arithmetic gives.
"""

from decimal import ROUND_HALF_UP, Decimal, getcontext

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
