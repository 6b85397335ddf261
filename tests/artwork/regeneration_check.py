#!/usr/bin/python3
"""Runs both artwork generators of tools/ into a scratch folder and compares
what they write, byte for byte, with the committed files: the icon and the
diagram in res/, their previews in docs/. A difference names the file, both
sizes and the first byte that differs.

    regeneration_check.py SOURCE_FOLDER
"""

import os
import subprocess
import sys
import tempfile

# Each generator with the files it writes, as committed.
GENERATORS = [
    ("tools/axes_diagram.py", ["res/axes_diagram.bmp", "docs/axes.png"]),
    ("tools/app_icon.py", ["res/Parvolent.ico", "docs/icon.png"]),
]


def first_difference(a, b):
    for i, (x, y) in enumerate(zip(a, b)):
        if x != y:
            return i
    return min(len(a), len(b))


def main():
    source = os.path.abspath(sys.argv[1])
    failures = 0
    with tempfile.TemporaryDirectory(prefix="artwork-") as scratch:
        for generator, outputs in GENERATORS:
            run = subprocess.run([sys.executable, os.path.join(source, generator), scratch],
                                 capture_output=True, text=True)
            if run.returncode != 0:
                print("FAIL: %s ended with status %d:\n%s" % (generator, run.returncode, run.stderr))
                failures += 1
                continue
            for committed in outputs:
                made_path = os.path.join(scratch, os.path.basename(committed))
                if not os.path.exists(made_path):
                    print("FAIL: %s wrote no %s" % (generator, os.path.basename(committed)))
                    failures += 1
                    continue
                with open(made_path, "rb") as f:
                    made = f.read()
                with open(os.path.join(source, committed), "rb") as f:
                    kept = f.read()
                if made == kept:
                    print("ok: %s gives %s byte for byte" % (generator, committed))
                else:
                    print("FAIL: %s gives %d bytes, %s holds %d; first difference at byte %d"
                          % (generator, len(made), committed, len(kept), first_difference(made, kept)))
                    failures += 1
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
