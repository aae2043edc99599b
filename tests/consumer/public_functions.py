#!/usr/bin/env python3
"""The functions that public headers declare, one name a line; or every name they
declare.

    public_functions.py HEADER...            the functions, sorted
    public_functions.py --all HEADER...      every declared name, sorted: the
                                             functions (inline ones too), the
                                             enumerations and their constants, the
                                             records and type names, and the macros
                                             (include guards apart)
    public_functions.py --table NAME HEADER... a C file that includes the headers (by
                                             their names, from the include path) and
                                             holds the address of every function in
                                             the table NAME (with NAME_count), so a
                                             program that uses it links every one

Declarations are found in the headers' text with comments, preprocessor lines and
bodies ({...}: records, enumerations, inline functions) taken out; what is left
that reads `name(...)` ending in `;` is a function. Enumerations and records are
read from their bodies before those go, macros from the preprocessor lines."""
import os
import re
import sys


def without_comments(text):
    text = re.sub(r"/\*.*?\*/", " ", text, flags=re.S)
    return re.sub(r"//[^\n]*", " ", text)


def without_preprocessor(text):
    text = re.sub(r"^\s*#[^\n]*(\\\n[^\n]*)*", " ", text, flags=re.M)
    return text.replace('extern "C" {', " ")


def collapsed(text, body):
    """The text with every {...} replaced by body, innermost first."""
    previous = None
    while previous != text:
        previous = text
        text = re.sub(r"\{[^{}]*\}", body, text)
    return text


def declared_functions(text, with_inline):
    names = set()
    for statement in collapsed(text, ";").split(";"):
        statement = " ".join(statement.split())
        if statement.startswith("typedef") or "(" not in statement:
            continue
        match = re.match(r"[\w\s\*]*?\b(\w+)\s*\(", statement)
        if match and (with_inline or not re.search(r"\b(inline|static)\b", statement)):
            names.add(match.group(1))
    return names


def functions(text):
    return sorted(declared_functions(without_preprocessor(without_comments(text)), False))


def macros(text):
    """The macros a header defines, apart from its include guard (a #define of the
    name that the #ifndef just before it tests)."""
    names = set()
    tested = None
    for directive in re.findall(r"^\s*#\s*(\w+)[ \t]*([^\n]*)", text, flags=re.M):
        keyword, rest = directive
        name = re.match(r"\w*", rest).group(0)
        if keyword == "define":
            guard = name == tested and rest.strip() == name
            if not guard:
                names.add(name)
        tested = name if keyword == "ifndef" else None
    return names


def type_names(text):
    """Enumeration and record tags with a body, enumeration constants and typedef names."""
    names = set()
    for tag, body in re.findall(r"\benum\b\s*(\w*)\s*\{([^{}]*)\}", text):
        names.update(n for n in [tag] if n)
        names.update(re.findall(r"(?:^|,)\s*(\w+)", body))
    names.update(re.findall(r"\b(?:struct|union)\s+(\w+)\s*\{", text))
    for typedef in re.findall(r"\btypedef\b([^;]*);", collapsed(text, "{}")):
        pointer = re.search(r"\(\s*\*\s*(\w+)\s*\)", typedef)
        names.add(pointer.group(1) if pointer else re.findall(r"\w+", typedef)[-1])
    return names


def all_names(text):
    text = without_comments(text)
    code = without_preprocessor(text)
    return sorted(declared_functions(code, True) | type_names(code) | macros(text))


def main(argv):
    table = None
    listing = functions
    if argv[:1] == ["--table"]:
        table, argv = argv[1], argv[2:]
    elif argv[:1] == ["--all"]:
        listing, argv = all_names, argv[1:]
    headers = argv
    names = sorted({n for h in headers for n in listing(open(h, encoding="utf-8").read())})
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
