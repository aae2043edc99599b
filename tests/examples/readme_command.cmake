# The README's one-line command builds the README's program against an installed
# copy of the library: install into a fresh prefix, check that the companion's
# headers stayed out of the system include folder, then run the command's
# pkg-config and compiler (as an argument list, no shell) on examples/clicks.cpp.
#
#   cmake -DBUILD_DIR=... -DSOURCE_DIR=... -DWORK_DIR=... -P readme_command.cmake
file(READ ${SOURCE_DIR}/README.md readme)
file(READ ${SOURCE_DIR}/examples/clicks.cpp program)

# The program in the README is examples/clicks.cpp, indented as a code block.
string(REGEX REPLACE "\n([^\n])" "\n    \\1" indented "${program}")
string(FIND "${readme}" "    ${indented}" at)
if(at EQUAL -1)
  message(FATAL_ERROR "README.md does not show examples/clicks.cpp as it is")
endif()

set(command "    g++ clicks.cpp -o clicks $(pkg-config --cflags --libs --static gravo-compat)")
string(FIND "${readme}" "${command}\n" at)
if(at EQUAL -1)
  message(FATAL_ERROR "README.md does not give the command:\n${command}")
endif()

file(REMOVE_RECURSE ${WORK_DIR})
set(prefix ${WORK_DIR}/prefix)
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${prefix}
  OUTPUT_QUIET RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "install failed")
endif()
foreach(header conio.h dos.h stdlib.h iostream.h fstream.h iomanip.h)
  if(EXISTS ${prefix}/include/${header})
    message(FATAL_ERROR "${header} was installed into the system include folder")
  endif()
endforeach()
foreach(header conio.h dos.h stdlib.h iostream.h fstream.h iomanip.h graphics.h)
  if(NOT EXISTS ${prefix}/include/gravo-compat/${header})
    message(FATAL_ERROR "${header} is missing from include/gravo-compat")
  endif()
endforeach()

file(GLOB_RECURSE pc_files ${prefix}/*/gravo-compat.pc)
list(GET pc_files 0 pc_file)
get_filename_component(pc_dir ${pc_file} DIRECTORY)
execute_process(
  COMMAND ${CMAKE_COMMAND} -E env PKG_CONFIG_PATH=${pc_dir}
    pkg-config --cflags --libs --static gravo-compat
  OUTPUT_VARIABLE flags OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "pkg-config does not know gravo-compat")
endif()
separate_arguments(flags UNIX_COMMAND "${flags}")

file(COPY ${SOURCE_DIR}/examples/clicks.cpp DESTINATION ${WORK_DIR})
execute_process(COMMAND g++ clicks.cpp -o clicks ${flags}
  WORKING_DIRECTORY ${WORK_DIR} RESULT_VARIABLE failed ERROR_VARIABLE errors)
if(failed OR NOT EXISTS ${WORK_DIR}/clicks)
  message(FATAL_ERROR "the README's command failed:\n${errors}")
endif()

# The companion's folder before the library's, so that its graphics.h is found.
execute_process(
  COMMAND ${CMAKE_COMMAND} -E env PKG_CONFIG_PATH=${pc_dir} pkg-config --cflags gravo-compat
  OUTPUT_VARIABLE compat_flags OUTPUT_STRIP_TRAILING_WHITESPACE)
separate_arguments(compat_flags UNIX_COMMAND "${compat_flags}")
list(FIND compat_flags "-I${pc_dir}/../../include/gravo-compat" companion_at)
list(FIND compat_flags "-I${pc_dir}/../../include" library_at)
if(companion_at EQUAL -1 OR library_at EQUAL -1 OR companion_at GREATER library_at)
  message(FATAL_ERROR "pkg-config --cflags gravo-compat does not put the companion's folder first: ${compat_flags}")
endif()
