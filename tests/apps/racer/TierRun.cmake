# A tier forced from the command line in a track: the report names it as
# applied when the scene started, it is saved, and a later run on a device
# that would detect another tier keeps it.
# cmake [-DRACER_EMULATOR=<emulator>] -DRACER=<program> -DWORK=<folder> -DSCENE=<name> -P TierRun.cmake
cmake_minimum_required(VERSION 3.25)

file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})

function(check report path expected)
  string(JSON value ERROR_VARIABLE missing GET "${report}" ${path})
  if(missing OR NOT value STREQUAL "${expected}")
    string(JSON tier ERROR_VARIABLE none GET "${report}" deviceTier)
    message(FATAL_ERROR "${path} is '${value}', not '${expected}' ${missing}\n${tier}")
  endif()
endfunction()

# An 8 GB phone detects as High; the command line wins, then the saved tier.
foreach(run "forced;-dq3=low" "later;--processors=8")
  list(GET run 0 name)
  list(GET run 1 extra)
  execute_process(
    COMMAND ${RACER_EMULATOR} ${RACER} --headless --scene ${SCENE} --seconds 2 --seed 1 --device-memory=8192
            --processors=8 ${extra} --data-dir ${WORK}/data --report ${WORK}/${name}.json
    RESULT_VARIABLE status OUTPUT_QUIET ERROR_VARIABLE errors)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "the ${name} run failed (${status}):\n${errors}")
  endif()
  file(READ ${WORK}/${name}.json report)
  check("${report}" "deviceTier;current" "Low")
  check("${report}" "deviceTier;saved" "0")
  check("${report}" "deviceTier;applies;0;tier" "Low")
  check("${report}" "deviceTier;applies;0;cause" "start")
  check("${report}" "deviceTier;applies;0;scene" "${SCENE}")
  check("${report}" "deviceTier;applies;0;qualityLevel" "0")
  check("${report}" "log;error" "0")
  check("${report}" "log;exception" "0")
endforeach()

file(READ ${WORK}/forced.json report)
string(JSON writes LENGTH "${report}" prefsWritten)
math(EXPR last "${writes} - 1")
set(saved "")
foreach(i RANGE ${last})
  string(JSON key GET "${report}" prefsWritten ${i} key)
  if(key STREQUAL "DQ3_Tier")
    string(JSON saved GET "${report}" prefsWritten ${i} value)
  endif()
endforeach()
if(NOT saved STREQUAL "0")
  message(FATAL_ERROR "the forced run saved DQ3_Tier '${saved}', not 0")
endif()
