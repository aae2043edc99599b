// writeimagefile: the rectangle clamped to the window and taken from the page the
// caller names, written as a BMP file (or PNG for a .png name) that other tools
// read; the extension rule for chosen names; a dialog that cannot be shown counts
// as cancelled and writes nothing.
#include <gtest/gtest.h>

#include <filesystem>

#include "graphics.h"
#include "image/image_dialogs.h"
#include "support/picture_files.h"
#include "image/run_tool.h"
#include "image/write_image.h"
#include "platform/picture/picture.h"
#include "support/headless_window.h"
#include "window/window_table.h"

namespace gravo::test {
namespace {

TEST(ChosenNames, GetTheBitmapExtensionByTheRule) {
    const std::pair<std::string, std::string> cases[] = {
        {"a.b", "a.b.BMP"},
        {"x.png", "x.png"},
        {"picture", "picture.BMP"},
        {"picture.jpeg", "picture.jpeg.BMP"},
        {"ab", "ab.BMP"},
        {"shot.bmp", "shot.bmp"},
        {"dir.d/shot.abc", "dir.d/shot.abc"},
        {std::string(255, 'n'), std::string(255, 'n') + ".BMP"},
        {std::string(256, 'n'), std::string(256, 'n')},  // longer than 255: unchanged
    };
    for (const auto& [chosen, expected] : cases) EXPECT_EQ(withBitmapExtension(chosen), expected);
}

TEST(ChosenNames, PngByTheNameInAnyCase) {
    EXPECT_TRUE(namesPngFile("x.png"));
    EXPECT_TRUE(namesPngFile("dir/X.PnG"));
    EXPECT_FALSE(namesPngFile("png"));
    EXPECT_FALSE(namesPngFile("x.png.BMP"));
    EXPECT_FALSE(namesPngFile("xpng"));
}

class WriteImage : public HeadlessWindowTest {
protected:
    WindowOptions options() const override {
        return {.width = 640, .height = 480, .doubleBuffered = true};
    }
    // A picture whose every pixel tells where it is: red = x % 256, green = y % 256,
    // blue = the page number, drawn into the page.
    void drawPositions(int page) {
        WindowData& w = record();
        DrawLock lock(w);
        const auto view = w.page_dc[static_cast<std::size_t>(page)].bitmap().pixels();
        for (int y = 0; y < view.height; ++y)
            for (int x = 0; x < view.width; ++x)
                view.row(y)[x] = static_cast<gdi::Pixel>((x % 256) << 16 | (y % 256) << 8 | page * 40);
    }
    static std::optional<platform::RasterPicture> readBack(const std::string& path) {
        const auto bytes = fileBytes(path);
        const auto picture = platform::loadPicture(bytes);
        if (!picture) return std::nullopt;
        return std::get<platform::RasterPicture>(picture->content);
    }
    static gdi::Pixel at(const platform::RasterPicture& p, int x, int y) {
        return p.pixels.pixels().row(y)[x] & 0xFFFFFF;
    }
    ScratchFolder folder_;
};

TEST_F(WriteImage, ARectangleOfTheActivePageAsAFileOthersRead) {
    drawPositions(0);
    drawPositions(1);
    setactivepage(1);  // visual page 0, active page 1
    const std::string file = folder_.file("f.bmp");
    EXPECT_NE(writeimagefile(file.c_str(), 10, 10, 19, 29, true, nullptr), 0);
    EXPECT_EQ(identify(file), "BMP3 10 20");
    const auto back = readBack(file);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->pixels.size(), (gdi::Size{10, 20}));
    EXPECT_EQ(at(*back, 0, 0), 0x0A0A28u);   // page 1 at (10, 10)
    EXPECT_EQ(at(*back, 9, 19), 0x131D28u);  // page 1 at (19, 29)
    // The file holds exactly what the layout says: 54 bytes and 20 rows of 32.
    EXPECT_EQ(std::filesystem::file_size(file), 54u + 20u * 32u);

    const std::string visual = folder_.file("visual.bmp");
    writeimagefile(visual.c_str(), 10, 10, 19, 29, false, nullptr);
    const auto fromVisual = readBack(visual);
    ASSERT_TRUE(fromVisual);
    EXPECT_EQ(at(*fromVisual, 0, 0), 0x0A0A00u);  // page 0
}

TEST_F(WriteImage, CornersAreClampedToTheWindow) {
    drawPositions(getactivepage());
    const std::string whole = folder_.file("whole.bmp");
    writeimagefile(whole.c_str(), -5, -5, 5000, 5000, true, nullptr);
    EXPECT_EQ(identify(whole), "BMP3 641 481");
    auto back = readBack(whole);
    ASSERT_TRUE(back);
    EXPECT_EQ(at(*back, 0, 0), 0x000028u);
    EXPECT_EQ(at(*back, 639, 479), 0x7FDF28u);  // page 1, the active page
    EXPECT_EQ(at(*back, 640, 480), 0x000000u);  // past the page: black, never read

    // Left 700 is taken as 639: from (639, 0) to the right, 640 pixels wide.
    const std::string left = folder_.file("left.bmp");
    writeimagefile(left.c_str(), 700, 0, 0, 0, true, nullptr);
    EXPECT_EQ(identify(left), "BMP3 640 1");
    back = readBack(left);
    ASSERT_TRUE(back);
    EXPECT_EQ(at(*back, 0, 0), 0x7F0028u);
    EXPECT_EQ(at(*back, 1, 0), 0x000000u);
}

TEST_F(WriteImage, APngNameGivesAPngFile) {
    drawPositions(getactivepage());
    for (const char* name : {"x.png", "Y.PNG"}) {
        const std::string file = folder_.file(name);
        writeimagefile(file.c_str(), 0, 0, 99, 49, true, nullptr);
        EXPECT_EQ(identify(file), "PNG 100 50") << name;
        const auto back = readBack(file);
        ASSERT_TRUE(back);
        EXPECT_EQ(at(*back, 99, 49), 0x633128u);
    }
}

TEST_F(WriteImage, ACallersNameIsUsedUnchanged) {
    const std::string file = folder_.file("picture");
    writeimagefile(file.c_str(), 0, 0, 9, 9, true, nullptr);
    EXPECT_TRUE(std::filesystem::exists(file));
    EXPECT_FALSE(std::filesystem::exists(file + ".BMP"));
}

TEST_F(WriteImage, ADialogThatCannotBeShownIsCancelledAndWritesNothing) {
    // Headless: there is no display to show the dialog on.
    const auto before = std::filesystem::current_path();
    std::filesystem::current_path(folder_.path());
    ::testing::internal::CaptureStderr();
    const int result = writeimagefile(nullptr, 0, 0, 9, 9, true, nullptr);
    const std::string err = ::testing::internal::GetCapturedStderr();
    std::filesystem::current_path(before);
    EXPECT_EQ(result, 0);
    EXPECT_TRUE(std::filesystem::is_empty(folder_.path()));
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
    EXPECT_NE(err.find("no display"), std::string::npos) << err;
}

}  // namespace
}  // namespace gravo::test
