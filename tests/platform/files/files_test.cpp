// The platform's file services on every system: a write replaces the old file
// whole and leaves nothing beside it, refuses a folder (and on Windows a read-only
// file) in the way, writes a device in place, and follows a symbolic link to the
// file it names; only regular files are opened for reading.
#include <gtest/gtest.h>
#ifndef _WIN32
#include <sys/stat.h>
#endif

#include <array>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "platform/files/open_for_reading.h"
#include "platform/files/write_whole_file.h"

namespace gravo::platform {
namespace {

namespace fs = std::filesystem;

#ifdef _WIN32
constexpr const char* kNullDevice = "NUL";
#else
constexpr const char* kNullDevice = "/dev/null";
#endif

class Files : public ::testing::Test {
protected:
    void SetUp() override {
        folder_ =
            fs::temp_directory_path() / ("gravo-files-" + std::to_string(std::random_device{}()));
        ASSERT_TRUE(fs::create_directory(folder_));
    }
    void TearDown() override {
        for (const auto& entry : fs::recursive_directory_iterator(folder_))
            fs::permissions(entry.path(), fs::perms::owner_all, fs::perm_options::add);
        fs::remove_all(folder_);
    }
    std::string file(const std::string& name) const { return (folder_ / name).string(); }
    static std::string contents(const std::string& path) {
        std::ostringstream out;
        out << std::ifstream(path, std::ios::binary).rdbuf();
        return out.str();
    }
    long entries() const { return std::distance(fs::directory_iterator(folder_), {}); }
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

TEST_F(Files, AWriteReplacesTheOldFileWhole) {
    std::ofstream(file("picture"), std::ios::binary) << std::string(1000, 'o');
    const FileWriteResult result = write(file("picture"), "new ", "bytes");
    ASSERT_TRUE(result) << result.failure;
    EXPECT_EQ(contents(file("picture")), "new bytes");
    EXPECT_EQ(entries(), 1);  // nothing left beside it
}

TEST_F(Files, WhatCannotBeReplacedStaysAsItWas) {
    fs::create_directory(file("folder"));
    EXPECT_FALSE(write(file("folder"), "a", "b"));
    EXPECT_TRUE(fs::is_directory(file("folder")));
    const FileWriteResult missing = write(file("no/such/file"), "a", "b");
    EXPECT_FALSE(missing);
    EXPECT_FALSE(missing.failure.empty());
#ifdef _WIN32
    // The read-only attribute refuses the replacement (POSIX: the image tests).
    std::ofstream(file("kept"), std::ios::binary) << "old";
    fs::permissions(file("kept"),
                    fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove);
    EXPECT_FALSE(write(file("kept"), "new", ""));
    EXPECT_EQ(contents(file("kept")), "old");
    EXPECT_EQ(entries(), 2);
#else
    EXPECT_EQ(entries(), 1);
#endif
}

TEST_F(Files, ADeviceIsWrittenInPlace) {
    const FileWriteResult result = write(kNullDevice, "into ", "nothing");
    EXPECT_TRUE(result) << result.failure;
#ifndef _WIN32
    EXPECT_TRUE(fs::is_character_file(kNullDevice));
#endif
}

#ifndef _WIN32
TEST_F(Files, AWriteThroughALinkReplacesTheFileItNames) {
    std::ofstream(file("target")) << "old";
    fs::create_symlink("target", file("link"));
    const FileWriteResult result = write(file("link"), "new ", "bytes");
    ASSERT_TRUE(result) << result.failure;
    EXPECT_TRUE(fs::is_symlink(file("link")));
    EXPECT_EQ(contents(file("target")), "new bytes");
    EXPECT_EQ(entries(), 2);
}
#endif

TEST_F(Files, OnlyRegularFilesAreOpenedForReading) {
    std::ofstream(file("picture"), std::ios::binary) << "12345";
    const auto opened = openForReading(file("picture"));
    ASSERT_TRUE(opened);
    EXPECT_EQ(opened->size, 5u);
    EXPECT_EQ(std::fgetc(opened->stream.get()), '1');
    std::vector<std::string> refused = {folder_.string(), kNullDevice, file("missing")};
#ifndef _WIN32
    // A FIFO with no writer: refused at once (an ordinary open would wait for one).
    ASSERT_EQ(::mkfifo(file("fifo").c_str(), 0600), 0);
    refused.push_back(file("fifo"));
#endif
    for (const std::string& path : refused) EXPECT_FALSE(openForReading(path)) << path;
}

}  // namespace
}  // namespace gravo::platform
