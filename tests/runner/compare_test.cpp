// gravo-run compare: the count of differing pixels, the picture of where, and the
// exit status a grader's script tests.
#include <fstream>

#include <gtest/gtest.h>

#include "gravo_run.h"
#include "support/golden.h"

namespace gravo::test {
namespace {

namespace fs = std::filesystem;

// Runs the compare command on small PNG files written to a test folder and checks its exit status,
// its printed count and its difference picture. The inputs start as uniform grey, so only pixels
// changed through at() can differ. Status 0 stands for no counted difference, 1 for some, and 2
// for a comparison that could not be made.
Picture grey(int width, int height) {
    return {width, height, std::vector<gdi::Pixel>(static_cast<std::size_t>(width) * height, 0x808080)};
}

// Rows are stored one after another from the top: in a picture 20 wide, (3, 2) is element 2 * 20 +
// 3 = 43. The reference lets a test assign the pixel in place.
gdi::Pixel& at(Picture& p, int x, int y) {
    return p.pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(p.width) +
                    static_cast<std::size_t>(x)];
}

TEST(GravoRunCompare, CountsThePixelsThatDifferByMoreThanTheTolerance) {
    const fs::path dir = testFolder();
    const Picture a = grey(20, 10);
    Picture b = grey(20, 10);
    at(b, 3, 2) = 0x808083;   // blue off by 3
    at(b, 19, 9) = 0x008080;  // red off by 128
    at(b, 0, 0) = 0x818080;   // red off by 1
    ASSERT_TRUE(writePng((dir / "a.png").string(), a));
    ASSERT_TRUE(writePng((dir / "a2.png").string(), a));
    ASSERT_TRUE(writePng((dir / "b.png").string(), b));
    const std::string A = (dir / "a.png").string(), B = (dir / "b.png").string();

    auto same = runTool({"compare", A, (dir / "a2.png").string()}, dir);
    EXPECT_EQ(same.status, 0);
    EXPECT_EQ(same.output, "0\n");

    // Without a tolerance even the pixel that is off by 1 counts, so all three changes are
    // reported.
    auto differ = runTool({"compare", A, B, "--diff", (dir / "where.png").string()}, dir);
    EXPECT_EQ(differ.status, 1);
    EXPECT_EQ(differ.output, "3\n");
    const auto where = readPng((dir / "where.png").string());
    ASSERT_TRUE(where);
    EXPECT_EQ(where->at(3, 2), 0xFF0000u);
    EXPECT_EQ(where->at(19, 9), 0xFF0000u);
    EXPECT_EQ(where->at(5, 5), 0x202020u);  // a dimmed copy elsewhere

    struct Case {
        const char* tolerance;
        const char* count;
        int status;
    };
    // The differences are 3, 128 and 1. Tolerance 1 leaves two of them, 3 leaves only the 128, and
    // 128 leaves none, which also turns the status to 0: a difference equal to the tolerance is
    // not counted.
    for (const Case c : {Case{"1", "2\n", 1}, Case{"3", "1\n", 1}, Case{"128", "0\n", 0}}) {
        auto r = runTool({"compare", A, B, "--tolerance", c.tolerance}, dir);
        EXPECT_EQ(r.status, c.status) << c.tolerance;
        EXPECT_EQ(r.output, c.count) << c.tolerance;
    }
}

TEST(GravoRunCompare, PicturesThatCannotBeComparedAreAnError) {
    const fs::path dir = testFolder();
    ASSERT_TRUE(writePng((dir / "a.png").string(), grey(20, 10)));
    ASSERT_TRUE(writePng((dir / "small.png").string(), grey(10, 10)));
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // tool reads it.
    std::ofstream(dir / "text.png") << "not a picture";
    const std::string A = (dir / "a.png").string();
    auto sizes = runTool({"compare", A, (dir / "small.png").string()}, dir);
    EXPECT_EQ(sizes.status, 2);
    EXPECT_NE(sizes.errors.find("sizes differ"), std::string::npos) << sizes.errors;
    EXPECT_EQ(runTool({"compare", A, (dir / "missing.png").string()}, dir).status, 2);
    EXPECT_EQ(runTool({"compare", A, (dir / "text.png").string()}, dir).status, 2);
    EXPECT_EQ(runTool({"compare", A}, dir).status, 2);
}

}  // namespace
}  // namespace gravo::test
