# Runs the program once and fails unless it exits with STATUS, its standard
# error matches ERROR (when given) and, with REPORT, the report it wrote
# there is JSON holding the member MEMBER (a path of names, |-separated),
# and with WRITES, the run wrote that file in its working folder.
# In ARGS (|-separated), %FF% stands for the byte 0xFF, which is not UTF-8.
# cmake [-DRACER_EMULATOR=<emulator>] -DRACER=<program> -DWORK=<folder> -DARGS=<args> -DSTATUS=<n> [-DERROR=<regex>]
#       [-DREPORT=<file> -DMEMBER=<path>] [-DWRITES=<file>] -P ExpectRun.cmake
cmake_minimum_required(VERSION 3.25)

string(ASCII 255 ff)
string(REPLACE "|" ";" args "${ARGS}")
string(REPLACE "%FF%" "${ff}" args "${args}")
string(REPLACE "|" ";" member "${MEMBER}")
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
execute_process(COMMAND ${RACER_EMULATOR} ${RACER} ${args} WORKING_DIRECTORY ${WORK}
  RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE errors)
if(NOT status STREQUAL STATUS)
  message(FATAL_ERROR "exit status ${status}, not ${STATUS}:\n${errors}")
endif()
if(DEFINED ERROR AND NOT errors MATCHES "${ERROR}")
  message(FATAL_ERROR "standard error does not say '${ERROR}':\n${errors}")
endif()
if(DEFINED REPORT)
  if(NOT EXISTS ${WORK}/${REPORT})
    message(FATAL_ERROR "no report at ${WORK}/${REPORT}")
  endif()
  file(READ ${WORK}/${REPORT} report)
  string(JSON value ERROR_VARIABLE missing GET "${report}" ${member})
  if(missing OR value STREQUAL "")
    message(FATAL_ERROR "the report has no ${MEMBER}: ${missing}\n${report}")
  endif()
endif()
if(DEFINED WRITES AND NOT EXISTS ${WORK}/${WRITES})
  message(FATAL_ERROR "the run did not write ${WRITES}")
endif()
