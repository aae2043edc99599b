# Programs in the browser: every program that links the library is a page (.html,
# with its .js and .wasm) whose main runs on a worker, with the page's script and
# shell (graphics/platform/web/), shared memory that grows, and the functions the
# page calls kept. gravo_web_files(target FILE...) puts data files beside the
# program in its file system, under their own names.
include(GNUInstallDirs)
set(GRAVO_WEB_SOURCE ${PROJECT_SOURCE_DIR}/graphics/platform/web)
set(GRAVO_WEB_INSTALLED ${CMAKE_INSTALL_DATADIR}/gravo/web)
set(GRAVO_WEB_EXPORTS _main _malloc _free _gravo_web_key _gravo_web_pointer _gravo_web_focus
  _gravo_web_command _gravo_web_close_command _gravo_web_menu _gravo_web_answer
  _gravo_web_picture _gravo_web_bytes _gravo_web_moments _gravo_web_idle _gravo_web_take_painted)
list(JOIN GRAVO_WEB_EXPORTS "," GRAVO_WEB_EXPORT_LIST)
function(gravo_web_file_option name option)
  target_link_options(gravo INTERFACE
    "SHELL:${option} $<BUILD_INTERFACE:${GRAVO_WEB_SOURCE}/${name}>$<INSTALL_INTERFACE:${GRAVO_WEB_INSTALLED}/${name}>")
endfunction()
# MINIFY_HTML=0: Debian's Emscripten 3.1.6 fails calling its HTML minifier.
set(GRAVO_WEB_LINK_OPTIONS -pthread -sPROXY_TO_PTHREAD=1 -sALLOW_MEMORY_GROWTH=1
  -sINITIAL_MEMORY=67108864 -sEXIT_RUNTIME=1 -sPTHREAD_POOL_SIZE=4 -sMINIFY_HTML=0
  -sEXPORTED_FUNCTIONS=${GRAVO_WEB_EXPORT_LIST} CACHE INTERNAL "")
target_link_options(gravo INTERFACE ${GRAVO_WEB_LINK_OPTIONS})
gravo_web_file_option(page_calls.js --js-library)
gravo_web_file_option(page.js --pre-js)
gravo_web_file_option(shell.html --shell-file)
install(FILES ${GRAVO_WEB_SOURCE}/page_calls.js ${GRAVO_WEB_SOURCE}/page.js
  ${GRAVO_WEB_SOURCE}/shell.html DESTINATION ${GRAVO_WEB_INSTALLED})
install(FILES ${GRAVO_WEB_SOURCE}/isolation.js DESTINATION ${GRAVO_WEB_INSTALLED}
  RENAME gravo-isolation.js)

function(gravo_web_files target)
  foreach(file ${ARGN})
    get_filename_component(name ${file} NAME)
    target_link_options(${target} PRIVATE "SHELL:--preload-file ${file}@${name}")
    set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${file})
  endforeach()
endfunction()

# What tools/gravo-webcc compiles and links a user's program with: the same options
# as the programs here, written as shell arrays for the build tree (gravo-webcc.conf
# in the build folder) and for an installation (share/gravo/web/gravo-webcc.conf,
# where ${GRAVO_PREFIX} stands for the prefix the script finds itself in).
function(gravo_write_webcc_settings file)
  cmake_parse_arguments(W "" "PRE_JS;SHELL;ISOLATION" "INCLUDES;LIBRARIES;SCRIPTS" ${ARGN})
  set(text "# Written by the build: the options of a program for the browser.\n")
  string(APPEND text "GRAVO_WEB_COMPILE=(")
  foreach(dir ${W_INCLUDES})
    string(APPEND text " \"-I${dir}\"")
  endforeach()
  string(APPEND text " )\nGRAVO_WEB_LIBRARIES=(")
  foreach(library ${W_LIBRARIES})
    string(APPEND text " \"${library}\"")
  endforeach()
  string(APPEND text " )\nGRAVO_WEB_LINK=(")
  foreach(option ${GRAVO_WEB_LINK_OPTIONS})
    string(APPEND text " ${option}")
  endforeach()
  foreach(script ${W_SCRIPTS})
    string(APPEND text " --js-library \"${script}\"")
  endforeach()
  string(APPEND text " --pre-js \"${W_PRE_JS}\" --shell-file \"${W_SHELL}\" )\n")
  string(APPEND text "GRAVO_WEB_ISOLATION=\"${W_ISOLATION}\"\n")
  file(GENERATE OUTPUT ${file} CONTENT "${text}")
endfunction()
