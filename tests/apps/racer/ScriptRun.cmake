# Plays a script in a fresh folder (its working folder, so the script's
# screenshots land there) and fails unless the run exits 0 (every action
# done), it wrote each file of WRITES, and its report, with the runs of
# blanks and line breaks made single spaces, matches each of MATCH1, MATCH2, ...
# cmake [-DRACER_EMULATOR=<emulator>] -DRACER=<program> -DWORK=<folder> -DSCRIPT=<file> -DARGS=<a|b|...>
#       [-DWRITES=<a|b|...>] [-DMATCH1=<regex> ...] -P ScriptRun.cmake
cmake_minimum_required(VERSION 3.25)

string(REPLACE "|" ";" args "${ARGS}")
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
execute_process(
  COMMAND ${RACER_EMULATOR} ${RACER} --headless --script ${SCRIPT} --data-dir ${WORK}/data --report ${WORK}/report.json
          --log-file ${WORK}/run.log ${args}
  WORKING_DIRECTORY ${WORK} RESULT_VARIABLE status OUTPUT_QUIET ERROR_VARIABLE errors)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "the script run failed (${status}):\n${errors}\nsee ${WORK}/report.json and ${WORK}/run.log")
endif()
string(REPLACE "|" ";" writes "${WRITES}")
foreach(file IN LISTS writes)
  if(NOT EXISTS ${WORK}/${file})
    message(FATAL_ERROR "the run did not write ${file}\nsee ${WORK}/run.log")
  endif()
endforeach()
file(READ ${WORK}/report.json report)
string(REGEX REPLACE "[ \n]+" " " flat "${report}")
foreach(i RANGE 1 9)
  if(DEFINED MATCH${i} AND NOT flat MATCHES "${MATCH${i}}")
    message(FATAL_ERROR "the report does not match ${MATCH${i}}\nsee ${WORK}/report.json")
  endif()
endforeach()
message(STATUS "the script ran to its end")
