// readimagefile: a picture stretched to exactly the rectangle between the corners,
// in the page's logical coordinates; nothing drawn for a missing file or a dialog
// that cannot be shown, with graphresult and a line on standard error saying why; a
// page that is not shown keeps it to itself until shown; a file too large to hold is
// the one failure with a message box; names written for Windows find their files.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include "graphics.h"
#include "support/picture_files.h"
#include "support/headless_window.h"

namespace gravo::test {
namespace {

// A 24-bit BMP file: the left half red, the right half blue.
std::vector<std::uint8_t> halvesBmp(int width, int height) {
    const int rowBytes = (width * 3 + 3) / 4 * 4;
    std::vector<std::uint8_t> file(54 + static_cast<std::size_t>(rowBytes) * height, 0);
    auto put = [&](std::size_t at, std::uint32_t v) {
        for (int i = 0; i < 4; ++i) file[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
    };
    file[0] = 'B', file[1] = 'M';
    put(2, static_cast<std::uint32_t>(file.size()));
    put(10, 54);
    put(14, 40);
    put(18, static_cast<std::uint32_t>(width));
    put(22, static_cast<std::uint32_t>(height));
    file[26] = 1, file[28] = 24;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            std::uint8_t* p = &file[54 + static_cast<std::size_t>(y) * rowBytes + 3 * x];
            if (x < width / 2) p[2] = 255; else p[0] = 255;
        }
    return file;
}

class ReadImage : public HeadlessWindowTest {
protected:
    WindowOptions options() const override { return {.width = 320, .height = 240}; }
    void SetUp() override {
        HeadlessWindowTest::SetUp();
        picture_ = folder_.file("halves.bmp");
        writeBytes(picture_, halvesBmp(100, 50));
    }
    ScratchFolder folder_;
    std::string picture_;
};

TEST_F(ReadImage, StretchedToExactlyTheRectangle) {
    readimagefile(picture_.c_str(), 0, 0, 199, 199);
    EXPECT_EQ(litArea(handle()), (gdi::Rect{0, 0, 200, 200}));
    EXPECT_EQ(screenPixel(0, 0), gdi::rgb(255, 0, 0));
    EXPECT_EQ(screenPixel(95, 199), gdi::rgb(255, 0, 0));
    EXPECT_EQ(screenPixel(105, 0), gdi::rgb(0, 0, 255));
    EXPECT_EQ(screenPixel(199, 199), gdi::rgb(0, 0, 255));
}

TEST_F(ReadImage, CornersInAnyOrderAndTheViewportsCoordinates) {
    // x = left, width = |right - left| + 1: from (150, 20) to the right.
    readimagefile(picture_.c_str(), 150, 20, 51, 69);
    EXPECT_EQ(litArea(handle()), (gdi::Rect{150, 20, 250, 70}));
    cleardevice();
    setviewport(30, 40, 300, 200, 1);
    readimagefile(picture_.c_str(), 0, 0, 99, 49);
    EXPECT_EQ(litArea(handle()), (gdi::Rect{30, 40, 130, 90}));
}

TEST_F(ReadImage, MissingFilesAndCancelledDialogsDrawNothing) {
    // No box, nothing drawn; graphresult says why and a line names the file.
    const std::string missing = folder_.file("missing.bmp");
    const std::string notPicture = folder_.file("notes.bmp");
    writeBytes(notPicture, {'h', 'e', 'l', 'l', 'o'});
    struct Case {
        std::string name;
        int code;
        const char* why;
    };
    const Case cases[] = {
        {missing, grFileNotFound, "cannot be opened"},
        {folder_.path().string(), grFileNotFound, "cannot be opened"},  // a folder
        {notPicture, grIOerror, "holds no picture"},
    };
    for (const Case& c : cases) {
        ::testing::internal::CaptureStderr();
        readimagefile(c.name.c_str(), 0, 0, 99, 99);
        const std::string err = ::testing::internal::GetCapturedStderr();
        EXPECT_EQ(err.rfind("readimagefile: " + c.name + " ", 0), 0u) << err;
        EXPECT_NE(err.find(c.why), std::string::npos) << err;
        EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
        EXPECT_EQ(graphresult(), c.code) << c.name;
    }
    EXPECT_EQ(litArea(handle()), std::nullopt);

    // Headless, the open dialog cannot be shown: one line says so.
    ::testing::internal::CaptureStderr();
    readimagefile(nullptr, 0, 0, 99, 99);
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
    EXPECT_EQ(litArea(handle()), std::nullopt);
}

TEST_F(ReadImage, RowsThatDoNotDecodeDrawNothingAndSaySo) {
    // A PNG file cut in its image data: its header reads, its rows do not, whether
    // they are decoded onto the page (at the picture's size) or before (stretched).
    auto bytes = fileBytes(pictureFile("png_rgb.png"));
    bytes.resize(120);
    const std::string cut = folder_.file("cut.png");
    writeBytes(cut, bytes);
    for (const int right : {15, 99}) {
        ::testing::internal::CaptureStderr();
        readimagefile(cut.c_str(), 0, 0, right, 11);
        const std::string err = ::testing::internal::GetCapturedStderr();
        EXPECT_EQ(err, "readimagefile: " + cut + " holds no picture this library reads\n");
        EXPECT_EQ(graphresult(), grIOerror);
    }
    EXPECT_EQ(litArea(handle()), std::nullopt);
}

TEST_F(ReadImage, AFileTooLargeToHoldSaysSo) {
    // Sparse: 300 MiB of nothing on disk.
    const std::string big = folder_.file("big.bmp");
    const int fd = ::open(big.c_str(), O_CREAT | O_WRONLY, 0600);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::ftruncate(fd, off_t{300} << 20), 0);
    ::close(fd);
    ::testing::internal::CaptureStderr();
    readimagefile(big.c_str(), 0, 0, 99, 99);
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "Error: Insufficient memory to read image\n");
    EXPECT_EQ(litArea(handle()), std::nullopt);
}

TEST_F(ReadImage, NamesWrittenForWindowsFindTheirFiles) {
    // Separators written as '\\' and letters in another case, as programs written
    // for Windows name their pictures.
    std::filesystem::create_directories(folder_.path() / "images");
    writeBytes(folder_.file("images/red.bmp"), halvesBmp(100, 50));
    const std::string windowsName = folder_.path().string() + "/IMAGES\\Red.BMP";
    readimagefile(windowsName.c_str(), 0, 0, 99, 49);
    EXPECT_EQ(graphresult(), grOk);
    EXPECT_EQ(litArea(handle()), (gdi::Rect{0, 0, 100, 50}));
    EXPECT_EQ(screenPixel(0, 0), gdi::rgb(255, 0, 0));
}

class ReadImageHiddenPage : public ReadImage {
protected:
    WindowOptions options() const override {
        return {.width = 320, .height = 240, .doubleBuffered = true};
    }
};

TEST_F(ReadImageHiddenPage, ShowsOnlyOnceThePageIsShown) {
    setactivepage(1);
    readimagefile(picture_.c_str(), 0, 0, 99, 49);
    EXPECT_EQ(litArea(handle()), std::nullopt);
    EXPECT_EQ(pagePixel(0, 0, 1), gdi::rgb(255, 0, 0));
    setvisualpage(1);
    EXPECT_EQ(litArea(handle()), (gdi::Rect{0, 0, 100, 50}));
}

}  // namespace
}  // namespace gravo::test
