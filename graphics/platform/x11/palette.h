// The colors of what the backend draws itself (0x00RRGGBB): the raised frame of a
// window without a title and the window menu, in the classic desktop's grey.
#pragma once

#include <cstdint>

namespace gravo::platform::x11::palette {

inline constexpr std::uint32_t kFace = 0xD4D0C8;
inline constexpr std::uint32_t kLight = 0xFFFFFF;
inline constexpr std::uint32_t kShadow = 0x808080;
inline constexpr std::uint32_t kDark = 0x404040;
inline constexpr std::uint32_t kText = 0x000000;
inline constexpr std::uint32_t kHighlight = 0x0A246A;
inline constexpr std::uint32_t kHighlightText = 0xFFFFFF;

}  // namespace gravo::platform::x11::palette
