#!/usr/bin/env python3
"""Builds examples with exactly the commands that the editor set-ups in docs/editors/
run: VS Code's build task (tasks.json, against a Linux install) and the Code::Blocks
project (gravo-program.cbp, against a Windows install, with the cross compiler in the
place of MinGW's). Exits non-zero on the first failure.

    editors.py --linux PREFIX [--windows PREFIX] --work FOLDER"""
import argparse
import json
import os
import shutil
import subprocess
import sys
import xml.etree.ElementTree as ElementTree

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
EDITORS = os.path.join(ROOT, "docs", "editors")


def expand(text, variables):
    for name, value in variables.items():
        text = text.replace("${" + name + "}", value)
    return text


def vscode(prefix, work):
    tasks = json.load(open(os.path.join(EDITORS, "vscode", ".vscode", "tasks.json")))["tasks"]
    launch = json.load(open(os.path.join(EDITORS, "vscode", ".vscode", "launch.json")))
    build = next(t for t in tasks if t["label"] == "gravo: build active file")
    debug = launch["configurations"][0]
    if debug["preLaunchTask"] != build["label"]:
        sys.exit("launch.json does not build with the build task")
    # A folder whose name has a space and a quote: the file name is an argument.
    folder = os.path.join(work, "my 'programs'")
    os.makedirs(folder, exist_ok=True)
    env = dict(os.environ, PKG_CONFIG_PATH=os.path.join(prefix, "lib", "pkgconfig"))
    for example in ("bouncing_ball.cpp", "sketch.c"):
        source = os.path.join(folder, example)
        shutil.copy(os.path.join(ROOT, "examples", example), source)
        variables = {"file": source, "fileDirname": folder,
                     "fileBasenameNoExtension": os.path.splitext(example)[0]}
        command = [expand(build["command"], variables)] + [expand(a, variables) for a in build["args"]]
        cwd = expand(build["options"]["cwd"], variables)
        print("VS Code:", command[-1])
        subprocess.run(command, cwd=cwd, env=env, check=True)
        program = expand(debug["program"], variables)
        if not os.access(program, os.X_OK):
            sys.exit(f"VS Code: the build task made no {program}")
        linked = subprocess.run(["ldd", program], capture_output=True, text=True,
                                env=dict(os.environ, LD_LIBRARY_PATH=os.path.join(prefix, "lib"))).stdout
        if "libgravo.so.0" not in linked:
            sys.exit(f"VS Code: {program} does not use the shared library")


def codeblocks(prefix, work):
    project = ElementTree.parse(os.path.join(EDITORS, "codeblocks", "gravo-program.cbp")).getroot()[1]
    options, includes, link_options, libraries, library_dirs = [], [], [], [], []
    release = project.find("Build/Target[@title='Release']")
    for add in project.findall("Compiler/Add") + release.findall("Compiler/Add"):
        (options if "option" in add.attrib else includes).append(add.attrib.get("option") or add.attrib["directory"])
    for add in project.findall("Linker/Add"):
        if "option" in add.attrib:
            link_options.append(add.attrib["option"])
        elif "library" in add.attrib:
            libraries.append(add.attrib["library"])
        else:
            library_dirs.append(add.attrib["directory"])
    here = lambda path: path.replace("C:/gravo", prefix)
    folder = os.path.join(work, "codeblocks")
    os.makedirs(os.path.join(folder, "obj"), exist_ok=True)
    os.makedirs(os.path.join(folder, "bin"), exist_ok=True)
    shutil.copy(os.path.join(ROOT, "examples", "bar_chart.cpp"), os.path.join(folder, "main.cpp"))
    compiler = "x86_64-w64-mingw32-g++-posix"  # MinGW's g++, cross
    # As Code::Blocks composes them: compile each unit, then link.
    compile_line = [compiler] + options + ["-I" + here(d) for d in includes] + ["-c", "main.cpp", "-o", "obj/main.o"]
    link_line = ([compiler] + ["-L" + here(d) for d in library_dirs] + ["-o", "bin/gravo-program.exe", "obj/main.o"]
                 + link_options + ["-l" + lib for lib in libraries])
    for line in (compile_line, link_line):
        print("Code::Blocks:", " ".join(line))
        subprocess.run(line, cwd=folder, check=True)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--linux", required=True)
    parser.add_argument("--windows")
    parser.add_argument("--work", required=True)
    args = parser.parse_args()
    vscode(args.linux, args.work)
    if args.windows:
        codeblocks(args.windows, args.work)
    print("editors: ok")


if __name__ == "__main__":
    main()
