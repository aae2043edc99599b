// Animated GIF files through giflib. Pictures of this library mostly use few
// colours: a frame of at most 256 keeps them exactly, a frame of more is reduced
// to a fixed cube of 6 x 7 x 6 colours.
#include "gif_recorder.h"

#include <gif_lib.h>

#include <algorithm>
#include <array>
#include <optional>
#include <unordered_map>
#include <vector>

#include "platform/library_output.h"

namespace gravo::platform::run {

namespace {

struct IndexedFrame {
    std::vector<GifColorType> colors;  // up to 256
    std::vector<GifByteType> indices;  // one per pixel
};

IndexedFrame exactColors(const gdi::Bitmap& b) {
    IndexedFrame f;
    std::unordered_map<std::uint32_t, GifByteType> seen;
    f.indices.reserve(static_cast<std::size_t>(b.width()) * static_cast<std::size_t>(b.height()));
    for (int y = 0; y < b.height(); ++y) {
        const gdi::Pixel* row = b.pixels().row(y);
        for (int x = 0; x < b.width(); ++x) {
            const std::uint32_t rgb = row[x] & 0xFFFFFFu;
            auto it = seen.find(rgb);
            if (it == seen.end()) {
                if (seen.size() == 256) return {};
                it = seen.emplace(rgb, static_cast<GifByteType>(seen.size())).first;
                f.colors.push_back({static_cast<GifByteType>(rgb >> 16),
                                    static_cast<GifByteType>(rgb >> 8),
                                    static_cast<GifByteType>(rgb)});
            }
            f.indices.push_back(it->second);
        }
    }
    return f;
}

IndexedFrame cubeColors(const gdi::Bitmap& b) {
    IndexedFrame f;
    for (int r = 0; r < 6; ++r)
        for (int g = 0; g < 7; ++g)
            for (int bl = 0; bl < 6; ++bl)
                f.colors.push_back({static_cast<GifByteType>(r * 255 / 5),
                                    static_cast<GifByteType>(g * 255 / 6),
                                    static_cast<GifByteType>(bl * 255 / 5)});
    for (int y = 0; y < b.height(); ++y) {
        const gdi::Pixel* row = b.pixels().row(y);
        for (int x = 0; x < b.width(); ++x) {
            const std::uint32_t p = row[x];
            const int r = static_cast<int>((p >> 16) & 0xFF) * 5 / 255;
            const int g = static_cast<int>((p >> 8) & 0xFF) * 6 / 255;
            const int bl = static_cast<int>(p & 0xFF) * 5 / 255;
            f.indices.push_back(static_cast<GifByteType>((r * 7 + g) * 6 + bl));
        }
    }
    return f;
}

}  // namespace

struct GifRecorder::File {
    GifFileType* gif = nullptr;
    int width = 0;
    int height = 0;
    std::optional<IndexedFrame> pending;
    std::uint64_t pendingAt = 0;
    bool failed = false;

    // Writes the waiting frame, shown for this many hundredths of a second.
    void writePending(int hundredths) {
        if (!pending || failed) return;
        IndexedFrame f = std::move(*pending);
        pending.reset();
        int size = 2;
        while (size < static_cast<int>(f.colors.size())) size *= 2;
        f.colors.resize(static_cast<std::size_t>(size), GifColorType{0, 0, 0});
        ColorMapObject* map = GifMakeMapObject(size, f.colors.data());
        const std::uint16_t delay = static_cast<std::uint16_t>(std::clamp(hundredths, 2, 65535));
        const std::array<GifByteType, 4> control{0x04, static_cast<GifByteType>(delay & 0xFF),
                                                 static_cast<GifByteType>(delay >> 8), 0};
        bool ok = map && EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, 4, control.data()) == GIF_OK &&
                  EGifPutImageDesc(gif, 0, 0, width, height, false, map) == GIF_OK;
        for (int y = 0; ok && y < height; ++y)
            ok = EGifPutLine(gif, f.indices.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(width),
                             width) == GIF_OK;
        GifFreeMapObject(map);
        failed = !ok;
    }
};

GifRecorder::GifRecorder(std::string path) : path_(std::move(path)) {}

GifRecorder::~GifRecorder() {
    close();
}

void GifRecorder::add(const gdi::Bitmap& frame, std::uint64_t programMs) {
    if (frame.width() <= 0 || frame.height() <= 0) return;
    if (!file_) {
        int error = 0;
        GifFileType* gif = EGifOpenFileName(path_.c_str(), false, &error);
        if (!gif) {
            writeLibraryLine("GRAVO: cannot write the animation " + path_);
            path_.clear();
            return;
        }
        file_ = std::make_unique<File>();
        file_->gif = gif;
        file_->width = frame.width();
        file_->height = frame.height();
        EGifSetGifVersion(gif, true);
        // A black background and, once, the loop extension: the animation repeats.
        // (A map holds a power of two of colors: two, both black.)
        const GifColorType black[2] = {{0, 0, 0}, {0, 0, 0}};
        ColorMapObject* screenMap = GifMakeMapObject(2, black);
        EGifPutScreenDesc(gif, file_->width, file_->height, 8, 0, screenMap);
        GifFreeMapObject(screenMap);
        const GifByteType loop[] = {'N', 'E', 'T', 'S', 'C', 'A', 'P', 'E', '2', '.', '0'};
        const GifByteType forever[] = {1, 0, 0};
        EGifPutExtensionLeader(gif, APPLICATION_EXT_FUNC_CODE);
        EGifPutExtensionBlock(gif, sizeof loop, loop);
        EGifPutExtensionBlock(gif, sizeof forever, forever);
        EGifPutExtensionTrailer(gif);
    }
    if (frame.width() != file_->width || frame.height() != file_->height) return;
    file_->writePending(static_cast<int>((programMs - file_->pendingAt) / 10));
    IndexedFrame f = exactColors(frame);
    file_->pending = f.indices.empty() ? cubeColors(frame) : std::move(f);
    file_->pendingAt = programMs;
}

void GifRecorder::close() {
    if (!file_) return;
    file_->writePending(100);
    int error = 0;
    if (EGifCloseFile(file_->gif, &error) != GIF_OK || file_->failed)
        writeLibraryLine("GRAVO: cannot write the animation " + path_);
    file_.reset();
}

}  // namespace gravo::platform::run
