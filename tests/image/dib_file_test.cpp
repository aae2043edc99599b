// Packed DIBs of device bitmaps and their bitmap files: BitmapToDIB, SaveDIB and its
// codes, ReadDIBFile on well-formed and hostile files, LoadDIB, and files checked by
// readers that are not ours (Python's standard library, ImageMagick).
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <functional>
#include <future>
#include <thread>

#include "dib_fixture.h"
#include "image/dib_layout.h"
#include "image/dib_objects.h"
#include "platform/cursor.h"
#include "platform/memory/movable_block.h"
#include "platform/screen_context.h"

namespace gravo::test {
namespace {

// Reads four bytes lowest first, as bitmap files store them: 54, 0, 0, 0 gives 54. The top byte is
// widened to unsigned before its shift, since a byte of 128 or more moved up 24 places would not
// fit a signed int. The caller must leave at least four bytes from at.
std::uint32_t u32At(const Bytes& b, std::size_t at) {
    return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | std::uint32_t{b[at + 3]} << 24;
}

using DibFileTest = DibTest;

// A row of 640 pixels takes 640 * 3 = 1920 bytes, already a multiple of 4, so no padding enters
// the sums here. The 54 bytes are a 14-byte file header and the 40-byte DIB header.
TEST_F(DibFileTest, PageOf32BitsGivesA24BitDibWhoseFileIs54BytesLongerThanItsRows) {
    const gdi::Bitmap page = gradient(640, 480);
    UniqueDib dib(image::bitmapToDib(page, nullptr));
    ASSERT_TRUE(dib);
    EXPECT_FALSE(dib->block.locked());
    const gravo_dib_header h = headerOf(dib.get());
    EXPECT_EQ(h.biSize, 40u);
    EXPECT_EQ(h.biWidth, 640);
    EXPECT_EQ(h.biHeight, 480);
    EXPECT_EQ(h.biPlanes, 1);
    EXPECT_EQ(h.biBitCount, 24);
    EXPECT_EQ(h.biCompression, 0u);
    EXPECT_EQ(h.biSizeImage, 1920u * 480);
    EXPECT_EQ(h.biClrUsed, 0u);
    EXPECT_EQ(dib->block.size(), 40u + 1920 * 480);

    // The bottom row comes first, blue, green, red.
    const Bytes block = blockBytes(dib.get());
    // Row 479 is the last one on screen but the first in the block. By gradient's formula its
    // first pixel has blue 479 mod 256 = 223, green 53 * 479 mod 256 = 43 and red 0, so a block
    // with its rows the wrong way up would show here.
    const gdi::Pixel bottomLeft = page.pixels().row(479)[0];
    EXPECT_EQ(block[40], bottomLeft & 0xFF);
    EXPECT_EQ(block[41], bottomLeft >> 8 & 0xFF);
    EXPECT_EQ(block[42], bottomLeft >> 16 & 0xFF);

    ASSERT_EQ(SaveDIB(dib.get(), path("page.bmp").c_str()), 0);
    const Bytes file = readFile(path("page.bmp"));
    ASSERT_EQ(file.size(), 54u + 1920 * 480);
    EXPECT_EQ(file[0], 'B');
    EXPECT_EQ(file[1], 'M');
    EXPECT_EQ(u32At(file, 2), file.size());  // bfSize
    EXPECT_EQ(u32At(file, 10), 54u);         // bfOffBits
    // Past its 14-byte file header the file must be the block byte for byte: header and rows in
    // one comparison.
    EXPECT_EQ(std::memcmp(file.data() + 14, block.data(), block.size()), 0);
}

// 641 pixels take 1923 bytes, and rows end on a multiple of 4, so each row has 1924 bytes with a
// single padding byte at index 1923.
TEST_F(DibFileTest, OddWidthPadsEachRowToWholeWords) {
    UniqueDib dib(image::bitmapToDib(gradient(641, 481), nullptr));
    ASSERT_TRUE(dib);
    EXPECT_EQ(headerOf(dib.get()).biSizeImage, 1924u * 481);
    const Bytes block = blockBytes(dib.get());
    // The padding byte must be zero and not leftover memory, since it goes into the saved file.
    // ASSERT ends the test at the first bad row instead of reporting hundreds.
    for (int row = 0; row < 481; ++row) ASSERT_EQ(block[40 + 1924 * row + 1923], 0) << row;
    ASSERT_EQ(SaveDIB(dib.get(), path("odd.bmp").c_str()), 0);
    EXPECT_EQ(readFile(path("odd.bmp")).size(), 54u + 1924 * 481);
}

TEST_F(DibFileTest, BitmapToDibOfNoBitmapOrWithoutMemoryGivesNull) {
    EXPECT_EQ(BitmapToDIB(nullptr, nullptr), nullptr);
    const auto bitmap = bitmapHandle(gradient(8, 8));
    // The count is how many calls still succeed, so 0 makes the very next allocation fail. The
    // next case lets the allocation pass and fails the resize that follows it, which is a separate
    // way out of the conversion.
    platform::injectMovableMemoryFaults({.allocationsBeforeFailure = 0});
    EXPECT_EQ(BitmapToDIB(bitmap.get(), nullptr), nullptr);
    platform::injectMovableMemoryFaults({.resizesBeforeFailure = 0});
    EXPECT_EQ(BitmapToDIB(bitmap.get(), nullptr), nullptr);
    platform::injectMovableMemoryFaults({});
    platform::setScreenContextAvailable(false);
    EXPECT_EQ(BitmapToDIB(bitmap.get(), nullptr), nullptr);
    platform::setScreenContextAvailable(true);
    // The same bitmap converts once the faults are cleared and the screen context is back, which
    // shows that the nulls above came from the injected failures and that these left the bitmap
    // usable.
    UniqueDib dib(BitmapToDIB(bitmap.get(), nullptr));
    EXPECT_TRUE(dib);
}

// The codes told apart here: 20 for no DIB, 3 for a block that cannot be locked, 4 for a file that
// cannot be opened or written, a null name included. With no DIB the file is not even created.
TEST_F(DibFileTest, SaveCodes) {
    const auto file = path("codes.bmp");
    EXPECT_EQ(SaveDIB(nullptr, file.c_str()), 20);
    EXPECT_FALSE(std::filesystem::exists(file));

    UniqueDib dib(CreateDIB(4, 4, 24));
    ASSERT_TRUE(dib);
    EXPECT_EQ(SaveDIB(dib.get(), path("no/such/folder.bmp").c_str()), 4);
    EXPECT_EQ(SaveDIB(dib.get(), nullptr), 4);

    // A save that fails leaves the old file of that name as it was.
    writeFile(file, Bytes(10, 'o'));
    // With no lock allowed to succeed, SaveDIB fails before it has touched the file, so the ten
    // old bytes must still be there.
    platform::injectMovableMemoryFaults({.locksBeforeFailure = 0});
    EXPECT_EQ(SaveDIB(dib.get(), file.c_str()), 3);
    platform::injectMovableMemoryFaults({});
    EXPECT_EQ(readFile(file), Bytes(10, 'o'));

    if (std::filesystem::exists("/dev/full")) {  // every write fails: not reported as written
        EXPECT_EQ(SaveDIB(dib.get(), "/dev/full"), 4);
    }
}

TEST_F(DibFileTest, SaveOfA12ByteHeaderLeavesAnEmptyFile) {
    // Room for a 12-byte header, the two 3-byte colors of a 1-bit picture, and one row padded to 4
    // bytes.
    UniqueDib dib = image::allocateDib(12 + 6 + 4, platform::BlockFill::Zeroed);
    char* bytes = lockdib(dib.get());
    // After the 4-byte size come 16-bit fields, low byte first: width, height, planes and bit
    // count, each 1.
    const std::uint8_t core[12] = {12, 0, 0, 0, 1, 0, 1, 0, 1, 0, 1, 0};  // 1 x 1, 1 bit
    std::memcpy(bytes, core, sizeof core);
    unlockdib(dib.get());
    writeFile(path("core.bmp"), Bytes(10, 'x'));
    // The result is 0 although no byte is written. The ten old bytes put there first show that the
    // file is emptied and not just left alone.
    EXPECT_EQ(SaveDIB(dib.get(), path("core.bmp").c_str()), 0);
    EXPECT_EQ(std::filesystem::file_size(path("core.bmp")), 0u);
}

TEST_F(DibFileTest, SaveCorrectsAWrongImageSizeInTheDibButWritesTheStoredOneOfRle) {
    UniqueDib dib(CreateDIB(10, 10, 8));
    char* bytes = lockdib(dib.get());
    const std::uint32_t wrong = 7;
    // Byte 20 of the 40-byte header is biSizeImage. The right value is 120: ten 8-bit pixels
    // padded to 12 bytes, times 10 rows.
    std::memcpy(bytes + 20, &wrong, 4);
    unlockdib(dib.get());
    ASSERT_EQ(SaveDIB(dib.get(), path("fixed.bmp").c_str()), 0);
    // SaveDIB changes the caller's DIB, not just the file. The file is then 14 + 40 + 256 * 4 +
    // 120 bytes, and its own copy of the field lies at 14 + 20.
    EXPECT_EQ(headerOf(dib.get()).biSizeImage, 120u);  // left corrected
    const Bytes file = readFile(path("fixed.bmp"));
    EXPECT_EQ(file.size(), 14u + 40 + 1024 + 120);
    EXPECT_EQ(u32At(file, 10), 14u + 40 + 1024);
    EXPECT_EQ(u32At(file, 14 + 20), 120u);

    // An RLE DIB keeps its stored size, which is what is written.
    UniqueDib rle(ChangeDIBFormat(dib.get(), 8, BI_RLE8));
    ASSERT_TRUE(rle);
    // The length of a compressed stream depends on the pixels and cannot be worked out from width
    // and height, so the stored size is the one to trust when writing.
    const std::uint32_t stored = headerOf(rle.get()).biSizeImage;
    ASSERT_GT(stored, 0u);
    ASSERT_EQ(SaveDIB(rle.get(), path("rle.bmp").c_str()), 0);
    EXPECT_EQ(readFile(path("rle.bmp")).size(), 14u + 40 + 1024 + stored);
    EXPECT_EQ(headerOf(rle.get()).biSizeImage, stored);
}

TEST_F(DibFileTest, SaveRefusesAHeaderThatPromisesMoreThanTheBlockHolds) {
    UniqueDib dib(CreateDIB(4, 4, 24));
    char* bytes = lockdib(dib.get());
    const std::int32_t tall = 100000;
    // Byte 8 of the header is biHeight. With 12 bytes a row the header now claims 1,200,000 bytes
    // of rows while the block holds 48, so writing by the header would read far past the block.
    std::memcpy(bytes + 8, &tall, 4);
    unlockdib(dib.get());
    EXPECT_EQ(SaveDIB(dib.get(), path("tall.bmp").c_str()), 4);
    // The size is checked before the file is opened: a refused save must not leave an empty file
    // behind.
    EXPECT_FALSE(std::filesystem::exists(path("tall.bmp")));
}

TEST_F(DibFileTest, RoundTripThroughTheFileKeepsTheHeaderAndTheRows) {
    UniqueDib dib(image::bitmapToDib(gradient(33, 17), nullptr));
    ASSERT_TRUE(dib);
    ASSERT_EQ(SaveDIB(dib.get(), path("trip.bmp").c_str()), 0);
    UniqueDib back(LoadDIB(path("trip.bmp").c_str()));
    ASSERT_TRUE(back);
    // Whole blocks can be compared because the first DIB already has its image size filled in, so
    // loading has nothing to correct. A row is 33 * 3 = 99 bytes plus one of padding, which must
    // survive as well.
    EXPECT_EQ(blockBytes(back.get()), blockBytes(dib.get()));
    EXPECT_EQ(platform::shownCursor(), platform::PointerShape::Arrow);
}

TEST_F(DibFileTest, LoadOfAMissingFileShowsFileNotFoundAndLeavesTheArrow) {
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(LoadDIB(path("missing.bmp").c_str()), nullptr);
    const std::string said = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find("Error: File not found"), std::string::npos) << said;
    EXPECT_EQ(platform::shownCursor(), platform::PointerShape::Arrow);
}

TEST_F(DibFileTest, LoadOfAFifoOrADeviceIsRefusedWithoutWaiting) {
    const std::string fifo = path("pipe.bmp").string();
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    // Three things that open by name but are no regular file: a pipe whose opening for reading
    // waits for a writer, a device that never ends, and the temporary folder itself.
    for (const std::string& file : {fifo, std::string("/dev/zero"), path("").string()}) {
        ::testing::internal::CaptureStderr();
        // The load runs on its own thread so that one that hangs can be noticed after ten seconds.
        // The thread holds file by reference, so it must have ended before the loop moves on.
        auto load = std::async(std::launch::async, [&file] { return LoadDIB(file.c_str()); });
        if (load.wait_for(std::chrono::seconds(10)) != std::future_status::ready) {
            // Give the waiting open a writer, so that the test can end.
            ::close(::open(fifo.c_str(), O_WRONLY | O_NONBLOCK));
            // Waiting here comes before FAIL, whose return would otherwise block in the future's
            // destructor, and before the captured output is taken, while the load may still write
            // to it.
            load.wait();
            ::testing::internal::GetCapturedStderr();
            FAIL() << "LoadDIB of " << file << " waited";
        }
        EXPECT_EQ(load.get(), nullptr) << file;
        const std::string said = ::testing::internal::GetCapturedStderr();
        EXPECT_NE(said.find("File not found"), std::string::npos) << said;
        EXPECT_EQ(platform::shownCursor(), platform::PointerShape::Arrow);
    }
}

TEST_F(DibFileTest, EightBitFileWithoutColorCountReadsTheWholeTable) {
    BmpFile f;
    f.width = 2;
    f.height = 2;
    f.bitCount = 8;
    // The color count stays 0, which for 8 bits means all 256 entries. Every byte of entry n is n,
    // so the first byte of entry 255 must read back as 255.
    f.table.assign(1024, 0);
    for (std::size_t i = 0; i < 1024; ++i) f.table[i] = static_cast<std::uint8_t>(i / 4);
    f.rows = {1, 2, 0, 0, 3, 4, 0, 0};
    UniqueDib dib = readDib(f.bytes());
    ASSERT_TRUE(dib);
    const gravo_dib_header h = headerOf(dib.get());
    EXPECT_EQ(h.biClrUsed, 256u);
    EXPECT_EQ(h.biSizeImage, 8u);
    const Bytes block = blockBytes(dib.get());
    ASSERT_EQ(block.size(), 40u + 1024 + 8);
    EXPECT_EQ(block[40 + 4 * 255], 255);
    // A row of two 8-bit pixels is padded to 4 bytes, so the second row starts 4 bytes after the
    // table and its first pixel is 3.
    EXPECT_EQ(block[40 + 1024 + 4], 3);
    char* bytes = lockdib(dib.get());
    EXPECT_EQ(DIBNumColors(bytes), 256);
    EXPECT_EQ(FindDIBBits(bytes), bytes + 40 + 1024);
    unlockdib(dib.get());

    BmpFile trueColor;  // 24 bits: no table
    // One 24-bit pixel takes 3 bytes and one of padding, so the block is 40 + 4 bytes.
    trueColor.rows = {1, 2, 3, 0};
    UniqueDib dib24 = readDib(trueColor.bytes());
    ASSERT_TRUE(dib24);
    EXPECT_EQ(dib24->block.size(), 44u);
    EXPECT_EQ(headerOf(dib24.get()).biClrUsed, 0u);
}

TEST_F(DibFileTest, RowsAreReadFromTheOffsetTheFileGives) {
    BmpFile f;
    // The headers end at byte 54, which leaves 46 bytes before the rows. These must be skipped and
    // must not end up in the block.
    f.offBits = 100;
    f.rows = {9, 8, 7, 0};
    UniqueDib dib = readDib(f.bytes());
    ASSERT_TRUE(dib);
    const Bytes block = blockBytes(dib.get());
    EXPECT_EQ(Bytes(block.begin() + 40, block.end()), f.rows);
}

// The reverse of u32At, to falsify one field of a finished file. It overwrites in place and does
// not grow the buffer, so b must already reach at + 3.
void setU32(Bytes& b, std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) b[at + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(v >> 8 * i);
}

// The rows of a DIB with a 40-byte header, padding included. The caller gives the size of the
// color table in bytes, not entries, and it must not exceed what the block holds.
Bytes rowsOf(gravo_dib dib, std::size_t tableBytes) {
    const Bytes block = blockBytes(dib);
    return Bytes(block.begin() + static_cast<std::ptrdiff_t>(40 + tableBytes), block.end());
}

// A bitmap file further into a stream: its offsets count from its own file header.
TEST_F(DibFileTest, AFileAfterOtherBytesIsReadFromItsOwnStart) {
    BmpFile f;
    f.width = 2;
    f.height = 2;
    f.rows = {9, 8, 7, 6, 5, 4, 0, 0, 3, 2, 1, 0xA, 0xB, 0xC, 0, 0};
    for (const std::uint32_t offBits : {0u, 100u}) {  // rows right after the header, or later
        f.offBits = offBits;
        // The filler makes a wrong origin visible. Counted from the start of the stream, offset 54
        // would give bytes of 0xEE and offset 100 the file's own "BM" header instead of the rows.
        Bytes stream(100, 0xEE);
        const Bytes file = f.bytes();
        stream.insert(stream.end(), file.begin(), file.end());
        // The stream reads straight from this buffer, so the vector must outlive it and must not
        // be resized before the fclose.
        std::FILE* in = fmemopen(stream.data(), stream.size(), "rb");
        ASSERT_NE(in, nullptr);
        ASSERT_EQ(std::fseek(in, 100, SEEK_SET), 0);
        UniqueDib dib(ReadDIBFile(in));
        std::fclose(in);
        ASSERT_TRUE(dib) << offBits;
        EXPECT_EQ(rowsOf(dib.get(), 0), f.rows) << offBits;
    }
}

// ReadDIBFile of a pipe that another thread writes the file into.
UniqueDib readDibFromPipe(const Bytes& file) {
    int ends[2];
    if (::pipe(ends) != 0) return nullptr;
    // A pipe holds a limited amount, so writing the whole file before reading could block forever.
    // The writer closes its end when done, which is what lets the reader see the end of the file.
    std::thread writer([&file, end = ends[1]] {
        for (std::size_t done = 0; done < file.size();) {
            const ssize_t n = ::write(end, file.data() + done, file.size() - done);
            if (n <= 0) break;
            done += static_cast<std::size_t>(n);
        }
        ::close(end);
    });
    std::FILE* in = ::fdopen(ends[0], "rb");
    UniqueDib dib(ReadDIBFile(in));
    // ReadDIBFile may refuse the file before reading it all. Closing the read end while the writer
    // still has bytes to send would raise SIGPIPE and end the whole test program, so drain, close
    // and join keep this order.
    while (std::fgetc(in) != EOF) {
    }  // the rest, so that the writer ends
    std::fclose(in);
    writer.join();
    return dib;
}

TEST_F(DibFileTest, AFileFromAPipeIsReadStraightOn) {
    // A pipe cannot seek, so the 46 bytes of the gap have to be read and dropped.
    BmpFile gap;  // rows 46 bytes after the header
    gap.width = 2;
    gap.offBits = 100;
    gap.rows = {1, 2, 3, 4, 5, 6, 0, 0};
    UniqueDib dib = readDibFromPipe(gap.bytes());
    ASSERT_TRUE(dib);
    EXPECT_EQ(rowsOf(dib.get(), 0), gap.rows);

    BmpFile indexed;  // a color table, then the rows
    indexed.width = 3;
    indexed.bitCount = 8;
    indexed.clrUsed = 3;
    indexed.table = {1, 1, 1, 0, 2, 2, 2, 0, 3, 3, 3, 0};
    indexed.rows = {2, 1, 0, 0};
    dib = readDibFromPipe(indexed.bytes());
    ASSERT_TRUE(dib);
    // Three colors of 4 bytes give a 12-byte table, not the full 1024, because the file states its
    // count. Byte 8 of the table starts the third color, hence the 3 below.
    EXPECT_EQ(blockBytes(dib.get()).size(), 40u + 12 + 4);
    EXPECT_EQ(rowsOf(dib.get(), 12), indexed.rows);
    EXPECT_EQ(blockBytes(dib.get())[40 + 8], 3);

    // A pipe cannot go back to rows inside the header, nor give rows it does not hold.
    Bytes back = gap.bytes();
    // Byte 10 of the file is the offset of the rows. 20 lies inside the 54 bytes that are already
    // consumed by the time it is used.
    setU32(back, 10, 20);
    EXPECT_FALSE(readDibFromPipe(back));
    BmpFile huge = gap;
    // Rows of 120,000 bytes times 40,000 would be 4.8 billion bytes, against the 8 that the pipe
    // delivers.
    huge.width = huge.height = 40000;
    EXPECT_FALSE(readDibFromPipe(huge.bytes()));
}

// Files that give no DIB: each is refused as a whole, with nothing left allocated.
struct Refusal {
    const char* name;
    BmpFile file;
    std::size_t cut = 0;                       // bytes taken off the end
    std::function<void(Bytes&)> edit = {};     // a field changed after building
};

// Starts from a file that reads well, 4 x 2 pixels at 24 bits with two rows of 12 bytes, 78 bytes
// in all, then applies one change. A change of bit count has to bring its own table and rows,
// since nothing here adapts them.
BmpFile with(auto change) {
    BmpFile f;
    f.width = 4;
    f.height = 2;
    f.rows.assign(24, 0x55);
    change(f);
    return f;
}

TEST_F(DibFileTest, HostileFilesAreRefused) {
    const Refusal cases[] = {
        {"not BM", with([](BmpFile& f) { f.type = 0x4142; })},
        {"shorter than 54 bytes", with([](BmpFile&) {}), 24 + 5},
        {"12-byte header", with([](BmpFile& f) { f.headerSize = 12; })},
        {"16-byte header", with([](BmpFile& f) { f.headerSize = 16; })},
        {"rows cut short", with([](BmpFile&) {}), 1},
        {"table cut short",
         with([](BmpFile& f) {
             // The file is 14 + 40 + 1024 + 16 bytes. The cut of 16 + 10 removes all the rows and
             // the last 10 bytes of the table.
             f.bitCount = 8;
             f.table.assign(1024, 1);
             f.rows.assign(16, 0);
         }),
         16 + 10},
        {"more colors than 8 bits index",
         with([](BmpFile& f) {
             f.bitCount = 8;
             f.clrUsed = 257;
             // All 257 entries are really present, so the file is refused for its count and not
             // for missing bytes.
             f.table.assign(257 * 4, 0);
             f.rows.assign(16, 0);
         })},
        {"24-bit table beyond the 16-bit size", with([](BmpFile& f) { f.clrUsed = 16384; })},
        {"bit count 3", with([](BmpFile& f) { f.bitCount = 3; })},
        {"bit fields", with([](BmpFile& f) { f.compression = 3; })},
        {"RLE8 at 4 bits", with([](BmpFile& f) { f.compression = 1; f.bitCount = 4; f.sizeImage = 2; })},
        {"RLE without its size", with([](BmpFile& f) { f.compression = 1; f.bitCount = 8; })},
        {"top-down RLE",
         with([](BmpFile& f) {
             f.compression = 1;
             f.bitCount = 8;
             f.height = -2;
             f.sizeImage = 2;
         })},
        {"negative width", with([](BmpFile& f) { f.width = -4; })},
        {"size beyond 32 bits", with([](BmpFile& f) { f.width = 0x7FFFFFFF; f.height = 0x7FFFFFFF; })},
        {"rows promised past the end", with([](BmpFile& f) { f.width = 40000; f.height = 40000; })},
        {"RLE stream past the end",
         with([](BmpFile& f) {
             f.compression = 1;
             f.bitCount = 8;
             // Close to the 32-bit limit on purpose: adding the 1064 bytes of header and table in
             // 32 bits would wrap round to 808, a size that looks harmless.
             f.sizeImage = 0xFFFFFF00;
             f.table.assign(1024, 0);
         })},
        {"offset past the end", with([](BmpFile&) {}), 0, [](Bytes& b) { setU32(b, 10, 5000); }},
        {"huge header", with([](BmpFile&) {}), 0, [](Bytes& b) { setU32(b, 14, 0x7FFFFFF0); }},
    };
    for (const Refusal& c : cases) {
        Bytes bytes = c.file.bytes();
        // The cut comes before the edit, so an edited field must still lie within the shortened
        // file. The cases with an edit cut nothing.
        bytes.resize(bytes.size() - c.cut);
        if (c.edit) c.edit(bytes);
        EXPECT_FALSE(readDib(bytes)) << c.name;
    }
    EXPECT_FALSE(readDib({})) << "empty file";
}

TEST_F(DibFileTest, HostileButReadableFiles) {
    // A larger header: its further fields are skipped and the DIB gets a 40-byte one.
    BmpFile v5 = with([](BmpFile& f) { f.headerSize = 124; });
    UniqueDib dib = readDib(v5.bytes());
    ASSERT_TRUE(dib);
    EXPECT_EQ(headerOf(dib.get()).biSize, 40u);
    EXPECT_EQ(dib->block.size(), 40u + 24);

    // A wrong image size of uncompressed rows is replaced by the rows' real size.
    BmpFile small = with([](BmpFile& f) { f.sizeImage = 3; });
    dib = readDib(small.bytes());
    ASSERT_TRUE(dib);
    // Two rows of 12 bytes, whatever the file claimed.
    EXPECT_EQ(headerOf(dib.get()).biSizeImage, 24u);

    // Top-down rows, 16 and 32 bits: read, and drawn the right way up.
    for (const std::uint16_t bits : {16, 24, 32}) {
        BmpFile f = with([bits](BmpFile& g) {
            g.bitCount = bits;
            g.height = -2;
            // Four pixels take 8, 12 or 16 bytes a row at 16, 24 and 32 bits, so no padding is
            // needed at any of them.
            g.rows.assign(static_cast<std::size_t>(gdi::dibRowBytes(4, bits) * 2), 0);
            g.rows[0] = 0xFF;  // first row = top row
        });
        dib = readDib(f.bytes());
        ASSERT_TRUE(dib) << bits;
        const auto bitmap = image::dibToBitmap(dib.get(), nullptr);
        ASSERT_TRUE(bitmap) << bits;
        // Only the first byte of the first stored row is set. With a negative height that row is
        // the top one, so a reader that ignored the sign would light row 1 instead of row 0.
        EXPECT_NE(bitmap->pixels().row(0)[0], 0u) << bits;
        EXPECT_EQ(bitmap->pixels().row(1)[0], 0u) << bits;
    }
}

TEST_F(DibFileTest, ReadFailuresOfTheBlockGiveNull) {
    const Bytes file = with([](BmpFile&) {}).bytes();
    platform::injectMovableMemoryFaults({.allocationsBeforeFailure = 0});
    EXPECT_FALSE(readDib(file));
    platform::injectMovableMemoryFaults({.resizesBeforeFailure = 0});
    EXPECT_FALSE(readDib(file));
    // One lock succeeds and the second fails, so this reaches a later step of the reading than a
    // count of 0 would. The fixture's TearDown clears the fault.
    platform::injectMovableMemoryFaults({.locksBeforeFailure = 1});
    EXPECT_FALSE(readDib(file));
}

// What other readers make of our files.
TEST_F(DibFileTest, OtherReadersAgreeWithOurFiles) {
    // An odd width on purpose: 37 * 3 = 111 bytes are padded to 112, so a reader that disagreed
    // about padding would see skewed pixels.
    const gdi::Bitmap picture = gradient(37, 21);
    UniqueDib dib(image::bitmapToDib(picture, nullptr));
    ASSERT_TRUE(dib);
    const std::string file = path("ours.bmp").string();
    ASSERT_EQ(SaveDIB(dib.get(), file.c_str()), 0);

    // Python's standard library: the header fields.
    const char* script =
        "import struct,sys\n"
        "d=open(sys.argv[1],'rb').read()\n"
        "t,size,r1,r2,off=struct.unpack_from('<2sIHHI',d,0)\n"
        "hs,w,h,pl,bc,comp,si,xp,yp,cu,ci=struct.unpack_from('<IiiHHIIiiII',d,14)\n"
        "print(t.decode(),size==len(d),off,hs,w,h,pl,bc,comp,si)\n";
    const ToolRun python = runTool({"python3", "-c", script, file});
    ASSERT_TRUE(python.started) << "python3 is needed (tools/debian-packages.txt)";
    EXPECT_EQ(python.output, "BM True 54 40 37 21 1 24 0 " + std::to_string(112 * 21) + "\n");

    // ImageMagick: the size and a few pixels.
    const ToolRun identify = runTool(
        {"identify", "-format", "%w %h %[pixel:p{0,0}] %[pixel:p{36,20}] %[pixel:p{5,7}]", file});
    ASSERT_TRUE(identify.started) << "ImageMagick is needed (tools/debian-packages.txt)";
    // Writes a pixel the way ImageMagick prints it, taking red from bits 16 to 23, green from 8 to
    // 15 and blue from 0 to 7. Pixel (5, 7) of the gradient gives srgb(185,115,12).
    const auto rgb = [&picture](int x, int y) {
        const gdi::Pixel p = picture.pixels().row(y)[x];
        return "srgb(" + std::to_string(p >> 16 & 255) + "," + std::to_string(p >> 8 & 255) + "," +
               std::to_string(p & 255) + ")";
    };
    EXPECT_EQ(identify.output, "37 21 " + rgb(0, 0) + " " + rgb(36, 20) + " " + rgb(5, 7));

    // Our RLE streams, decoded by ImageMagick: the pixels our own decoder gives.
    const auto handle = bitmapHandle(picture);
    for (const auto& [bits, rle] : {std::pair{4, BI_RLE4}, std::pair{8, BI_RLE8}}) {
        UniqueDib packed(ChangeBitmapFormat(handle.get(), static_cast<std::uint16_t>(bits), rle, nullptr));
        ASSERT_TRUE(packed);
        const std::string rleFile = path("rle.bmp").string();
        ASSERT_EQ(SaveDIB(packed.get(), rleFile.c_str()), 0);
        // The expected colors come from our decoder and not from the picture, because reducing it
        // to 16 or 256 colors changes pixels. What is compared is two decoders on the same stream.
        const auto decoded = image::dibToBitmap(packed.get(), nullptr);
        ASSERT_TRUE(decoded);
        std::string expected = "37 21";
        std::vector<std::string> args = {"identify", "-format", "%w %h"};
        for (const auto& [x, y] : {std::pair{0, 0}, std::pair{36, 20}, std::pair{5, 7}, std::pair{20, 3}}) {
            // args[2] is the format string. It grows in step with expected, one pixel at a time,
            // so both must list the points in the same order; the file name is added after the
            // loop as the last argument.
            args[2] += " %[pixel:p{" + std::to_string(x) + "," + std::to_string(y) + "}]";
            const gdi::Pixel p = decoded->pixels().row(y)[x];
            expected += " srgb(" + std::to_string(p >> 16 & 255) + "," + std::to_string(p >> 8 & 255) +
                        "," + std::to_string(p & 255) + ")";
        }
        args.push_back(rleFile);
        EXPECT_EQ(runTool(args).output, expected) << bits << "-bit RLE";
    }
}

}  // namespace
}  // namespace gravo::test
