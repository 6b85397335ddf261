#!/usr/bin/python3
"""Tests of the release packages that scripts/package makes.

    run_package_tests.py --work DIR --start-check EXE [--dist DIR]

Without --dist, builds the packages twice from the checked-out commit, into
DIR/first and DIR/second, and requires the same bytes; then checks the
first set. With --dist, checks the packages found there.

The checks read the packages as a user gets them: the zips' listings, each
program's architecture, version resource and imports, the zip's converter
and the Debian package's converter (unpacked with dpkg-deb -x) on the
README's examples, the manual page rendered by man -l, lintian's verdict,
and the x64 Parvolent.exe started under Wine with EXE (packaged_start_check
of the windows-x64 build) watching for its main window. Windows programs run
through scripts/wine-exec. Prints each failure, then "N passed, N failed";
exits 1 when a check failed.
"""

import argparse
import filecmp
import gzip
import hashlib
import os
import re
import shutil
import subprocess
import sys
import tempfile
import zipfile

import pefile

SOURCE = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
# The converter's end-to-end driver runs a program as a user does, with its
# remedy for Wine's rare silent start.
sys.dont_write_bytecode = True
sys.path.insert(0, os.path.join(SOURCE, "tests", "cli"))
from run_cli_tests import Program  # noqa: E402

WINE_EXEC = os.path.join(SOURCE, "scripts", "wine-exec")

# Machine field of the PE file header, and what each zip holds.
ARCHITECTURES = {"win64": 0x8664, "win32": 0x014C}
ZIP_FILES = ["LICENSE.txt", "Parvolent.exe", "README.txt", "parvolent-cli.exe"]
SUBSYSTEMS = {"Parvolent.exe": 2, "parvolent-cli.exe": 3}  # GUI, console
DEB_FILES = [
    "./usr/bin/parvolent-cli",
    "./usr/share/doc/parvolent-cli/changelog.gz",
    "./usr/share/doc/parvolent-cli/copyright",
    "./usr/share/man/man1/parvolent-cli.1.gz",
]


def project_version():
    """The version in the top CMakeLists.txt, read here without CMake."""
    with open(os.path.join(SOURCE, "CMakeLists.txt"), encoding="utf-8") as cmake:
        return re.search(r"project\(Parvolent VERSION ([0-9.]+)", cmake.read()).group(1)


def readme_examples():
    """The README's single-set command with its output, and its table
    (nozzles.csv) with the output of `--csv nozzles.csv --angle 90`: the
    indented blocks that follow the sentences introducing them."""
    with open(os.path.join(SOURCE, "README.md"), encoding="utf-8") as readme:
        text = readme.read()
    blocks = re.findall(r"\n\n((?:    .*\n)+)", text)
    blocks = ["".join(line[4:] + "\n" for line in block.splitlines()) for block in blocks]
    single = next(block for block in blocks if block.startswith("$ parvolent-cli --angle"))
    command, output = single.split("\n", 1)
    table = next(block for block in blocks if block.startswith("Node,") and "LocalFx" not in block)
    converted = next(block for block in blocks if block.startswith("Node,") and "LocalFx" in block)
    return {
        "single": (command.split()[2:], output.encode()),  # after "$ parvolent-cli"
        "table": (["--csv", "nozzles.csv", "--angle", "90"], converted.encode(), table.encode()),
    }


class Results:
    def __init__(self):
        self.passed = 0
        self.failed = 0

    def check(self, name, problems):
        """Counts one check; `problems` lists what was wrong."""
        problems = [problem for problem in problems if problem]
        if problems:
            self.failed += 1
            print(f"FAIL {name}")
            for problem in problems:
                print("    " + problem.replace("\n", "\n    "))
        else:
            self.passed += 1


def expect(what, expected, actual):
    return None if expected == actual else f"{what}: expected {expected!r}, got {actual!r}"


def run(command, cwd=None, env=None, timeout=600):
    # Files, not pipes: a wineserver started by a Wine run inherits the
    # streams and would hold a pipe open for seconds after the run.
    with tempfile.TemporaryFile() as out, tempfile.TemporaryFile() as err:
        done = subprocess.run(command, stdin=subprocess.DEVNULL, stdout=out, stderr=err, cwd=cwd,
                              env=dict(os.environ, LC_ALL="C.UTF-8", **(env or {})), timeout=timeout)
        out.seek(0)
        err.seek(0)
        return done.returncode, out.read(), err.read()


def build_twice(work, results):
    """Builds the packages into two scratch folders; returns the first, or
    None when a build failed."""
    folders = [os.path.join(work, name) for name in ("first", "second")]
    for folder in folders:
        shutil.rmtree(folder, ignore_errors=True)
        print(f"== scripts/package into {folder}", flush=True)
        status = subprocess.run([os.path.join(SOURCE, "scripts", "package"), "--output", os.path.join(folder, "dist"),
                                 "--build", os.path.join(folder, "build")], stdout=subprocess.DEVNULL).returncode
        if status != 0:
            results.check(f"scripts/package into {folder}", [f"exit status {status}"])
            return None
    first, second = (os.path.join(folder, "dist") for folder in folders)
    names = sorted(os.listdir(first))
    same, different, missing = filecmp.cmpfiles(first, second, names, shallow=False)
    results.check("two builds give the same files", [
        expect("files of the second build", names, sorted(os.listdir(second))),
        *(f"{name} differs between the builds" for name in different),
        *(f"{name} cannot be compared" for name in missing),
    ])
    return first


def check_sums(dist, version, results):
    expected = sorted([f"Parvolent-{version}-win32.zip", f"Parvolent-{version}-win64.zip",
                       f"parvolent-cli_{version}_amd64.deb"])
    problems = [expect("files", sorted(expected + ["SHA256SUMS"]), sorted(os.listdir(dist)))]
    listed = {}
    with open(os.path.join(dist, "SHA256SUMS"), encoding="ascii") as sums:
        for line in sums:
            digest, name = line.rstrip("\n").split("  ", 1)
            listed[name] = digest
    problems.append(expect("names in SHA256SUMS", expected, sorted(listed)))
    for name, digest in listed.items():
        with open(os.path.join(dist, name), "rb") as package:
            problems.append(expect(f"sum of {name}", hashlib.sha256(package.read()).hexdigest(), digest))
    results.check("SHA256SUMS", problems)


def check_program_file(path, name, arch, version):
    """Architecture, subsystem, no time stamp, no symbols, no runtime DLL
    of the toolchain, and the version resource."""
    pe = pefile.PE(path)
    header = pe.FILE_HEADER
    problems = [
        expect("machine", hex(ARCHITECTURES[arch]), hex(header.Machine)),
        expect("subsystem", SUBSYSTEMS[name], pe.OPTIONAL_HEADER.Subsystem),
        expect("link time stamp", 0, header.TimeDateStamp),
        expect("symbol table (stripped)", (0, 0), (header.PointerToSymbolTable, header.NumberOfSymbols)),
    ]
    debug_sections = [s.Name.rstrip(b"\0").decode() for s in pe.sections if s.Name.startswith(b".debug")]
    problems.append(expect("debug sections", [], debug_sections))
    imported = sorted(entry.dll.decode() for entry in pe.DIRECTORY_ENTRY_IMPORT)
    problems.append(expect("DLLs of the toolchain (static)", [], [dll for dll in imported
                                                                 if dll.lower().startswith("lib")]))
    if not hasattr(pe, "VS_FIXEDFILEINFO"):
        return problems + ["no version resource"]
    fields = [int(part) for part in version.split(".")]
    fixed = pe.VS_FIXEDFILEINFO[0]
    problems.append(expect("fixed file version", fields,
                           [fixed.FileVersionMS >> 16, fixed.FileVersionMS & 0xFFFF,
                            fixed.FileVersionLS >> 16, fixed.FileVersionLS & 0xFFFF]))
    problems.append(expect("fixed product version", (fixed.FileVersionMS, fixed.FileVersionLS),
                           (fixed.ProductVersionMS, fixed.ProductVersionLS)))
    strings = {}
    for info in pe.FileInfo[0]:
        for table in getattr(info, "StringTable", []):
            strings.update({key.decode(): value.decode("utf-8") for key, value in table.entries.items()})
    for key, value in (("FileVersion", version), ("ProductVersion", version), ("OriginalFilename", name)):
        problems.append(expect(key, value, strings.get(key)))
    pe.close()
    return problems


def check_zip(dist, arch, version, work, results):
    """Checks one zip and returns the folder it was unpacked into."""
    folder = f"Parvolent-{version}-{arch}"
    archive = zipfile.ZipFile(os.path.join(dist, folder + ".zip"))
    results.check(f"{arch} zip listing",
                  [expect("entries", [folder + "/"] + [f"{folder}/{name}" for name in ZIP_FILES], archive.namelist())])
    unpacked = os.path.join(work, "unpacked")
    shutil.rmtree(os.path.join(unpacked, folder), ignore_errors=True)
    archive.extractall(unpacked)
    unpacked = os.path.join(unpacked, folder)
    for name in SUBSYSTEMS:
        results.check(f"{arch} {name}", check_program_file(os.path.join(unpacked, name), name, arch, version))

    def text(name):
        with open(os.path.join(unpacked, name), "rb") as file:
            return file.read()

    guide = text("README.txt")
    with open(os.path.join(SOURCE, "LICENSE"), "rb") as license_file:
        license_text = license_file.read()
    results.check(f"{arch} README.txt and LICENSE.txt", [
        None if re.fullmatch(rb"(?:[^\r\n]*\r\n)+", guide) else "README.txt has a line end that is not CRLF",
        None if guide.startswith(f"Parvolent {version}\r\n".encode()) else "README.txt does not name the version",
        *(None if re.search(pattern, guide) else f"README.txt lacks {pattern!r}" for pattern in
          (rb"0\.15 +shows +0\.1 ", rb"0\.25 +shows +0\.3 ", rb"parvolent-cli --angle 30 ",
           rb"parvolent-cli --csv ", rb"parvolent-cli\.exe in Explorer", rb"NAME-local\.csv",
           rb"Rows from a spreadsheet", rb"Ctrl\+Shift\+C")),
        expect("LICENSE.txt", license_text.replace(b"\n", b"\r\n"), text("LICENSE.txt")),
    ])
    return unpacked


def check_converter(name, path, emulator, version, work, results):
    """Runs a packaged converter on the README's examples."""
    examples = readme_examples()
    table_args, converted, table = examples["table"]
    folder = os.path.join(work, "converter-run")
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, "nozzles.csv"), "wb") as file:
        file.write(table)
    program = Program(path, emulator, folder)
    problems = []
    for args, expected in ((["--version"], f"parvolent-cli {version}\n".encode()),
                           (examples["single"][0], examples["single"][1]),
                           (table_args, converted)):
        status, out, err = program.run(args)
        problems += [expect(f"{args}: exit status", 0, status), expect(f"{args}: standard output", expected, out),
                     expect(f"{args}: standard error", b"", err)]
    results.check(f"{name} converts the README's examples", problems)


def check_deb(dist, version, work, results):
    deb = os.path.join(dist, f"parvolent-cli_{version}_amd64.deb")
    fields = {}
    for field in ("Package", "Version", "Architecture", "Depends", "Maintainer"):
        fields[field] = subprocess.run(["dpkg-deb", "-f", deb, field], check=True, capture_output=True,
                                       text=True).stdout.strip()
    listing = subprocess.run(["dpkg-deb", "-c", deb], check=True, capture_output=True, text=True).stdout
    entries = [line.split()[-1] for line in listing.splitlines()]
    owners = sorted({line.split()[1] for line in listing.splitlines()})
    results.check("deb control and listing", [
        expect("Package", "parvolent-cli", fields["Package"]),
        expect("Version", version, fields["Version"]),
        expect("Architecture", "amd64", fields["Architecture"]),
        None if re.search(r"\blibc6 \(>= ", fields["Depends"]) else f"Depends lacks libc6: {fields['Depends']!r}",
        expect("files", DEB_FILES, sorted(entry for entry in entries if not entry.endswith("/"))),
        expect("owners", ["root/root"], owners),
    ])

    root = os.path.join(work, "deb-root")
    shutil.rmtree(root, ignore_errors=True)
    subprocess.run(["dpkg-deb", "-x", deb, root], check=True)
    check_converter("deb parvolent-cli", os.path.join(root, "usr", "bin", "parvolent-cli"), None, version, work,
                    results)

    page = os.path.join(root, "usr", "share", "man", "man1", "parvolent-cli.1.gz")
    status, out, err = run(["man", "--warnings", "-l", page], env={"MANWIDTH": "80", "MAN_KEEP_FORMATTING": ""})
    rendered = " ".join(out.decode().split())  # as justified, words apart by any blanks
    results.check("man -l renders parvolent-cli(1)", [
        expect("exit status", 0, status), expect("warnings", "", err.decode()),
        *(None if heading in rendered else f"no {heading!r} in the page" for heading in
          ("NAME", "SYNOPSIS", "OPTIONS", "EXIT STATUS", "EXAMPLES",
           "parvolent-cli - rotate nozzle loads", f"parvolent-cli {version}")),
    ])

    with open(os.path.join(root, "usr", "share", "doc", "parvolent-cli", "copyright"), encoding="utf-8") as file:
        copyright_text = file.read()
    with open(os.path.join(SOURCE, "LICENSE"), encoding="utf-8") as file:
        license_lines = [line.rstrip("\n") for line in file]
    with gzip.open(os.path.join(root, "usr", "share", "doc", "parvolent-cli", "changelog.gz"), "rt") as file:
        changelog = file.readline()
    results.check("deb copyright and changelog", [
        None if copyright_text.startswith("Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/")
        else "copyright is not in the machine-readable format",
        *(None if f"\n {line or '.'}\n" in copyright_text else f"copyright lacks the license line {line!r}"
          for line in license_lines),
        expect("changelog's first line", f"parvolent-cli ({version}) unstable; urgency=medium\n", changelog),
    ])

    # Tags go to standard output; standard error has lintian's remarks on
    # how it runs (as root, for one).
    status, out, _ = run(["lintian", "--display-info", "--fail-on", "error,warning,info", deb], timeout=900)
    results.check("lintian", [expect("exit status", 0, status), expect("tags", "", out.decode())])


def check_windows_start(unpacked, start_check, results):
    program = "Z:" + os.path.join(unpacked, "Parvolent.exe").replace("/", "\\")
    status, out, err = run([WINE_EXEC, start_check], env={"PARVOLENT_PACKAGED_EXE": program})
    results.check("the win64 zip's Parvolent.exe shows its main window", [
        None if status == 0 else f"exit status {status}\n{out.decode(errors='replace')}{err.decode(errors='replace')}",
    ])


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--work", required=True, help="scratch folder")
    parser.add_argument("--start-check", required=True, help="packaged_start_check.exe of the windows-x64 build")
    parser.add_argument("--dist", help="check these packages instead of building them twice")
    options = parser.parse_args()
    work = os.path.abspath(options.work)
    os.makedirs(work, exist_ok=True)
    results = Results()
    version = project_version()

    dist = os.path.abspath(options.dist) if options.dist else build_twice(work, results)
    if dist is None:
        print(f"{results.passed} passed, {results.failed} failed")
        return 1
    check_sums(dist, version, results)
    for arch in ARCHITECTURES:
        unpacked = check_zip(dist, arch, version, work, results)
        if arch == "win64":
            # The 32-bit programs cannot run on this kernel.
            check_converter("win64 parvolent-cli.exe", os.path.join(unpacked, "parvolent-cli.exe"), WINE_EXEC,
                            version, work, results)
            check_windows_start(unpacked, os.path.abspath(options.start_check), results)
    check_deb(dist, version, work, results)

    print(f"{results.passed} passed, {results.failed} failed")
    return 1 if results.failed else 0


if __name__ == "__main__":
    sys.exit(main())
