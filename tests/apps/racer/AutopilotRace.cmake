# Runs one whole race headless on autopilot and fails unless the run ended by
# itself with every racer home, each with its lap times, and nothing logged
# as an error.
# cmake [-DRACER_EMULATOR=<emulator>] -DRACER=<program> -DWORK=<folder> -DSCENE=<name> -DLAPS=<n> -DOPPONENTS=<n> -P AutopilotRace.cmake
cmake_minimum_required(VERSION 3.25)

file(REMOVE_RECURSE ${WORK})
execute_process(
  COMMAND ${RACER_EMULATOR} ${RACER} --headless --scene ${SCENE} --autopilot --seconds 900 --seed 1 --pref RaceLapCount=${LAPS}
          --pref RaceOpponentCount=${OPPONENTS} --data-dir ${WORK} --report ${WORK}.json
  RESULT_VARIABLE status OUTPUT_QUIET ERROR_VARIABLE errors)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "the race failed (${status}):\n${errors}")
endif()
file(READ ${WORK}.json report)
string(JSON errors GET "${report}" log error)
if(NOT errors EQUAL 0)
  message(FATAL_ERROR "${errors} errors logged: ${WORK}.json")
endif()
string(JSON simulated GET "${report}" simulatedSeconds)
if(simulated GREATER_EQUAL 899)
  message(FATAL_ERROR "the race did not end by itself: ${WORK}.json")
endif()
string(JSON racers LENGTH "${report}" race racers)
math(EXPR expected "${OPPONENTS} + 1")
if(NOT racers EQUAL expected)
  message(FATAL_ERROR "${racers} racers, not ${expected}")
endif()
math(EXPR last "${racers} - 1")
foreach(i RANGE ${last})
  string(JSON name GET "${report}" race racers ${i} name)
  string(JSON finish TYPE "${report}" race racers ${i} finishTime)
  string(JSON laps LENGTH "${report}" race racers ${i} lapTimes)
  if(NOT finish STREQUAL "NUMBER" OR NOT laps EQUAL LAPS)
    message(FATAL_ERROR "${name} did not finish ${LAPS} laps: ${WORK}.json")
  endif()
endforeach()
message(STATUS "${racers} racers home after ${simulated} s")
