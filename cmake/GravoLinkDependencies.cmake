# The one list of what the libraries link. Each folder that needs a library names it
# once with gravo_link_dependency; the library links it, and the installed package
# files are written from the same list (gravo_link_dependency_texts,
# gravo_write_static_dependencies), so that a program linking the static libraries
# by pkg-config or CMake gets exactly what they were built with.
#
# gravo_link_dependency([FOR <library>] TARGET <target or system library>
#                       [FIND <find_package arguments>] [FIND_CODE <CMake code>]
#                       [PKG_CONFIG <module>] [LIBS <linker flags>])
#   FOR         the library that links it: gravo_platform (the default, whose objects
#               make gravo) or gravo_compat
#   TARGET      what it links (an imported target, or a plain library name such as
#               gdi32)
#   FIND        how the CMake package finds TARGET again: find_dependency(<FIND>)
#   FIND_CODE   the same as CMake code, for what find_dependency cannot find alone
#   PKG_CONFIG  its pkg-config module, for Requires.private
#   LIBS        its flags, for Libs.private, when it has no pkg-config module (or
#               this system's pkg-config does not know the one named)
function(gravo_link_dependency)
  cmake_parse_arguments(D "" "FOR;TARGET;PKG_CONFIG" "FIND;FIND_CODE;LIBS" ${ARGN})
  if(NOT D_TARGET)
    message(FATAL_ERROR "gravo_link_dependency: TARGET missing")
  endif()
  if(NOT D_FOR)
    set(D_FOR gravo_platform)
  endif()
  target_link_libraries(${D_FOR} PRIVATE ${D_TARGET})
  set_property(GLOBAL APPEND PROPERTY GRAVO_LINK_TARGETS_${D_FOR} ${D_TARGET})
  if(D_FIND)
    list(JOIN D_FIND " " find)
    set_property(GLOBAL APPEND PROPERTY GRAVO_LINK_FIND_CODE "find_dependency(${find})")
  endif()
  if(D_FIND_CODE)
    set_property(GLOBAL APPEND PROPERTY GRAVO_LINK_FIND_CODE "${D_FIND_CODE}")
  endif()
  # A module that this system's pkg-config does not know is named by its flags.
  if(D_PKG_CONFIG)
    find_package(PkgConfig QUIET)
    if(PKG_CONFIG_FOUND)
      pkg_check_modules(_gravo_probe_${D_PKG_CONFIG} QUIET ${D_PKG_CONFIG})
    endif()
    if(NOT _gravo_probe_${D_PKG_CONFIG}_FOUND AND D_LIBS)
      set(D_PKG_CONFIG)
    endif()
  endif()
  if(D_PKG_CONFIG)
    set_property(GLOBAL APPEND PROPERTY GRAVO_LINK_PC_REQUIRES_${D_FOR} ${D_PKG_CONFIG})
  elseif(D_LIBS)
    set_property(GLOBAL APPEND PROPERTY GRAVO_LINK_PC_LIBS_${D_FOR} ${D_LIBS})
  endif()
endfunction()

# The platform's targets, for the library to link: gravo_link_targets(<variable>).
function(gravo_link_targets variable)
  get_property(targets GLOBAL PROPERTY GRAVO_LINK_TARGETS_gravo_platform)
  set(${variable} ${targets} PARENT_SCOPE)
endfunction()

# Sets GRAVO_PC_REQUIRES_PRIVATE and GRAVO_PC_LIBS_PRIVATE in the caller from what
# <library> links, for configure_file of its pkg-config file:
# gravo_link_dependency_texts(<library>).
macro(gravo_link_dependency_texts library)
  get_property(_gravo_requires GLOBAL PROPERTY GRAVO_LINK_PC_REQUIRES_${library})
  get_property(_gravo_libs GLOBAL PROPERTY GRAVO_LINK_PC_LIBS_${library})
  list(REMOVE_DUPLICATES _gravo_requires)
  list(REMOVE_DUPLICATES _gravo_libs)
  list(JOIN _gravo_requires " " GRAVO_PC_REQUIRES_PRIVATE)
  list(JOIN _gravo_libs " " GRAVO_PC_LIBS_PRIVATE)
endmacro()

# Writes and installs gravoStaticDependencies.cmake, which the CMake package reads
# before the static libraries' targets: a find_dependency for everything both link.
# Called once every library has named its dependencies.
function(gravo_write_static_dependencies destination)
  get_property(find GLOBAL PROPERTY GRAVO_LINK_FIND_CODE)
  list(REMOVE_DUPLICATES find)
  list(JOIN find "\n" find)
  file(CONFIGURE OUTPUT ${CMAKE_BINARY_DIR}/gravoStaticDependencies.cmake
    CONTENT "# What a program linking the static libraries links besides them.\n${find}\n")
  install(FILES ${CMAKE_BINARY_DIR}/gravoStaticDependencies.cmake DESTINATION ${destination})
endfunction()
