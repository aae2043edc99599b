// The DIB tests' helpers.
#include "dib_fixture.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <cstdlib>
#include <fstream>
#include <iterator>

#include "platform/memory/movable_block.h"
#include "platform/screen_context.h"

namespace gravo::test {

gdi::Bitmap gradient(int width, int height) {
    auto bitmap = gdi::Bitmap::create(width, height);
    EXPECT_TRUE(bitmap);
    const auto pixels = bitmap->pixels();
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // Multiplication binds tighter than & and each product is cut to eight bits before its
            // shift, so no color spills into the next. At (2,3): red 74, green 159, blue 5, which
            // is 0x4A9F05.
            pixels.row(y)[x] = static_cast<gdi::Pixel>((37 * x & 255) << 16 | (53 * y & 255) << 8 |
                                                       ((x + y) & 255));
        }
    }
    return *bitmap;
}

image::UniqueBitmap bitmapHandle(const gdi::Bitmap& bitmap) {
    return image::makeBitmapHandle(bitmap);
}

// Copies the block under a lock of its own, so the result stays valid after the unlock. A failed
// lock is recorded as a test failure and gives no bytes. The block is expected to be unlocked
// afterwards.
Bytes blockBytes(gravo_dib dib) {
    const char* bytes = lockdib(dib);
    EXPECT_NE(bytes, nullptr);
    if (!bytes) return {};
    Bytes copy(bytes, bytes + dib->block.size());
    unlockdib(dib);
    EXPECT_FALSE(dib->block.locked());
    return copy;
}

gravo_dib_header headerOf(gravo_dib dib) {
    const Bytes bytes = blockBytes(dib);
    gravo_dib_header header{};
    // Copied out instead of read through a cast pointer, which would need the bytes to be aligned
    // for the struct. A block shorter than 40 bytes gives a header of zeros.
    if (bytes.size() >= sizeof header) std::memcpy(&header, bytes.data(), sizeof header);
    return header;
}

Bytes readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    // Stream buffer iterators take each byte as it is, with no skipping of white space. A file
    // that can't be opened gives an empty vector.
    return Bytes(std::istreambuf_iterator<char>(in), {});
}

void writeFile(const std::filesystem::path& path, const Bytes& bytes) {
    // Opening empties an existing file, and the destructor closes it, so the bytes are there for
    // whoever reads the file after the call.
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

UniqueDib readDib(const Bytes& file) {
    Bytes copy = file;
    copy.push_back(0);  // fmemopen wants a buffer of at least one byte
    // The stream reads straight from copy, which therefore has to live until fclose. An empty file
    // is opened with the one spare byte, and that byte is consumed before ReadDIBFile sees the
    // stream.
    std::FILE* stream = fmemopen(copy.data(), file.size() == 0 ? 1 : file.size(), "rb");
    EXPECT_NE(stream, nullptr);
    if (file.empty()) std::fgetc(stream);  // nothing to read
    UniqueDib dib(ReadDIBFile(stream));
    std::fclose(stream);
    // No DIB is a valid outcome, since many tests expect a refusal. Only a DIB that was made must
    // be unlocked.
    if (dib) {
        EXPECT_FALSE(dib->block.locked());
    }
    return dib;
}

// Writes the fields in file order, lowest byte first, without checking them against each other, so
// contradictory files can be built too.
Bytes BmpFile::bytes() const {
    Bytes out;
    const auto put = [&out](std::uint32_t v, int n) {
        for (int i = 0; i < n; ++i) out.push_back(static_cast<std::uint8_t>(v >> 8 * i));
    };
    const std::uint32_t off =
        offBits ? offBits : 14 + headerSize + static_cast<std::uint32_t>(table.size());
    put(type, 2);
    put(static_cast<std::uint32_t>(14 + headerSize + table.size() + rows.size()), 4);
    put(0, 4);
    put(off, 4);
    const std::size_t headerStart = out.size();
    put(headerSize, 4);
    put(static_cast<std::uint32_t>(width), 4);
    // The cast keeps the bit pattern of a negative height: -2 is written as FE FF FF FF.
    put(static_cast<std::uint32_t>(height), 4);
    put(1, 2);
    put(bitCount, 2);
    put(compression, 4);
    put(sizeImage, 4);
    put(0, 4);
    put(0, 4);
    put(clrUsed, 4);
    put(0, 4);
    out.resize(headerStart + headerSize, 0);  // a shorter header is cut, a longer one padded
    out.insert(out.end(), table.begin(), table.end());
    // The gap up to a larger offset is filled with zeros. The max keeps an offset that is too
    // small from cutting off the header or table.
    out.resize(std::max<std::size_t>(out.size(), off), 0);
    out.insert(out.end(), rows.begin(), rows.end());
    return out;
}

TempFolder::TempFolder() {
    // mkdtemp replaces the six X in place with characters that make the name unique and creates
    // the folder, so pattern holds the real name afterwards.
    std::string pattern = (std::filesystem::temp_directory_path() / "gravo-dib-XXXXXX").string();
    EXPECT_NE(mkdtemp(pattern.data()), nullptr);
    folder_ = pattern;
}

TempFolder::~TempFolder() {
    // With an error code remove_all reports a failure instead of throwing, which a destructor must
    // not do.
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
}

// The faults and the screen context outlive a test object, so they are reset here. This runs even
// when an ASSERT ended the test early.
void DibTest::TearDown() {
    platform::injectMovableMemoryFaults({});
    platform::setScreenContextAvailable(true);
}

}  // namespace gravo::test

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

// Declared outside the namespace, because inside it the name would mean a different variable.
extern char** environ;

namespace gravo::test {

ToolRun runTool(const std::vector<std::string>& argv) {
    ToolRun run;
    int fds[2];
    if (::pipe(fds) != 0) return run;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The child writes its standard output into the pipe and closes the reading end, which only
    // the parent uses.
    posix_spawn_file_actions_adddup2(&actions, fds[1], 1);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    std::vector<char*> args;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    pid_t pid = -1;
    const int spawned = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(fds[1]);
    if (spawned == 0) {
        char buffer[4096];
        ssize_t n;
        // Everything is read before waiting: a child that fills the pipe would block, and waiting
        // first would then never end. The reading stops only once no writing end is open, which is
        // why the parent has closed its own.
        while ((n = ::read(fds[0], buffer, sizeof buffer)) > 0) {
            run.output.append(buffer, static_cast<std::size_t>(n));
        }
        int status = 0;
        // A program ended by a signal keeps started false and the exit status -1.
        if (::waitpid(pid, &status, 0) == pid && WIFEXITED(status)) {
            run.started = true;
            run.exitStatus = WEXITSTATUS(status);
        }
    }
    ::close(fds[0]);
    return run;
}

}  // namespace gravo::test
