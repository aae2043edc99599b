// File names written for Windows found on POSIX systems: '\' as '/', then each part
// of the path taken as the one entry of its folder that differs only in case.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/files/file_names.h"
#include "platform/files/open_for_reading.h"
#include "platform/files/write_whole_file.h"

namespace gravo::platform {
namespace {

namespace fs = std::filesystem;

class FileNames : public ::testing::Test {
protected:
    void SetUp() override {
        root_ = fs::temp_directory_path() / ("gravo-names-" + std::to_string(::getpid()));
        fs::create_directories(root_ / "images" / "Birds");
        touch("images/red.bmp");
        touch("images/Birds/bird.bmp");
        touch("Two.bmp");
        touch("two.bmp");
        touch("as given\\with backslash.bmp");
    }
    void TearDown() override { fs::remove_all(root_); }
    void touch(const std::string& name) { std::ofstream(root_ / name) << "x"; }
    std::string at(const std::string& name) const { return root_.string() + "/" + name; }

    fs::path root_;
};

TEST_F(FileNames, FoundPartByPartOnlyWhereTheNameAsGivenIsMissing) {
    struct Case {
        const char* given;
        const char* read;   // existingFileName
        const char* write;  // fileNameToWrite
    };
    const Case cases[] = {
        {"images/red.bmp", "images/red.bmp", "images/red.bmp"},
        {"images\\red.bmp", "images/red.bmp", "images/red.bmp"},
        {"IMAGES\\RED.BMP", "images/red.bmp", "images/red.bmp"},
        {"Images/birds/BIRD.bmp", "images/Birds/bird.bmp", "images/Birds/bird.bmp"},
        // A name that exists as given is taken as it is, backslash and all.
        {"as given\\with backslash.bmp", "as given\\with backslash.bmp", "as given\\with backslash.bmp"},
        // Two entries differ only in case: no guess.
        {"TWO.BMP", "TWO.BMP", "TWO.BMP"},
        // A new file in a folder found: the folder's name, the file's as given.
        {"IMAGES\\New.bmp", "IMAGES\\New.bmp", "images/New.bmp"},
        // No such folder: the name as given.
        {"nowhere\\new.bmp", "nowhere\\new.bmp", "nowhere\\new.bmp"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(existingFileName(at(c.given)), at(c.read)) << c.given;
        EXPECT_EQ(fileNameToWrite(at(c.given)), at(c.write)) << c.given;
    }
}

TEST_F(FileNames, RelativeNamesStartInTheWorkingFolder) {
    const fs::path before = fs::current_path();
    fs::current_path(root_);
    EXPECT_EQ(existingFileName("IMAGES\\RED.BMP"), "images/red.bmp");
    EXPECT_EQ(fileNameToWrite("Images\\Out.bmp"), "images/Out.bmp");
    fs::current_path(before);
}

TEST_F(FileNames, TheLibrarysReadsAndWritesUseThem) {
    EXPECT_TRUE(openForReading(at("IMAGES\\RED.BMP")));
    const std::uint8_t bytes[] = {'o', 'k'};
    const FileBytesPart parts[] = {bytes};
    ASSERT_TRUE(writeWholeFile(at("images\\BIRDS\\BIRD.BMP"), parts));
    std::ifstream written(root_ / "images" / "Birds" / "bird.bmp");
    std::string content;
    written >> content;
    EXPECT_EQ(content, "ok");
    EXPECT_FALSE(fs::exists(root_ / "images\\BIRDS\\BIRD.BMP"));
}

}  // namespace
}  // namespace gravo::platform
