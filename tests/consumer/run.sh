#!/usr/bin/env bash
# The consumer test: GRAVO installed as the README says, then a program that links
# every public function and reads a PNG, a JPEG and a GIF (consumer.c) built and run
# without a display by each route a user has:
#   pkg-config --static against a static install, pkg-config against static and
#   shared installed side by side (which gives the shared one), CMake find_package
#   against each (GRAVO_SHARED_LIBS choosing), and, where build/windows exists, the
#   same program cross-built for Windows by pkg-config and by CMake, run under Wine.
# Then the Debian package (tools/package.sh deb): its contents and dependencies,
# and the program built against it unpacked into a throwaway root.
# Uses build/release, build/release-shared and its .deb (tools/test.sh consumer
# makes them) and build/windows when it is there (tools/test.sh windows).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
pictures=$root/tests/data/pictures
work=$(mktemp -d)
win=
trap 'rm -rf "$work"' EXIT
step() { printf '== %s\n' "$*"; }

tables() {  # tables OUT_FOLDER INCLUDE_ROOT: the two tables of addresses
  python3 "$here/public_functions.py" --table public_functions \
    "$2/include/graphics.h" "$2/include/dibutil.h" >"$1/public_functions.c"
  local companion=()
  for header in "$2"/include/gravo-compat/*.h; do
    case $(basename "$header") in iostream.h | fstream.h | iomanip.h) ;; *) companion+=("$header") ;; esac
  done  # the C ones: the pre-standard stream headers are C++'s
  python3 "$here/public_functions.py" --table companion_functions "${companion[@]}" \
    >"$1/companion_functions.c"
}
sources() { echo "$here/consumer.c $here/consumer_compat.c $1/public_functions.c $1/companion_functions.c"; }

step "install: static into $work/static, static and shared side by side into $work/both"
cmake --install "$root/build/release" --prefix "$work/static" >/dev/null
cmake --install "$root/build/release" --prefix "$work/both" >/dev/null
cmake --install "$root/build/release-shared" --prefix "$work/both" >/dev/null
tables "$work" "$work/static"

step "the shared library exports the public interface alone"
so=$work/both/lib/libgravo.so.0
readelf -d "$so" | grep -q 'SONAME.*\[libgravo.so.0\]'
if nm -D --defined-only "$so" | c++filt | grep 'gravo::'; then
  echo "internal symbols exported" >&2; exit 1
fi
missing=$(comm -23 <(grep -o '(void (\*)(void))[A-Za-z_0-9]*' "$work/public_functions.c" | sed 's/.*)//' | sort) \
  <(nm -D --defined-only "$so" | awk '{print $3}' | sort))
[[ -z "$missing" ]] || { echo "not exported: $missing" >&2; exit 1; }

run() {  # run NAME PROGRAM [LIBRARY_PATH]: the program must draw and read all three
  local out
  out=$(LD_LIBRARY_PATH=${3:-} "$2" "$pictures")
  echo "$out"
  grep -q '^consumer: ok' <<<"$out" || { echo "$1: no ok" >&2; exit 1; }
}

step "pkg-config --static, static install"
PKG_CONFIG_PATH=$work/static/lib/pkgconfig gcc -std=c99 -Wall -Wextra -o "$work/pc-static" \
  $(sources "$work") $(PKG_CONFIG_PATH=$work/static/lib/pkgconfig pkg-config --cflags --libs --static gravo-compat)
run pc-static "$work/pc-static"
! ldd "$work/pc-static" | grep -q libgravo

step "pkg-config, static and shared side by side: the shared library"
gcc -std=c99 -Wall -Wextra -o "$work/pc-shared" \
  $(sources "$work") $(PKG_CONFIG_PATH=$work/both/lib/pkgconfig pkg-config --cflags --libs gravo-compat)
run pc-shared "$work/pc-shared" "$work/both/lib"
LD_LIBRARY_PATH=$work/both/lib ldd "$work/pc-shared" | grep -q "libgravo.so.0 => $work/both/lib"

cmake_route() {  # cmake_route NAME PREFIX [cmake arguments]
  local name=$1 prefix=$2
  shift 2
  cmake -S "$here" -B "$work/$name" -G Ninja -DCMAKE_PREFIX_PATH="$prefix" \
    -DTABLES="$work/public_functions.c;$work/companion_functions.c" "$@" >/dev/null
  cmake --build "$work/$name" >/dev/null
}
step "CMake find_package, static install"
cmake_route cmake-static "$work/static"
run cmake-static "$work/cmake-static/consumer"
step "CMake find_package, side by side: shared by default, static when asked"
cmake_route cmake-shared "$work/both"
run cmake-shared "$work/cmake-shared/consumer"
ldd "$work/cmake-shared/consumer" | grep -q "libgravo.so.0 => $work/both/lib"
cmake_route cmake-both-static "$work/both" -DGRAVO_SHARED_LIBS=OFF
run cmake-both-static "$work/cmake-both-static/consumer"
! ldd "$work/cmake-both-static/consumer" | grep -q libgravo

windows_build=${GRAVO_WINDOWS_BUILD:-$root/build/windows}
if [[ -d $windows_build ]]; then
  win=$work/windows
  cmake --install "$windows_build" --prefix "$win" >/dev/null
  step "Windows: pkg-config --static with the cross compiler"
  x86_64-w64-mingw32-gcc-posix -std=c99 -Wall -Wextra -o "$work/pc-windows.exe" $(sources "$work") \
    $(PKG_CONFIG_LIBDIR=$win/lib/pkgconfig pkg-config --cflags --libs --static gravo-compat) -static
  step "Windows: CMake with the toolchain file"
  cmake_route cmake-windows "$win" -DCMAKE_TOOLCHAIN_FILE="$root/cmake/toolchains/x86_64-w64-mingw32.cmake" \
    -DCMAKE_FIND_ROOT_PATH_MODE_PACKAGE=BOTH
  export WINEPREFIX=$work/wineprefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
  mkdir -p "$WINEPREFIX"
  for exe in "$work/pc-windows.exe" "$work/cmake-windows/consumer.exe"; do
    step "Windows: $(basename "$exe") under Wine"
    out=$(/usr/lib/wine/wine64 "$exe" "$(/usr/lib/wine/wine64 winepath -w "$pictures" 2>/dev/null | tr -d '\r')" | tr -d '\r')
    echo "$out"
    grep -q '^consumer: ok' <<<"$out" || { echo "$exe: no ok" >&2; exit 1; }
  done
  /usr/lib/wine/wineserver -k 2>/dev/null || true
fi

step "editors: the commands of docs/editors/"
python3 "$here/editors.py" --linux "$work/both" --work "$work/editors" ${win:+--windows "$win"}
deb=$(ls "$root"/build/release-shared/packages/gravo_*.deb)
step "Debian package $(basename "$deb")"
contents=$(dpkg-deb -c "$deb" | awk '{print $6}')
for file in usr/bin/gravo-run usr/include/graphics.h usr/include/dibutil.h usr/include/gravo-compat/conio.h \
    usr/lib/libgravo.a usr/lib/libgravo.so.0 usr/lib/libgravo-compat.so.0 \
    usr/lib/pkgconfig/gravo.pc usr/lib/pkgconfig/gravo-compat.pc usr/lib/cmake/gravo/gravoConfig.cmake; do
  grep -qx "./$file" <<<"$contents" || { echo "the package lacks $file" >&2; exit 1; }
done
depends=$(dpkg-deb -f "$deb" Depends)
for package in libpng16-16 libjpeg62-turbo libgif7 libcairo2 libcups2 libx11-6 libstdc++6 libpng-dev; do
  grep -q "$package" <<<"$depends" || { echo "the package does not depend on $package" >&2; exit 1; }
done
dpkg -x "$deb" "$work/deb-root"
gcc -std=c99 -o "$work/deb-consumer" $(sources "$work") \
  $(PKG_CONFIG_PATH=$work/deb-root/usr/lib/pkgconfig pkg-config --cflags --libs gravo-compat)
run deb "$work/deb-consumer" "$work/deb-root/usr/lib"
step "consumer test passed"
