# The delay-import check must fail where it cannot see: run by ctest in a Windows build folder
# (cmake -DPROGRAM=... -DNM=... -DSTRIP=... -DDEF_DIR=... -DWORK=... -P this file). It passes on
# a copy of the program, and fails on a stripped copy and with a folder without .def files.
cmake_minimum_required(VERSION 3.25)
set(check "${CMAKE_CURRENT_LIST_DIR}/check_delay_imports.cmake")
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}/no-defs")

# run_check(EXPECTED COPY DEFS): runs the check on COPY and fails unless it exits as EXPECTED
# (0 or 1), the failure being the check's own and not a crash.
function(run_check expected copy defs)
  execute_process(COMMAND "${CMAKE_COMMAND}" -DPROGRAM=${copy} -DNM=${NM} -DDEF_DIR=${defs}
                          -P "${check}"
                  RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT status EQUAL expected)
    message(FATAL_ERROR "the check on ${copy} with ${defs} exited ${status}, not ${expected}:\n${err}")
  endif()
  message(STATUS "${copy} with ${defs}: exit ${status} ${err}")
endfunction()

file(COPY_FILE "${PROGRAM}" "${WORK}/program.exe")
run_check(0 "${WORK}/program.exe" "${DEF_DIR}")
file(COPY_FILE "${PROGRAM}" "${WORK}/stripped.exe")
execute_process(COMMAND "${STRIP}" "${WORK}/stripped.exe" RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${STRIP} could not strip a copy of ${PROGRAM}")
endif()
run_check(1 "${WORK}/stripped.exe" "${DEF_DIR}")
run_check(1 "${WORK}/program.exe" "${WORK}/no-defs")
file(REMOVE_RECURSE "${WORK}")
