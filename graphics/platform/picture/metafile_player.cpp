// Dispatching a metafile to its player.
#include "platform/picture/metafile_player.h"

namespace gravo::platform {

void playMetafile(PictureKind kind, std::span<const std::uint8_t> bytes, gdi::DrawingContext& dc,
                  const gdi::WideRect& device) {
    if (kind == PictureKind::Wmf) playWmf(bytes, dc, device);
    if (kind == PictureKind::Emf) playEmf(bytes, dc, device);
}

}  // namespace gravo::platform
