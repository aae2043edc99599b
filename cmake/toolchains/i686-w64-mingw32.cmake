# Cross-compiling for 32-bit Windows with Debian's MinGW-w64 (built, not tested
# here: its tests would need Wine's 32-bit side).
set(CMAKE_SYSTEM_PROCESSOR i686)
set(triple i686-w64-mingw32)
include(${CMAKE_CURRENT_LIST_DIR}/mingw-w64.cmake)
