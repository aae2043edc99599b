// placeholder replaced below
#include "platform/picture/metafile_player.h"
namespace gravo::platform {
std::optional<MetafilePicture> readWmf(std::span<const std::uint8_t>) { return std::nullopt; }
std::optional<MetafilePicture> readEmf(std::span<const std::uint8_t>) { return std::nullopt; }
void playMetafile(PictureKind, std::span<const std::uint8_t>, gdi::DrawingContext&, const gdi::WideRect&) {}
}
