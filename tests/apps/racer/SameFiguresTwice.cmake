# Runs the program twice on the same scene, seed and simulated frame time and
# fails unless the two reports agree once the wall-clock figures are taken
# out, and the drive test reported at least one car.
# cmake [-DRACER_EMULATOR=<emulator>] -DRACER=<program> -DWORK=<folder> -DSCENE=<name> -DSECONDS=<s> -DSEED=<n> -DFRAME_DT=<s> -P SameFiguresTwice.cmake
cmake_minimum_required(VERSION 3.25)

foreach(run 1 2)
  set(data ${WORK}/run${run})
  file(REMOVE_RECURSE ${data})
  file(REMOVE ${data}.json)
  execute_process(
    COMMAND ${RACER_EMULATOR} ${RACER} --headless --scene ${SCENE} --seconds ${SECONDS} --seed ${SEED} --frame-dt ${FRAME_DT}
            --drive-test --data-dir ${data} --report ${data}.json
    RESULT_VARIABLE status OUTPUT_QUIET ERROR_VARIABLE errors)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "run ${run} failed (${status}):\n${errors}")
  endif()
  file(READ ${data}.json report)
  string(JSON report REMOVE "${report}" wallSeconds)
  string(JSON report REMOVE "${report}" render frameTimeMs)
  string(JSON report REMOVE "${report}" render renderTimeMs)
  set(report${run} "${report}")
endforeach()

string(JSON cars LENGTH "${report1}" driveTest cars)
if(cars LESS 1)
  message(FATAL_ERROR "the drive test reported no car in ${SECONDS} s")
endif()

if(NOT report1 STREQUAL report2)
  string(JSON count LENGTH "${report1}")
  math(EXPR last "${count} - 1")
  set(differ "")
  foreach(i RANGE ${last})
    string(JSON member MEMBER "${report1}" ${i})
    string(JSON one GET "${report1}" ${member})
    string(JSON two ERROR_VARIABLE missing GET "${report2}" ${member})
    if(missing OR NOT one STREQUAL two)
      list(APPEND differ ${member})
    endif()
  endforeach()
  list(JOIN differ ", " differ)
  message(FATAL_ERROR "two runs with the same seed and frame time differ in: ${differ}\n${WORK}/run1.json\n${WORK}/run2.json")
endif()
message(STATUS "two runs gave the same figures (${cars} cars in the drive test)")
