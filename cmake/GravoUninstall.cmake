# `cmake --build <build> --target uninstall` removes what `cmake --install <build>`
# installed from that build: the files its install_manifest.txt lists, then the
# folders of our own that are left empty. Nothing else is touched.
add_custom_target(uninstall
  COMMAND ${CMAKE_COMMAND} -DMANIFEST=${CMAKE_BINARY_DIR}/install_manifest.txt
    -P ${CMAKE_CURRENT_LIST_DIR}/uninstall.cmake
  COMMENT "Removing what was installed from ${CMAKE_BINARY_DIR}")
