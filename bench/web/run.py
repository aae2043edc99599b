#!/usr/bin/python3
"""Runs the browser's benchmark page (bench/web/frame_bench.cpp) in a headless Chromium
and prints its lines: web/frame_640x480 (the W8 frame through the interface and
presented in the page, against the drawing layer alone in the same WebAssembly), its
repetitions, and the frames the canvas took meanwhile.

    bench/web/run.py build/web [build/default/bench/gravo_bench]

With the native benchmark program as well, it also prints the drawing layer in
WebAssembly against the native one (W8_frame/gravo, frames a second).
"""
import json
import os
import re
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "tests", "web"))
from devtools import Browser  # noqa: E402

SERVE = os.path.join(HERE, "..", "..", "tools", "gravo-serve")


def native_frames_per_second(program):
    with tempfile.NamedTemporaryFile(suffix=".json") as out:
        subprocess.run([program, "--benchmark_filter=^W8_frame/gravo$", "--benchmark_repetitions=5",
                        "--benchmark_report_aggregates_only=true", "--benchmark_out=" + out.name,
                        "--benchmark_out_format=json"], capture_output=True, check=True)
        results = json.load(open(out.name))
    for b in results["benchmarks"]:
        if b["name"] == "W8_frame/gravo_median":
            return b["items_per_second"]
    sys.exit("no W8_frame/gravo median from " + program)


def main():
    if len(sys.argv) not in (2, 3):
        sys.exit(__doc__)
    folder = os.path.abspath(sys.argv[1])
    lines = []
    server = subprocess.Popen([sys.executable, SERVE, folder, "--port", "0", "--quiet"],
                              stdout=subprocess.PIPE, text=True)
    try:
        url = server.stdout.readline().strip()
        with Browser() as browser, browser.new_tab() as tab:
            tab.navigate(url + "/bench/frame_bench.html")
            tab.wait_for("window.gravo && gravo.exitCode !== null", timeout=300)
            lines = tab.evaluate("gravo.output")
            for line in lines:
                print(line)
            print(f"frames the canvas took: {tab.evaluate('gravo.presents')}")
            if tab.evaluate("gravo.exitCode") != 0:
                sys.exit("the benchmark page failed: " + " / ".join(tab.evaluate("gravo.errors")))
    finally:
        server.kill()
    if len(sys.argv) == 3:
        layer = next(float(m.group(1)) for line in lines
                     if (m := re.match(r"web/layer_frame_640x480 ([0-9.]+)", line)))
        native = native_frames_per_second(sys.argv[2])
        print(f"web/layer_vs_native {layer / native:.3f} (WebAssembly {layer:.1f}, "
              f"native {native:.1f} frames/s)")


if __name__ == "__main__":
    main()
