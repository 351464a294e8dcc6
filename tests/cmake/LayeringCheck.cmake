# cmake -DCASE=<case> -DHOLDSHORT_ROOT=<source dir> -DWORK=<scratch dir> -P LayeringCheck.cmake
# Configures the fixture in layering/ for one case and checks that the layering check lets the
# clean tree through and stops the others with a message naming what is wrong.
file(REMOVE_RECURSE ${WORK})
execute_process(
  COMMAND ${CMAKE_COMMAND} -S ${CMAKE_CURRENT_LIST_DIR}/layering -B ${WORK} -DCASE=${CASE}
          -DHOLDSHORT_ROOT=${HOLDSHORT_ROOT}
  RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
string(REGEX REPLACE "[ \t\r\n]+" " " output "${output}") # CMake wraps long messages

if(CASE STREQUAL "clean")
  set(expected "")
elseif(CASE STREQUAL "upward")
  set(expected "src/sneaky/Sneaky.h: #include \"high/High.h\": the sneaky library may include only sneaky, engine, airport, low")
elseif(CASE STREQUAL "later")
  set(expected "game library low depends on 'high', which is not a game library declared before it (declared so far: none)")
elseif(CASE STREQUAL "engine")
  set(expected "src/engine/Reach.h: #include \"low/Low.h\": the engine library may include only engine")
elseif(CASE STREQUAL "platform")
  set(expected "src/platform/one/One.h: #include \"platform/two/Two.h\": the platform/one library may include only platform/one, engine")
else()
  message(FATAL_ERROR "unknown case '${CASE}'")
endif()

if(expected STREQUAL "")
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "the clean fixture was refused: ${output}")
  endif()
elseif(result EQUAL 0)
  message(FATAL_ERROR "the ${CASE} fixture was accepted")
else()
  string(FIND "${output}" "${expected}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "the ${CASE} fixture was refused without naming the fault:\n${output}\nexpected: ${expected}")
  endif()
endif()
