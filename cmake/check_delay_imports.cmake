# Run after linking a program (cmake -DPROGRAM=... -DNM=... -DDEF_DIR=... -P this file): fails,
# and removes the program, when a delay-loaded function was linked as an absolute 0. That is
# what GNU ld makes of a call through the __imp_ pointer of a dllimport declaration on i686: the
# delay-import library's thunk is dropped, its pointer stays null, and the first call jumps to
# address 0. The i686 build compiles Windows headers without dllimport (CMakeLists.txt), so every
# call goes through the thunk; this check keeps it that way.
cmake_minimum_required(VERSION 3.25)
execute_process(COMMAND "${NM}" "${PROGRAM}" OUTPUT_VARIABLE symbols RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${NM} could not read ${PROGRAM}")
endif()
string(REGEX MATCHALL "0+ A [^\n]+" absolute "${symbols}")
set(zero "")
foreach(line ${absolute})
  string(REGEX REPLACE "^0+ A " "" symbol "${line}")
  list(APPEND zero "${symbol}")
endforeach()
file(GLOB defs "${DEF_DIR}/*.def")
set(broken "")
foreach(def ${defs})
  file(STRINGS "${def}" exports)
  foreach(name ${exports})
    if(name MATCHES "^(LIBRARY|EXPORTS)")
      continue()
    endif()
    # i686 decorates C names with an underscore; x86_64 does not.
    if("_${name}" IN_LIST zero OR "${name}" IN_LIST zero)
      get_filename_component(dll "${def}" NAME_WE)
      list(APPEND broken "${dll}!${name}")
    endif()
  endforeach()
endforeach()
if(broken)
  file(REMOVE "${PROGRAM}")
  list(JOIN broken " " text)
  message(FATAL_ERROR "${PROGRAM}: delay-loaded functions linked as address 0: ${text}")
endif()
