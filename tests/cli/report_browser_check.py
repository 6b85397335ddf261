#!/usr/bin/python3
"""The check report in a real browser: headless Chromium renders a report
to PNG (the chart is drawn: its bars' colours are there) and prints it to
PDF on A4 and on Letter, where pdftotext finds every exceeding nozzle, the
table's header on every page the table runs over, no row and no nozzle's
chart split over two pages; then Chromium loads the reports of two
100,000-row checks, one with few rows exceeding and one with nearly all,
and the time each takes is printed (a measurement: the bound is only a
generous one).

    report_browser_check.py --program PATH --work DIR
"""

import argparse
import os
import random
import shutil
import subprocess
import sys
import tempfile
import time

from PIL import Image

# The chart's bar fills (report_drawings.cpp): within the allowables, and
# the hatching's ground of an excess.
BAR_OK = (0x6F, 0x8F, 0xB8)
BAR_EXCEEDS = (0xF2, 0xA0, 0xA0)
# Enough of a colour to be bars, not a stray pixel of anti-aliasing.
LEAST_BAR_PIXELS = 400
# The page's rule for the paper, which a copy of the page gives a paper;
# the papers, as CSS and as pdfinfo name them.
PAGE_RULE = "@page{size:portrait;"
PAPERS = [("A4", "A4"), ("letter", "letter")]
# The nozzles of the report printed: a chart drawing each.
NOZZLES = 6
# The lines of a row in the table, in order.
ROW_PARTS = ["global", "local", "limit", "ratio"]
# Chromium loads the large report in a few seconds; far beyond this it has
# become unusable.
GENEROUS_LOAD_SECONDS = 60


def check_table(rows, nozzles, seed, tight=False):
    """A load table and its allowables: the even nozzles may exceed, the
    others never do; with `tight` limits nearly every row exceeds."""
    generator = random.Random(seed)
    loads = ["Node,Load case,Fx,Fy,Fz,Mx,My,Mz,Angle"]
    for i in range(rows):
        values = [generator.randint(-3000, 3000) for _ in range(3)] + [generator.randint(-900, 900) for _ in range(3)]
        loads.append("P-%d,LC%d,%s,%d" % (i % nozzles, i // nozzles, ",".join(map(str, values)),
                                          generator.choice([0, 30, 90])))
    allowables = ["Node,Fx,Fy,Fz,Mx,My,Mz"] + [
        "P-%d,%s" % (n, "100,100,100,100,100,100" if tight else
                     "3500,3500,3500,1000,1000,1000" if n % 2 == 0 else "9000,9000,9000,3000,3000,3000")
        for n in range(nozzles)]
    return "\n".join(loads) + "\n", "\n".join(allowables) + "\n"


class Browser:
    def __init__(self, work):
        self.work = work

    def run(self, *arguments):
        profile = tempfile.mkdtemp(prefix="profile-", dir=self.work)
        command = ["chromium", "--headless", "--disable-gpu", "--disable-quic", "--no-first-run",
                   "--disable-background-networking", "--disable-component-update", "--disable-sync",
                   "--hide-scrollbars", "--user-data-dir=" + profile,
                   # The page is the program's own. Chromium refuses its
                   # sandbox to root, and a container often has no user
                   # namespaces for it, nor more than 64 MB of /dev/shm.
                   "--no-sandbox", "--disable-dev-shm-usage"]
        if shutil.which("chromium") is None:
            sys.exit("report_browser_check: no chromium to open the report in; scripts/bootstrap installs it")
        started = time.monotonic()
        subprocess.run(command + list(arguments), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                       timeout=300, check=True)
        seconds = time.monotonic() - started
        shutil.rmtree(profile, ignore_errors=True)
        return seconds


def make_report(program, work, name, rows, nozzles, tight=False):
    loads, allowables = check_table(rows, nozzles, rows, tight)
    for file_name, content in ((name + ".csv", loads), (name + "_allowables.csv", allowables)):
        with open(os.path.join(work, file_name), "w") as f:
            f.write(content)
    subprocess.run([program, "--csv", name + ".csv", "--allowables", name + "_allowables.csv", "-q",
                    "-o", name + ".out.csv", "--report", name + ".html"], cwd=work, timeout=300)
    with open(os.path.join(work, name + ".out.csv")) as f:
        records = [line.split(",") for line in f.read().splitlines()[1:]]
    exceeding = sorted({r[0] for r in records if r[-1] == "EXCEEDS"})
    return "file://" + os.path.join(work, name + ".html"), exceeding


def pdf_pages(pdf):
    info = subprocess.run(["pdfinfo", pdf], stdout=subprocess.PIPE, check=True, text=True).stdout
    count = int(next(line.split()[1] for line in info.splitlines() if line.startswith("Pages:")))
    return [subprocess.run(["pdftotext", "-f", str(n), "-l", str(n), "-layout", pdf, "-"], stdout=subprocess.PIPE,
                           check=True, text=True).stdout for n in range(1, count + 1)]


def is_number(text):
    try:
        float(text)
        return True
    except ValueError:
        return False


def print_problems(pdf, size, exceeding, nozzles):
    """What is wrong with the printed report `pdf`: its paper, an exceeding
    nozzle it does not name, a page of the table without its header, a row
    split over two pages, a nozzle's chart split over two pages."""
    problems = []
    info = subprocess.run(["pdfinfo", pdf], stdout=subprocess.PIPE, check=True, text=True).stdout
    sizes = [line for line in info.splitlines() if line.startswith("Page size:")]
    if not sizes or not sizes[0].endswith("(%s)" % size):
        problems.append("the pages are not %s: %r" % (size, sizes))
    pages = pdf_pages(pdf)
    text = "\n".join(pages)
    for key in exceeding:
        if "Nozzle " + key not in text:
            problems.append("the PDF does not name the exceeding nozzle %s" % key)
    if not exceeding:
        problems.append("the check has no exceeding nozzle to look for")
    # A page of the table holds a row's first line: its line number, its
    # key and so on up to the global loads.
    table_pages = [page for page in pages
                   if any(line.split()[:1] and line.split()[0].isdigit() and " global " in line
                          for line in page.splitlines())]
    if len(table_pages) < 2:
        problems.append("the table runs over %d pages; the check needs two or more" % len(table_pages))
    for number, page in enumerate(table_pages):
        if not any(line.split()[:2] == ["Line", "Node"] for line in page.splitlines() if line.strip()):
            problems.append("table page %d has no header" % (number + 1))
    charts = 0
    for number, page in enumerate(pages):
        words = [line.split() for line in page.splitlines() if line.strip()]
        # Each row's four lines on one page, in order.
        parts = [w[0] if w[0] in ROW_PARTS[1:] else "global" for w in words
                 if (w[0] in ROW_PARTS[1:] and len(w) > 1 and is_number(w[1])) or (w[0].isdigit() and "global" in w)]
        if parts != ROW_PARTS * (len(parts) // len(ROW_PARTS)):
            problems.append("page %d splits a row: its rows' lines start %s" % (number + 1, " ".join(parts[:6])))
        # Each nozzle's chart, from its title to its scale, on one page.
        titles = sum(1 for w in words if len(w) == 2 and w[0] == "Nozzle")
        scales = sum(1 for w in words if w[0] == "0.00" and "1.00" in w)
        if titles != scales:
            problems.append("page %d splits a chart: %d titles, %d scales" % (number + 1, titles, scales))
        charts += scales
    if charts != nozzles:
        problems.append("%d nozzles' charts found whole, the check has %d nozzles" % (charts, nozzles))
    return problems


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--program", required=True)
    parser.add_argument("--work", required=True)
    options = parser.parse_args()
    program = os.path.abspath(options.program)
    work = os.path.abspath(options.work)
    shutil.rmtree(work, ignore_errors=True)
    os.makedirs(work)
    browser = Browser(work)
    problems = []

    # 60 rows of six nozzles, half of them with tight limits: a few pages.
    url, exceeding = make_report(program, work, "check", 60, NOZZLES)
    png = os.path.join(work, "check.png")
    browser.run("--window-size=900,2400", "--screenshot=" + png, url)
    pixels = list(Image.open(png).convert("RGB").getdata())
    for colour, what in ((BAR_OK, "bars within the allowables"), (BAR_EXCEEDS, "hatched bars of an excess")):
        if pixels.count(colour) < LEAST_BAR_PIXELS:
            problems.append("the rendered chart has no %s (%d pixels of %s)" % (what, pixels.count(colour), colour))

    # Printed on A4 and on Letter: the page asks for portrait on the
    # printer's paper, so each paper is the printer's in a copy of the page.
    with open(os.path.join(work, "check.html"), encoding="utf-8") as f:
        page = f.read()
    if PAGE_RULE not in page:
        problems.append("the page has no rule %r to print it on a given paper" % PAGE_RULE)
    for paper, size in PAPERS:
        copy = os.path.join(work, "check-%s.html" % paper)
        with open(copy, "w", encoding="utf-8") as f:
            f.write(page.replace(PAGE_RULE, PAGE_RULE.replace("portrait", paper + " portrait")))
        pdf = os.path.join(work, "check-%s.pdf" % paper)
        browser.run("--no-pdf-header-footer", "--print-to-pdf=" + pdf, "file://" + copy)
        problems += ["%s: %s" % (paper, problem) for problem in print_problems(pdf, size, exceeding, NOZZLES)]
    # The largest reports: a 100,000-row check, and one where nearly every
    # row exceeds.
    for name, tight, what in (("large", False, "check"), ("exceeding", True, "check, nearly every row exceeding")):
        url, _ = make_report(program, work, name, 100000, 500, tight)
        size = os.path.getsize(os.path.join(work, name + ".html"))
        seconds = browser.run("--window-size=900,1200", "--screenshot=" + os.path.join(work, name + ".png"), url)
        print("chromium loaded and drew the report of a 100000-row %s (%.1f MB) in %.1f s" % (what, size / 1e6,
                                                                                          seconds))
        if seconds > GENEROUS_LOAD_SECONDS:
            problems.append("loading the report of a 100000-row %s took %.0f s" % (what, seconds))

    for problem in problems:
        print("FAIL: " + problem)
    print("%d problems" % len(problems))
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
