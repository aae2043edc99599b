# The browser: Emscripten's own toolchain file, with threads for every object (the
# window threads share the program's memory) and programs made as pages. Debian's
# Emscripten runs its JavaScript tools with the system's Node.js, which finds their
# modules in Debian's folder only when told.
find_program(GRAVO_EMCC emcc REQUIRED)
get_filename_component(GRAVO_EMCC_REAL ${GRAVO_EMCC} REALPATH)
get_filename_component(GRAVO_EMSCRIPTEN_ROOT ${GRAVO_EMCC_REAL} DIRECTORY)
include(${GRAVO_EMSCRIPTEN_ROOT}/cmake/Modules/Platform/Emscripten.cmake)

set(CMAKE_C_FLAGS_INIT "-pthread")
set(CMAKE_CXX_FLAGS_INIT "-pthread")
set(CMAKE_EXE_LINKER_FLAGS_INIT "-pthread")
# The objects are optimised when compiled; linking at -O3 spends half a minute a page
# in Binaryen's whole-module passes for little: pages link at -O2 (as gravo-webcc's).
set(CMAKE_EXE_LINKER_FLAGS_RELEASE_INIT "-O2")
if(EXISTS /usr/share/nodejs/acorn AND NOT DEFINED ENV{NODE_PATH})
  foreach(language C CXX)
    set(CMAKE_${language}_COMPILER_LAUNCHER env NODE_PATH=/usr/share/nodejs)
    set(CMAKE_${language}_LINKER_LAUNCHER env NODE_PATH=/usr/share/nodejs)
  endforeach()
endif()
