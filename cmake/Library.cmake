# Declares the library of one source folder: the target named after the folder, headers included
# as "<folder>/<Header>.h", warnings, install rules, and (with NOTECHANNELS_CHECK_HEADERS) a check
# that every header compiles on its own. Only the public headers are installed (under their
# sub-folder, if any); INTERNAL_HEADERS (kernels, loop templates, helpers of the folder's own
# sources) stay in the source tree, and no installed header may include one.
# A folder split into sub-folders ("rooms") lists them in ROOMS, lowest first: a file may include
# headers of its own room and of the rooms before it, except HUB_SOURCES, which may include any.
#   notechannels_library(<folder> SOURCES ... [INTERNAL_HEADERS ...] [PUBLIC_LIBS ...] [PRIVATE_LIBS ...]
#                        [ROOMS ... [HUB_SOURCES ...]])
function(notechannels_library folder)
  cmake_parse_arguments(ARG "" "" "SOURCES;INTERNAL_HEADERS;PUBLIC_LIBS;PRIVATE_LIBS;ROOMS;HUB_SOURCES" ${ARGN})
  add_library(${folder} ${ARG_SOURCES} ${ARG_INTERNAL_HEADERS})
  target_include_directories(${folder} PUBLIC
    $<BUILD_INTERFACE:${PROJECT_SOURCE_DIR}>
    $<INSTALL_INTERFACE:include/notechannels>)
  target_link_libraries(${folder} PUBLIC ${ARG_PUBLIC_LIBS} PRIVATE ${ARG_PRIVATE_LIBS})
  # The headers are C++20: a program that links a target compiles as C++20 without asking.
  target_compile_features(${folder} PUBLIC cxx_std_20)
  set_target_properties(${folder} PROPERTIES OUTPUT_NAME notechannels_${folder})
  notechannels_warnings(${folder})

  set(headers ${ARG_SOURCES})
  list(FILTER headers INCLUDE REGEX "\\.h$")
  if(NOTECHANNELS_CHECK_HEADERS)
    set(checks)
    foreach(header IN LISTS headers ARG_INTERNAL_HEADERS)
      set(check "${CMAKE_CURRENT_BINARY_DIR}/header_check/${header}.cpp")
      file(CONFIGURE OUTPUT "${check}" CONTENT "#include \"${folder}/${header}\"\n")
      list(APPEND checks "${check}")
    endforeach()
    add_library(${folder}_header_check OBJECT ${checks})
    target_link_libraries(${folder}_header_check PRIVATE ${folder})
    notechannels_warnings(${folder}_header_check)
  endif()

  foreach(header IN LISTS headers)
    file(STRINGS "${CMAKE_CURRENT_SOURCE_DIR}/${header}" includes REGEX "^#include \"${folder}/")
    foreach(line IN LISTS includes)
      string(REGEX REPLACE "^#include \"${folder}/([^\"]+)\".*" "\\1" included "${line}")
      if(included IN_LIST ARG_INTERNAL_HEADERS)
        message(FATAL_ERROR "${folder}/${header} is installed but includes the internal ${folder}/${included}")
      endif()
    endforeach()
  endforeach()

  if(ARG_ROOMS)
    notechannels_check_rooms(${folder} "${ARG_ROOMS}" "${ARG_HUB_SOURCES}" ${ARG_SOURCES} ${ARG_INTERNAL_HEADERS})
  endif()

  # The reference documentation covers exactly what is installed.
  list(TRANSFORM headers PREPEND "${CMAKE_CURRENT_SOURCE_DIR}/")
  set_property(GLOBAL APPEND PROPERTY NOTECHANNELS_PUBLIC_HEADERS ${headers})

  install(TARGETS ${folder} EXPORT NoteChannelsTargets ARCHIVE DESTINATION lib LIBRARY DESTINATION lib)
  foreach(header IN LISTS headers)
    file(RELATIVE_PATH relative "${CMAKE_CURRENT_SOURCE_DIR}" "${header}")
    get_filename_component(room "${relative}" DIRECTORY)
    install(FILES ${header} DESTINATION include/notechannels/${folder}/${room})
  endforeach()
endfunction()

# Refuses, at configure time, a file that includes a header of a room after its own.
function(notechannels_check_rooms folder rooms hubs)
  string(REPLACE ";" ", " order "${rooms}")
  foreach(file IN LISTS ARGN)
    string(REGEX MATCH "^[^/]+" room "${file}")
    list(FIND rooms "${room}" level)
    if(level EQUAL -1)
      message(FATAL_ERROR "${folder}/${file} is in no room of ${folder}: ${order}")
    endif()
    if(file IN_LIST hubs)
      continue()
    endif()
    # Read again whenever the file changes, so that a new include is judged at the next build.
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${file}")
    file(STRINGS "${CMAKE_CURRENT_SOURCE_DIR}/${file}" includes REGEX "^#include \"${folder}/")
    foreach(line IN LISTS includes)
      string(REGEX REPLACE "^#include \"${folder}/([^/\"]+)/.*" "\\1" used "${line}")
      list(FIND rooms "${used}" usedLevel)
      if(usedLevel GREATER level)
        message(FATAL_ERROR "${folder}/${file} includes ${folder}/${used}/, a room after ${room}/ (the order: ${order})")
      endif()
    endforeach()
  endforeach()
endfunction()
