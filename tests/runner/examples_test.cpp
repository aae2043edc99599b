// The examples and the game under gravo-run with their scripts (scripts/): the
// pictures the scripts ask for, held against goldens (tests/golden/runner/).
#include <gtest/gtest.h>

#include "gravo_run.h"
#include "support/golden.h"

namespace gravo::test {
namespace {

namespace fs = std::filesystem;

struct ScriptedProgram {
    const char* name;  // of the script, and of the goldens
    std::string program;
    std::vector<const char*> pictures;  // the script's capture names
};

// The picture of the run named ...-<capture>.png.
std::optional<Picture> pictureNamed(const fs::path& folder, const std::string& capture) {
    for (const auto& file : filesIn(folder))
        if (file.ends_with("-" + capture + ".png")) return readPng((folder / file).string());
    return std::nullopt;
}

void expectScriptedPictures(const ScriptedProgram& p) {
    SCOPED_TRACE(p.name);
    const fs::path dir = testFolder();
    const auto run = runTool({"--input", scriptPath(std::string(p.name) + ".txt"), "--capture",
                              (dir / "pics").string(), "--summary", (dir / "summary.json").string(),
                              "--", p.program},
                             dir);
    EXPECT_EQ(run.status, 0) << run.errors;
    // The script ended the program itself (Escape, a key), not the run.
    EXPECT_EQ(readSummaryFile(dir / "summary.json")["ended"], "\"exit\"");
    for (const char* capture : p.pictures) {
        const auto picture = pictureNamed(dir / "pics", capture);
        ASSERT_TRUE(picture) << capture;
        expectPicture(std::string("runner/") + p.name + "_" + capture, *picture);
    }
}

TEST(ScriptedGame, ABombsBlastThrowsTheCartBackToTheCorner) {
    expectScriptedPictures({"game", VANDRELOK, {"blast", "reset"}});
}

#if defined(RUNNER_WITH_EXAMPLES)
std::string example(const char* name) {
    return std::string(EXAMPLES_DIR) + "/" + name;
}

TEST(ScriptedExamples, LeaveThePicturesTheirScriptsAskFor) {
    const ScriptedProgram programs[] = {
        {"sketch", example("sketch"), {"drawn"}},
        {"clicks", example("clicks"), {"dots"}},
        {"three_in_a_row", example("three_in_a_row"), {"won"}},
        {"bar_chart", example("bar_chart"), {"third", "fifth"}},
        {"bouncing_ball", example("bouncing_ball"), {"flight"}},
    };
    for (const auto& p : programs) expectScriptedPictures(p);
}
#endif

}  // namespace
}  // namespace gravo::test
