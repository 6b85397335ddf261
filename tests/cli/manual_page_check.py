#!/usr/bin/python3
"""Holds the manual page parvolent-cli(1) to the converter's --help: every
option that --help lists has an entry in the page's OPTIONS section and
every entry there is an option, and the page's EXIT STATUS section lists
exactly the statuses that --help names.

    manual_page_check.py --program PATH --page docs/parvolent-cli.1.in

Prints what is missing on either side; exits 1 when anything is.
"""

import argparse
import re
import subprocess
import sys


def sections(page):
    """The page's sections by heading, with roff's \\- read as -."""
    found = {}
    for part in re.split(r"^\.SH ", page.replace("\\-", "-"), flags=re.M)[1:]:
        heading, _, body = part.partition("\n")
        found[heading.strip('"')] = body
    return found


def help_options(text):
    """Option names on the lines of the Options block: "  -a,--angle DEG"."""
    block = text.split("\nOptions:\n", 1)[1].split("\n\n", 1)[0]
    names = set()
    for line in block.splitlines():
        spelled = line.split()[0]
        names.update(name for name in spelled.split(",") if name.startswith("-"))
    return names


def help_statuses(text):
    """The numbers of "Exit status: 0 done; 64 wrong command line; ..."."""
    listing = " ".join(text.split("Exit status:", 1)[1].split())
    return set(re.findall(r"(?:^|; )(\d+) ", listing.strip()))


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--program", required=True)
    parser.add_argument("--page", required=True)
    options = parser.parse_args()
    text = subprocess.run([options.program, "--help"], check=True, capture_output=True, text=True).stdout
    with open(options.page, encoding="utf-8") as page_file:
        page = sections(page_file.read())

    # An entry's tag line follows .TP: ".BR -a , --angle DEG" or ".B --digits one".
    tags = re.findall(r"^\.TP\n(.*)$", page["OPTIONS"], flags=re.M)
    page_options = {name for tag in tags for name in re.findall(r"(?<![\w-])(--?[a-z][a-z-]*)", tag)}
    page_statuses = set(re.findall(r"^\.TP\n\.B (\d+)$", page["EXIT STATUS"], flags=re.M))

    problems = []
    for kind, listed, documented in (("option", help_options(text), page_options),
                                     ("exit status", help_statuses(text), page_statuses)):
        problems += [f"{kind} {name} is in --help but not in the manual page" for name in sorted(listed - documented)]
        problems += [f"{kind} {name} is in the manual page but not in --help" for name in sorted(documented - listed)]
    for problem in problems:
        print(problem)
    print(f"{len(help_options(text))} options, {len(help_statuses(text))} exit statuses: "
          f"{'FAILED' if problems else 'the manual page lists them all'}")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
