# Cross-compiling for Windows with Debian's MinGW-w64, posix thread model
# (std::thread needs it), for the processor the including toolchain file names:
#   set(CMAKE_SYSTEM_PROCESSOR ...) and set(triple ...), then include() this file.
# Programs are linked statically so that they run without the compiler's runtime
# DLLs beside them.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_C_COMPILER ${triple}-gcc-posix)
set(CMAKE_CXX_COMPILER ${triple}-g++-posix)
set(CMAKE_RC_COMPILER ${triple}-windres)
set(CMAKE_FIND_ROOT_PATH /usr/${triple})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
# A program of a user's may look for packages outside the root too (the GRAVO it
# installed for Windows): -DCMAKE_FIND_ROOT_PATH_MODE_PACKAGE=BOTH.
if(NOT DEFINED CMAKE_FIND_ROOT_PATH_MODE_PACKAGE)
  set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
endif()
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")
# DLLs carry the compiler's run-time too: nothing of it need lie beside them.
set(CMAKE_SHARED_LINKER_FLAGS_INIT "-static")
# Tests run under Wine, through a wrapper that gives their output Unix line ends.
set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_CURRENT_LIST_DIR}/../../tools/wine-run.sh)
