# Packages made by CPack from an install: `cpack -G DEB` (Debian) and `cpack -G ZIP`
# (the Windows archive), driven by tools/package.sh. A package holds the builds
# that GRAVO_PACKAGE_BUILDS lists (their build folders) besides this one, so that
# the static and the shared library go into one package, as Debian ships them.
set(GRAVO_PACKAGE_BUILDS "" CACHE STRING "Other build folders whose install joins this build's package")

set(CPACK_PACKAGE_NAME gravo)
set(CPACK_PACKAGE_VENDOR "GRAVO and Vandrelok developers")
set(CPACK_PACKAGE_CONTACT "GRAVO developers <gravo@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "procedural 2D graphics library, with the Vandrelok game")
set(CPACK_PACKAGE_DESCRIPTION
  "GRAVO draws into windows served by threads of their own: pages, pens, brushes, lines,\n"
  "polygons, arcs, flood fill, memory images, text, bitmap and picture files, printing,\n"
  "keyboard and mouse. Headers, static and shared libraries, pkg-config and CMake files,\n"
  "and the companion for console-era programs (conio.h, dos.h).")
string(JOIN " " CPACK_PACKAGE_DESCRIPTION ${CPACK_PACKAGE_DESCRIPTION})
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_RESOURCE_FILE_README ${PROJECT_SOURCE_DIR}/README.md)
set(CPACK_PACKAGE_DIRECTORY ${CMAKE_BINARY_DIR}/packages)
set(CPACK_INSTALL_CMAKE_PROJECTS "${CMAKE_BINARY_DIR};gravo;ALL;/")
foreach(build ${GRAVO_PACKAGE_BUILDS})
  list(APPEND CPACK_INSTALL_CMAKE_PROJECTS "${build};gravo;ALL;/")
endforeach()

# Debian: the run-time dependencies worked out from the binaries (dpkg-shlibdeps);
# the development packages that the static library's pkg-config and CMake files
# name, because the package carries that library too.
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION libdevel)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS
  "libx11-dev, libxext-dev, libcairo2-dev, libcups2-dev, libpng-dev, libjpeg62-turbo-dev | libjpeg-dev, libgif-dev, pkg-config")

# Windows: one archive a processor, gravo-<version>-win64.zip or -win32.zip.
if(WIN32)
  if(CMAKE_SIZEOF_VOID_P EQUAL 8)
    set(CPACK_SYSTEM_NAME win64)
  else()
    set(CPACK_SYSTEM_NAME win32)
  endif()
endif()
include(CPack)
