# The library's reference: `cmake --build <dir> --target docs` writes <dir>/docs/html/index.html
# from the installed headers and the guide in docs/guide.md. Doxygen fails on any warning, so a
# broken reference or a malformed comment stops the build that checks it (scripts/test.sh).
find_package(Doxygen)
if(NOT DOXYGEN_FOUND)
  return()
endif()

get_property(NOTECHANNELS_PUBLIC_HEADERS GLOBAL PROPERTY NOTECHANNELS_PUBLIC_HEADERS)
list(JOIN NOTECHANNELS_PUBLIC_HEADERS " \\\n  " DOXYGEN_HEADERS)
configure_file(docs/Doxyfile.in "${CMAKE_CURRENT_BINARY_DIR}/docs/Doxyfile" @ONLY)
add_custom_target(docs
  COMMAND "${DOXYGEN_EXECUTABLE}" "${CMAKE_CURRENT_BINARY_DIR}/docs/Doxyfile"
  WORKING_DIRECTORY "${CMAKE_CURRENT_BINARY_DIR}/docs"
  COMMENT "Reference documentation in ${CMAKE_CURRENT_BINARY_DIR}/docs/html"
  VERBATIM)
