# holdshort_add_game_library(NAME <folder> SOURCES <file>... [DEPENDS <folder>...])
#
# Builds the game folder src/<folder> as the static library holdshort_<folder>, linked with the
# engine, the airport layout reader and the game libraries it DEPENDS on. At configure time it
# checks the folder's files: every #include "<src folder>/..." must name the folder itself,
# engine, airport or a declared dependency, and a dependency must be a game library declared
# before this one. Declaration order is therefore a layering, and a cycle between folders cannot
# be built.
#
# holdshort_check_includes(NAME <library> DIR <dir> ALLOWED <folder>...)
#
# The include check of a library of src/: every #include "<src folder>/..." of a file under DIR
# must name one of the ALLOWED folders. The platforms count by their own folder ("platform/gl"),
# so that one platform reaches another only where it says so. The game libraries use it through
# holdshort_add_game_library; the engine, the layout reader and the platforms call it themselves.
#
# HOLDSHORT_SOURCE_FOLDERS (the folders of src/) must be set before the first call of either.
function(holdshort_check_includes)
  cmake_parse_arguments(PARSE_ARGV 0 arg "" "NAME;DIR" "ALLOWED")
  file(GLOB_RECURSE files CONFIGURE_DEPENDS ${arg_DIR}/*.h ${arg_DIR}/*.cpp ${arg_DIR}/*.inc)
  foreach(file IN LISTS files)
    file(STRINGS ${file} lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"[^\"/]+/")
    foreach(line IN LISTS lines)
      string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"(([^\"/]+)/[^\"]*)\".*" "\\1;\\2" parts "${line}")
      list(GET parts 0 header)
      list(GET parts 1 folder)
      if(NOT folder IN_LIST HOLDSHORT_SOURCE_FOLDERS)
        continue()
      endif()
      if(folder STREQUAL "platform" AND header MATCHES "^platform/([^/]+)/")
        set(folder "platform/${CMAKE_MATCH_1}")
      endif()
      if(NOT folder IN_LIST arg_ALLOWED)
        list(JOIN arg_ALLOWED ", " allowedText)
        message(FATAL_ERROR "${file}: #include \"${header}\": the ${arg_NAME} library may include only "
                            "${allowedText} (a folder it uses must be a library declared before it and "
                            "named as what it may include)")
      endif()
    endforeach()
  endforeach()
endfunction()

function(holdshort_add_game_library)
  cmake_parse_arguments(PARSE_ARGV 0 arg "" "NAME" "SOURCES;DEPENDS")
  if(NOT arg_NAME OR NOT arg_SOURCES)
    message(FATAL_ERROR "holdshort_add_game_library: NAME and SOURCES are needed")
  endif()
  get_property(declared GLOBAL PROPERTY HOLDSHORT_GAME_LIBRARIES)
  foreach(dependency IN LISTS arg_DEPENDS)
    if(NOT dependency IN_LIST declared)
      list(JOIN declared ", " declaredText)
      if(NOT declaredText)
        set(declaredText "none")
      endif()
      message(FATAL_ERROR "game library ${arg_NAME} depends on '${dependency}', which is not a game library "
                          "declared before it (declared so far: ${declaredText})")
    endif()
  endforeach()

  holdshort_check_includes(NAME ${arg_NAME} DIR ${CMAKE_CURRENT_SOURCE_DIR}
                           ALLOWED ${arg_NAME} engine airport ${arg_DEPENDS})

  add_library(holdshort_${arg_NAME} STATIC ${arg_SOURCES})
  target_link_libraries(holdshort_${arg_NAME} PUBLIC holdshort_engine holdshort_airport)
  foreach(dependency IN LISTS arg_DEPENDS)
    target_link_libraries(holdshort_${arg_NAME} PUBLIC holdshort_${dependency})
  endforeach()
  set_property(GLOBAL APPEND PROPERTY HOLDSHORT_GAME_LIBRARIES ${arg_NAME})
endfunction()
