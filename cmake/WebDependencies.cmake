# The libraries of the page build. Emscripten's sysroot has none of the Debian packages, but the
# ones the engine and the game use are headers (glm, nlohmann-json, CLI11, stb): they are taken
# from the host's packages through a folder of links, so that the host's C library headers never
# reach the WebAssembly compile. Debian's libstb is a host library; the page compiles the stb
# implementations itself (src/platform/web/StbLibrary.cpp). The page has no threads.
set(HOLDSHORT_HOST_HEADERS ${CMAKE_BINARY_DIR}/host-headers)
file(MAKE_DIRECTORY ${HOLDSHORT_HOST_HEADERS})
foreach(dir glm nlohmann CLI)
  if(NOT EXISTS /usr/include/${dir})
    message(FATAL_ERROR "the page build needs the host's /usr/include/${dir} (scripts/install-deps installs it)")
  endif()
  file(CREATE_LINK /usr/include/${dir} ${HOLDSHORT_HOST_HEADERS}/${dir} SYMBOLIC)
endforeach()

# OpenAL: emscripten's own al.h and alc.h, with the host's extension headers (declarations only)
# beside them; what emscripten's OpenAL lacks it says at run time, and the device does without.
file(MAKE_DIRECTORY ${HOLDSHORT_HOST_HEADERS}/AL)
foreach(header al.h alc.h)
  file(CREATE_LINK ${EMSCRIPTEN_SYSROOT}/include/AL/${header} ${HOLDSHORT_HOST_HEADERS}/AL/${header} SYMBOLIC)
endforeach()
foreach(header alext.h efx.h)
  file(CREATE_LINK /usr/include/AL/${header} ${HOLDSHORT_HOST_HEADERS}/AL/${header} SYMBOLIC)
endforeach()

function(holdshort_header_target name)
  add_library(${name} INTERFACE IMPORTED GLOBAL)
  target_include_directories(${name} SYSTEM INTERFACE ${ARGN})
endfunction()
holdshort_header_target(glm::glm ${HOLDSHORT_HOST_HEADERS})
holdshort_header_target(nlohmann_json::nlohmann_json ${HOLDSHORT_HOST_HEADERS})
holdshort_header_target(CLI11::CLI11 ${HOLDSHORT_HOST_HEADERS})
holdshort_header_target(PkgConfig::STB /usr/include/stb)
add_library(Threads::Threads INTERFACE IMPORTED GLOBAL)

# libc++ 13 of emscripten 3.1.6 has coroutines only as <experimental/coroutine>: a <coroutine> of
# ours maps them into std. Its awaiters transfer control symmetrically, which needs tail calls.
add_compile_options(-mtail-call -fexceptions -Wno-deprecated-experimental-coroutine)
# clang reports private fields that the game declares for completeness but never reads (g++ does not)
add_compile_options(-Wno-unused-private-field)
include_directories(SYSTEM ${PROJECT_SOURCE_DIR}/src/platform/web/compat)
add_link_options(-mtail-call -fexceptions)

add_library(holdshort_stb STATIC ${PROJECT_SOURCE_DIR}/src/platform/web/StbLibrary.cpp)
target_include_directories(holdshort_stb SYSTEM PUBLIC /usr/include/stb)
target_compile_options(holdshort_stb PRIVATE -w) # third-party code
set_target_properties(PkgConfig::STB PROPERTIES INTERFACE_LINK_LIBRARIES holdshort_stb)

include(${CMAKE_CURRENT_LIST_DIR}/WebPocketsphinx.cmake)
