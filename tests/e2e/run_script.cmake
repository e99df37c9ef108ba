# Plays one touch script through the airport command, as CTest runs the end-to-end journeys:
#   cmake -DAIRPORT=... -DPACK=... -DSCRIPT=... -DDATA=... -DFRESH=ON|OFF -P run_script.cmake
# A first line "# args: ..." gives the run more options. With FRESH the data folder is emptied
# first, so a journey never finds what an earlier test run stored; a script that continues
# another one's run (see CMakeLists.txt) keeps the folder that run left.
file(STRINGS "${SCRIPT}" first LIMIT_COUNT 1)
set(extra "")
if(first MATCHES "^# args: (.*)$")
  separate_arguments(extra UNIX_COMMAND "${CMAKE_MATCH_1}")
endif()
if(FRESH)
  file(REMOVE_RECURSE "${DATA}")
endif()
execute_process(COMMAND "${AIRPORT}" run --pack "${PACK}" --script "${SCRIPT}" ${extra} --data-dir "${DATA}"
                RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "airport run ended with ${status}")
endif()
