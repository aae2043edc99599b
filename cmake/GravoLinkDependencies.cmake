# The one list of what the library links. Each folder that needs a library names it
# once with gravo_link_dependency; the library links it, and the installed package
# files are written from the same list (gravo_write_link_dependencies), so that a
# program linking the static library by pkg-config or CMake gets exactly what the
# library was built with.
#
# gravo_link_dependency(TARGET <target or system library>
#                       [FIND <find_package arguments>] [FIND_CODE <CMake code>]
#                       [PKG_CONFIG <module>] [LIBS <linker flags>])
#   TARGET      what gravo_platform links (an imported target, or a plain library
#               name such as gdi32)
#   FIND        how the CMake package finds TARGET again: find_dependency(<FIND>)
#   FIND_CODE   the same as CMake code, for what find_dependency cannot find alone
#   PKG_CONFIG  its pkg-config module, for Requires.private
#   LIBS        its flags, for Libs.private, when it has no pkg-config module (or
#               this system's pkg-config does not know the one named)
function(gravo_link_dependency)
  cmake_parse_arguments(D "" "TARGET;PKG_CONFIG" "FIND;FIND_CODE;LIBS" ${ARGN})
  if(NOT D_TARGET)
    message(FATAL_ERROR "gravo_link_dependency: TARGET missing")
  endif()
  target_link_libraries(gravo_platform PRIVATE ${D_TARGET})
  set_property(GLOBAL APPEND PROPERTY GRAVO_LINK_TARGETS ${D_TARGET})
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
    set_property(GLOBAL APPEND PROPERTY GRAVO_LINK_PC_REQUIRES ${D_PKG_CONFIG})
  elseif(D_LIBS)
    set_property(GLOBAL APPEND PROPERTY GRAVO_LINK_PC_LIBS ${D_LIBS})
  endif()
endfunction()

# The list's targets, for the library to link: gravo_link_targets(<variable>).
function(gravo_link_targets variable)
  get_property(targets GLOBAL PROPERTY GRAVO_LINK_TARGETS)
  set(${variable} ${targets} PARENT_SCOPE)
endfunction()

# Sets GRAVO_PC_REQUIRES_PRIVATE, GRAVO_PC_LIBS_PRIVATE and GRAVO_FIND_DEPENDENCIES
# in the caller from the list, for configure_file of the package files.
macro(gravo_link_dependency_texts)
  get_property(_gravo_requires GLOBAL PROPERTY GRAVO_LINK_PC_REQUIRES)
  get_property(_gravo_libs GLOBAL PROPERTY GRAVO_LINK_PC_LIBS)
  get_property(_gravo_find GLOBAL PROPERTY GRAVO_LINK_FIND_CODE)
  list(REMOVE_DUPLICATES _gravo_requires)
  list(REMOVE_DUPLICATES _gravo_libs)
  list(REMOVE_DUPLICATES _gravo_find)
  list(JOIN _gravo_requires " " GRAVO_PC_REQUIRES_PRIVATE)
  list(JOIN _gravo_libs " " GRAVO_PC_LIBS_PRIVATE)
  list(JOIN _gravo_find "\n" GRAVO_FIND_DEPENDENCIES)
endmacro()
