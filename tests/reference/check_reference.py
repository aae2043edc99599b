#!/usr/bin/env python3
"""Every name the public headers declare has an entry in the reference.

    check_reference.py REFERENCE.md HEADER_GLOB...

The headers are the files the globs match (so a new header joins by itself); their
names are those of public_functions.py --all. A name has an entry when a code span
that holds exactly the name (or the name followed by "(") stands in a heading, in
the first cell of a table row, or in the lead of a list item (the code spans it
begins with, separated by commas, "and" or "or"). Fenced code blocks and HTML
comments do not count. Exits 1 and lists the names without an entry."""
import glob
import os
import re
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "consumer"))
import public_functions  # noqa: E402

SPAN = re.compile(r"`([^`]+)`")
NAME_SPAN = re.compile(r"^\s*(\w+)\s*(?:\(.*)?$")
LIST_LEAD = re.compile(r"^\s*[-*]\s+((?:`[^`]+`(?:\s*(?:,|\band\b|\bor\b)\s*)*)+)")


def entry_places(markdown):
    """The parts of the reference's lines whose code spans are entries."""
    markdown = re.sub(r"<!--.*?-->", " ", markdown, flags=re.S)
    fenced = False
    for line in markdown.splitlines():
        if line.lstrip().startswith("```"):
            fenced = not fenced
            continue
        if fenced:
            continue
        if line.startswith("#"):
            yield line
        elif line.startswith("|"):
            yield line.split("|")[1]
        else:
            lead = LIST_LEAD.match(line)
            if lead:
                yield lead.group(1)


def entries(markdown):
    names = set()
    for place in entry_places(markdown):
        for span in SPAN.findall(place):
            name = NAME_SPAN.match(span)
            if name:
                names.add(name.group(1))
    return names


def main(argv):
    if len(argv) < 2:
        print(__doc__, file=sys.stderr)
        return 2
    reference, patterns = argv[0], argv[1:]
    headers = sorted({h for p in patterns for h in glob.glob(p)})
    if not headers:
        print("no header matches " + " ".join(patterns), file=sys.stderr)
        return 2
    declared = set()
    for header in headers:
        with open(header, encoding="utf-8") as f:
            declared.update(public_functions.all_names(f.read()))
    with open(reference, encoding="utf-8") as f:
        documented = entries(f.read())
    missing = sorted(declared - documented)
    if missing:
        print(f"{len(missing)} names have no entry in {reference}: " + ", ".join(missing))
        return 1
    print(f"{len(declared)} names of {len(headers)} headers, each with an entry")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
