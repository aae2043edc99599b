#!/usr/bin/env python3
"""The functions that public headers declare, one name a line.

    public_functions.py HEADER...            the names, sorted
    public_functions.py --table NAME HEADER... a C file that includes the headers (by
                                             their names, from the include path) and
                                             holds the address of every function in
                                             the table NAME (with NAME_count), so a
                                             program that uses it links every one

Declarations are found in the headers' text with comments, preprocessor lines and
bodies ({...}: records, enumerations, inline functions) taken out; what is left
that reads `name(...)` ending in `;` is a function."""
import os
import re
import sys


def functions(text):
    text = re.sub(r"/\*.*?\*/", " ", text, flags=re.S)
    text = re.sub(r"//[^\n]*", " ", text)
    text = re.sub(r"^\s*#[^\n]*(\\\n[^\n]*)*", " ", text, flags=re.M)
    text = text.replace('extern "C" {', " ")
    previous = None
    while previous != text:  # innermost bodies first
        previous = text
        text = re.sub(r"\{[^{}]*\}", ";", text)
    names = set()
    for statement in text.split(";"):
        statement = " ".join(statement.split())
        if statement.startswith("typedef") or "(" not in statement:
            continue
        match = re.match(r"[\w\s\*]*?\b(\w+)\s*\(", statement)
        if match and not re.search(r"\b(inline|static)\b", statement):
            names.add(match.group(1))
    return sorted(names)


def main(argv):
    table = None
    if argv[:1] == ["--table"]:
        table, argv = argv[1], argv[2:]
    headers = argv
    names = sorted({n for h in headers for n in functions(open(h, encoding="utf-8").read())})
    if table is None:
        print("\n".join(names))
        return 0
    out = ["/* Made by public_functions.py: the address of every public function. */"]
    out += [f"#include <{os.path.basename(h)}>" for h in headers]
    out.append(f"void (*const {table}[])(void) = {{")
    out += [f"    (void (*)(void)){n}," for n in names]
    out.append("};")
    out.append(f"const int {table}_count = {len(names)};")
    print("\n".join(out))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
