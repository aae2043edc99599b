// Reading gravo-run's command line.
#include "options.h"

#include <charconv>

namespace gravo::runner {

namespace {

// Accepts a text only if the whole of it is one number that fits Int. from_chars skips no spaces
// and takes no plus sign; "12ms" stops at the m and is refused, as are an empty text and an
// overflow. For an unsigned Int a minus sign is refused too.
template <typename Int>
std::optional<Int> numberOf(const std::string& text) {
    Int value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// Options and picture names may come in any order, since names are gathered in a list and counted
// at the end. Reading starts at 2, after the runner's own name and the word compare.
Command parseCompare(const std::vector<std::string>& a) {
    CompareOptions c;
    std::vector<std::string> files;
    for (std::size_t i = 2; i < a.size(); ++i) {
        if (a[i] == "--tolerance" || a[i] == "--diff") {
            if (i + 1 == a.size()) return Usage{a[i] + " needs a value"};
            // The index moves on to the value here, so the option's name is at i - 1 from now on.
            // The value is taken whatever it looks like, even if it begins with two dashes.
            const std::string& value = a[++i];
            if (a[i - 1] == "--diff") {
                c.diffPath = value;
                continue;
            }
            const auto n = numberOf<int>(value);
            // Channels are 8 bits wide, so 255 is the largest possible difference and a tolerance
            // of 255 lets every pixel pass.
            if (!n || *n < 0 || *n > 255) return Usage{"--tolerance takes 0 to 255, not " + value};
            c.tolerance = *n;
        } else if (a[i].starts_with("--")) {
            return Usage{"compare does not know " + a[i]};
        } else {
            files.push_back(a[i]);
        }
    }
    if (files.size() != 2) return Usage{"compare takes two pictures: compare A.png B.png"};
    // The order matters for the difference picture, which is drawn over a dimmed copy of the
    // first.
    c.first = files[0];
    c.second = files[1];
    return c;
}

}  // namespace

// The defaults in this text repeat the initialisers in RunOptions and the 60 and 10000 must be
// changed in both places.
const char* usageText() {
    return "usage: gravo-run [options] -- PROGRAM [ARGS...]\n"
           "       gravo-run compare A.png B.png [--tolerance N] [--diff OUT.png]\n"
           "\n"
           "Runs PROGRAM without a display (its windows are headless), plays a script of\n"
           "input into it and keeps pictures of its windows.\n"
           "  --input FILE       the script: one event a line (key, keydown, keyup, type,\n"
           "                     click, dblclick, press, release, move, wheel, wait MS,\n"
           "                     wait input, capture [NAME], close)\n"
           "  --keys \"K1 K2..\"   key presses, after the script\n"
           "  --capture DIR      PNG pictures NNNN-<program ms>-<reason>.png in DIR\n"
           "  --capture-on LIST  input,swap,every=MS,exit (default input,exit)\n"
           "  --gif FILE         the pictures also as one animated GIF\n"
           "  --summary FILE     a JSON summary of the run\n"
           "  --real-time        the wall clock, not program time that jumps\n"
           "  --idle MS          end a program that only polls after MS of program time\n"
           "                     without input, once the script is used up (10000)\n"
           "  --timeout S        end the program after S seconds of wall time (60)\n"
           "Exit status: the program's; 124 on timeout; 128 + N when signal N ended it;\n"
           "2 when gravo-run could not start it.\n";
}

// Reads from the left until the program's name; everything from there on belongs to the program,
// even words that look like options here. The word compare counts only as the first argument, so a
// program of that name can be run after "--". When an option is repeated, the last value stays.
Command parseCommandLine(const std::vector<std::string>& a) {
    if (a.size() >= 2 && a[1] == "compare") return parseCompare(a);
    RunOptions r;
    for (std::size_t i = 1; i < a.size(); ++i) {
        const std::string& option = a[i];
        if (option == "--") {
            // The + 1 leaves out the "--" itself: for gravo-run -- app -h, i is 1 and the program
            // becomes app -h. With nothing after it the list stays empty and the check after the
            // loop reports it.
            r.program.assign(a.begin() + static_cast<std::ptrdiff_t>(i) + 1, a.end());
            break;
        }
        // A Usage without a problem makes main print the help to stdout and return 0.
        if (option == "--help" || option == "-h") return Usage{};
        if (option == "--real-time") {
            r.realTime = true;
            continue;
        }
        // An option with a value must be named both here and in the assignments below: missing
        // here it is reported as unknown, missing there its value is dropped without a word.
        const bool takesValue = option == "--input" || option == "--keys" || option == "--capture" ||
                                option == "--capture-on" || option == "--gif" ||
                                option == "--summary" || option == "--idle" ||
                                option == "--timeout";
        if (!takesValue) {
            if (!option.starts_with("-")) {  // the program without "--"
                r.program.assign(a.begin() + static_cast<std::ptrdiff_t>(i), a.end());
                break;
            }
            return Usage{"unknown option " + option};
        }
        if (i + 1 == a.size()) return Usage{option + " needs a value"};
        const std::string& value = a[++i];
        if (option == "--input") r.inputPath = value;
        if (option == "--keys") r.keys = value;
        if (option == "--capture") r.captureDir = value;
        if (option == "--capture-on") r.captureOn = value;
        if (option == "--gif") r.gifPath = value;
        if (option == "--summary") r.summaryPath = value;
        if (option == "--idle") {
            const auto ms = numberOf<std::uint32_t>(value);
            // Zero is accepted here, unlike for the timeout; the upper limit is that of 32 bits.
            if (!ms) return Usage{"--idle takes milliseconds, not " + value};
            r.idleMs = *ms;
        }
        if (option == "--timeout") {
            const auto s = numberOf<std::uint32_t>(value);
            if (!s || *s == 0 || *s > 24 * 3600)
                return Usage{"--timeout takes seconds (1 to 86400), not " + value};
            r.timeoutSeconds = *s;
        }
    }
    if (r.program.empty()) return Usage{"no program to run"};
    return r;
}

}  // namespace gravo::runner
