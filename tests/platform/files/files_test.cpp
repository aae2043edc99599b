// The platform's file services beyond what the image tests see: a write through a
// symbolic link replaces the file it names and keeps the link; what a file to read
// may be.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/files/open_for_reading.h"
#include "platform/files/write_whole_file.h"

namespace gravo::platform {
namespace {

namespace fs = std::filesystem;

class Files : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "gravo-files-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        folder_ = pattern;
    }
    void TearDown() override { fs::remove_all(folder_); }
    std::string file(const std::string& name) const { return (folder_ / name).string(); }
    static std::string contents(const std::string& path) {
        std::ostringstream out;
        out << std::ifstream(path, std::ios::binary).rdbuf();
        return out.str();
    }
    fs::path folder_;
};

FileWriteResult write(const std::string& path, const std::string& first,
                      const std::string& second) {
    const auto bytes = [](const std::string& s) {
        return FileBytesPart(reinterpret_cast<const std::uint8_t*>(s.data()), s.size());
    };
    const std::array<FileBytesPart, 2> parts{bytes(first), bytes(second)};
    return writeWholeFile(path, parts);
}

TEST_F(Files, AWriteThroughALinkReplacesTheFileItNames) {
    std::ofstream(file("target")) << "old";
    fs::create_symlink("target", file("link"));
    const FileWriteResult result = write(file("link"), "new ", "bytes");
    ASSERT_TRUE(result) << result.failure;
    EXPECT_TRUE(fs::is_symlink(file("link")));
    EXPECT_EQ(contents(file("target")), "new bytes");
    EXPECT_EQ(std::distance(fs::directory_iterator(folder_), {}), 2);  // nothing left beside them
}

TEST_F(Files, ANewFileInAMissingFolderIsRefused) {
    const FileWriteResult result = write(file("no/such/file"), "a", "b");
    EXPECT_FALSE(result);
    EXPECT_EQ(result.failure, "No such file or directory");
}

TEST_F(Files, OnlyRegularFilesAreOpenedForReading) {
    std::ofstream(file("picture")) << "12345";
    const auto opened = openForReading(file("picture"));
    ASSERT_TRUE(opened);
    EXPECT_EQ(opened->size, 5u);
    EXPECT_EQ(std::fgetc(opened->stream.get()), '1');
    // A FIFO with no writer: refused at once (an ordinary open would wait for one).
    ASSERT_EQ(::mkfifo(file("fifo").c_str(), 0600), 0);
    for (const std::string& refused :
         {file("fifo"), folder_.string(), std::string("/dev/null"), file("missing")}) {
        EXPECT_FALSE(openForReading(refused)) << refused;
    }
}

}  // namespace
}  // namespace gravo::platform
