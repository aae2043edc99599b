#!/usr/bin/env bash
# Makes the packages users install:
#   tools/package.sh deb            build/release-shared/packages/gravo_<version>_<arch>.deb
#                                   (static and shared libraries, headers, pkg-config
#                                   and CMake files, the companion, the game)
#   tools/package.sh windows        build/windows-release-shared/packages/gravo-<version>-win64.zip
#   tools/package.sh windows-i686   build/windows-i686-release-shared/packages/gravo-<version>-win32.zip
#                                   (headers, static and import libraries, DLLs, the
#                                   Windows pkg-config and CMake files, the game and
#                                   the examples as .exe)
# Each builds the static and the shared Release build it needs, then packs both.
set -euo pipefail
cd "$(dirname "$0")/.."
kind=${1:?"usage: tools/package.sh deb|windows|windows-i686"}
case "$kind" in
  deb) tools/setup.sh; static=release; generator=DEB ;;
  windows) tools/setup.sh tools/debian-packages-windows.txt; static=windows-release; generator=ZIP ;;
  windows-i686) tools/setup.sh tools/debian-packages-windows.txt; static=windows-i686-release; generator=ZIP ;;
  *) echo "tools/package.sh: unknown package '$kind' (deb, windows, windows-i686)" >&2; exit 2 ;;
esac
shared=$static-shared
cmake --preset "$static"
cmake --build --preset "$static"
cmake --preset "$shared" -DGRAVO_PACKAGE_BUILDS="$PWD/build/$static"
cmake --build --preset "$shared"
(cd "build/$shared" && cpack -G "$generator")
ls -l "build/$shared/packages/"*."${generator,,}"
