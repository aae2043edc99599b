// gravo-run compare: the count of differing pixels, the picture of where, and the
// exit status a grader's script tests.
#include <fstream>

#include <gtest/gtest.h>

#include "gravo_run.h"
#include "support/golden.h"

namespace gravo::test {
namespace {

namespace fs = std::filesystem;

gdi::Bitmap grey(int width, int height) {
    auto b = gdi::Bitmap::create(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) b->pixels().row(y)[x] = 0x808080;
    return *b;
}

TEST(GravoRunCompare, CountsThePixelsThatDifferByMoreThanTheTolerance) {
    const fs::path dir = testFolder();
    const gdi::Bitmap a = grey(20, 10);
    gdi::Bitmap b = grey(20, 10);
    b.pixels().row(2)[3] = 0x808083;  // blue off by 3
    b.pixels().row(9)[19] = 0x008080;  // red off by 128
    b.pixels().row(0)[0] = 0x818080;   // red off by 1
    ASSERT_TRUE(writePng((dir / "a.png").string(), a.pixels()));
    ASSERT_TRUE(writePng((dir / "a2.png").string(), a.pixels()));
    ASSERT_TRUE(writePng((dir / "b.png").string(), b.pixels()));
    const std::string A = (dir / "a.png").string(), B = (dir / "b.png").string();

    auto same = runTool({"compare", A, (dir / "a2.png").string()}, dir);
    EXPECT_EQ(same.status, 0);
    EXPECT_EQ(same.output, "0\n");

    auto differ = runTool({"compare", A, B, "--diff", (dir / "where.png").string()}, dir);
    EXPECT_EQ(differ.status, 1);
    EXPECT_EQ(differ.output, "3\n");
    const auto where = readPng((dir / "where.png").string());
    ASSERT_TRUE(where);
    EXPECT_EQ(where->pixels().row(2)[3], 0xFF0000u);
    EXPECT_EQ(where->pixels().row(9)[19], 0xFF0000u);
    EXPECT_EQ(where->pixels().row(5)[5], 0x202020u);  // a dimmed copy elsewhere

    struct Case {
        const char* tolerance;
        const char* count;
        int status;
    };
    for (const Case c : {Case{"1", "2\n", 1}, Case{"3", "1\n", 1}, Case{"128", "0\n", 0}}) {
        auto r = runTool({"compare", A, B, "--tolerance", c.tolerance}, dir);
        EXPECT_EQ(r.status, c.status) << c.tolerance;
        EXPECT_EQ(r.output, c.count) << c.tolerance;
    }
}

TEST(GravoRunCompare, PicturesThatCannotBeComparedAreAnError) {
    const fs::path dir = testFolder();
    ASSERT_TRUE(writePng((dir / "a.png").string(), grey(20, 10).pixels()));
    ASSERT_TRUE(writePng((dir / "small.png").string(), grey(10, 10).pixels()));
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
