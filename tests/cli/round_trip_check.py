"""The round-trip suite: a generated table goes forwards with --digits full,
its results go back with --inverse --digits full, and three things are
checked on every value:

1. The forward results agree with the rotation formulas computed here in
   Python (to 1e-12 of the rotated pair's size; the core's cosines come
   from another argument reduction, so the last bits may differ).
2. The inverse gives back the inputs: Fy and My bit for bit (a plain
   copy), the rotated pairs within ULPS units in the last place of the
   larger input of the pair, since the rounding errors of a rotation scale
   with the pair, not with each component.
3. Every --digits full text reads back to a double whose shortest text has
   the same significant digits: no digit too many, none too few.
"""

import csv
import io
import math
import random

ROWS = 2000
ULPS = 4
SEED = 20240517

# Multiples of 90 degrees (where sines and cosines are tiny but not zero),
# turns beyond one, tiny and negative angles; every other row a random one.
ANGLES = [0.0, 30.0, 45.0, 90.0, 180.0, 270.0, -90.0, -45.0, 359.9, 360.0, 450.0, -720.0, 1e-9, 123.456]

GLOBAL = ["Fx", "Fy", "Fz", "Mx", "My", "Mz"]
LOCAL = ["Local" + name for name in GLOBAL]
RESTORED = ["Global" + name for name in GLOBAL]


def random_load(rng):
    kind = rng.random()
    if kind < 0.03:
        return rng.choice([0.0, -0.0])
    return rng.choice([-1.0, 1.0]) * 10.0 ** rng.uniform(-6.0, 7.0)


def generate_table(rng):
    lines = ["Node," + ",".join(GLOBAL) + ",Angle"]
    for row in range(ROWS):
        angle = rng.choice(ANGLES) if row % 2 else rng.uniform(-720.0, 720.0)
        loads = [random_load(rng) for _ in GLOBAL]
        lines.append(",".join(["N%d" % row] + [repr(value) for value in loads] + [repr(angle)]))
    return "\n".join(lines) + "\n"


def significant_digits(text):
    mantissa = text.lstrip("+-").lower().split("e")[0].replace(".", "")
    return mantissa.strip("0") or "0"


def rotate(x, z, angle):
    radians = math.radians(angle)
    c, s = math.cos(radians), math.sin(radians)
    return x * c - z * s, -x * s - z * c


def same_bits(a, b):
    return a == b and math.copysign(1.0, a) == math.copysign(1.0, b)


def check_row(row):
    problems = []
    angle = float(row["Angle"])
    value = {name: float(row[name]) for name in GLOBAL + LOCAL + RESTORED}

    for name in LOCAL + RESTORED:
        text = row[name]
        if significant_digits(text) != significant_digits(repr(float(text))):
            problems.append("%s: %r is not the shortest text of its value (%r)" % (name, text, repr(float(text))))

    for (x, y, z) in (("Fx", "Fy", "Fz"), ("Mx", "My", "Mz")):
        size = max(abs(value[x]), abs(value[z]))
        expected = rotate(value[x], value[z], angle)
        actual = (value["Local" + x], value["Local" + y])
        for name, e, a in zip(("Local" + x, "Local" + y), expected, actual):
            if abs(e - a) > 1e-12 * size:
                problems.append("%s: %r, the formula gives %r" % (name, a, e))
        if not same_bits(value["Local" + z], value[y]):
            problems.append("Local%s: %r is not %s %r" % (z, value["Local" + z], y, value[y]))
        if not same_bits(value["Global" + y], value[y]):
            problems.append("Global%s: %r is not %r" % (y, value["Global" + y], value[y]))
        for name in (x, z):
            error = abs(value["Global" + name] - value[name])
            if error > ULPS * math.ulp(size):
                problems.append("Global%s: %r is %.1f ulps from %r" % (name, value["Global" + name],
                                                                       error / math.ulp(size), value[name]))
    return problems


def run(program, results):
    rng = random.Random(SEED)
    with open(program.path("global.csv"), "w", newline="") as f:
        f.write(generate_table(rng))

    status, out, err = program.run(["--csv", "global.csv", "--digits", "full", "--output", "local.csv"])
    if status != 0:
        results.record("forward run", ["status %d: %r" % (status, err)], "global.csv")
        return
    status, out, err = program.run(["--inverse", "--csv", "local.csv", "--digits", "full"])
    if status != 0:
        results.record("inverse run", ["status %d: %r" % (status, err)], "local.csv")
        return

    rows = list(csv.DictReader(io.StringIO(out.decode("utf-8"))))
    results.record("row count", [] if len(rows) == ROWS else ["%d rows out of %d" % (len(rows), ROWS)], "")
    for row in rows:
        results.record("row " + row["Node"], check_row(row), "angle %s" % row["Angle"])
