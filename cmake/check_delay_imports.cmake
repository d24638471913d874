# Run after linking a program (cmake -DPROGRAM=... -DNM=... -DDEF_DIR=... -P this file): fails,
# and removes the program, when a delay-loaded function was linked as an absolute 0. That is
# what GNU ld makes of a call through the __imp_ pointer of a dllimport declaration on i686: the
# delay-import library's thunk is dropped, its pointer stays null, and the first call jumps to
# address 0. The i686 build compiles Windows headers without dllimport (CMakeLists.txt), so every
# call goes through the thunk; this check keeps it that way.
#
# The check reads the program's symbols, so it also fails where it could not see a fault: a
# program without symbols (nm says "no symbols" and exits 0), no .def in DEF_DIR, or not one of
# the delay-loaded functions among the symbols.
cmake_minimum_required(VERSION 3.25)
function(refuse text)
  file(REMOVE "${PROGRAM}")
  message(FATAL_ERROR "${PROGRAM}: ${text}")
endfunction()

execute_process(COMMAND "${NM}" "${PROGRAM}" OUTPUT_VARIABLE symbols RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${NM} could not read ${PROGRAM}")
endif()
string(REGEX MATCHALL "[0-9a-fA-F]+ [A-Za-z] [^\n]+" listed "${symbols}")
if(NOT listed)
  refuse("${NM} lists no symbols (a stripped program?), so its delay-loaded calls cannot be checked")
endif()
string(REGEX MATCHALL "0+ A [^\n]+" absolute "${symbols}")
set(zero "")
foreach(line ${absolute})
  string(REGEX REPLACE "^0+ A " "" symbol "${line}")
  list(APPEND zero "${symbol}")
endforeach()
file(GLOB defs "${DEF_DIR}/*.def")
if(NOT defs)
  refuse("no delay-import .def file in ${DEF_DIR}")
endif()
set(broken "")
foreach(def ${defs})
  file(STRINGS "${def}" exports)
  foreach(name ${exports})
    if(name MATCHES "^(LIBRARY|EXPORTS)")
      continue()
    endif()
    set("delayed_${name}" 1)
    # i686 decorates C names with an underscore; x86_64 does not.
    if("_${name}" IN_LIST zero OR "${name}" IN_LIST zero)
      get_filename_component(dll "${def}" NAME_WE)
      list(APPEND broken "${dll}!${name}")
    endif()
  endforeach()
endforeach()
if(broken)
  list(JOIN broken " " text)
  refuse("delay-loaded functions linked as address 0: ${text}")
endif()

# A delay-loaded function shows as its thunk (T), its pointer (I __imp_...) or, broken, as A.
string(REGEX MATCHALL "[0-9a-fA-F]+ [TIA] [^\n]+" candidates "${symbols}")
set(seen "")
foreach(line ${candidates})
  string(REGEX REPLACE "^[0-9a-fA-F]+ [TIA] (__imp_)?" "" symbol "${line}")
  string(REGEX REPLACE "^_" "" undecorated "${symbol}")
  if(DEFINED "delayed_${symbol}" OR DEFINED "delayed_${undecorated}")
    set(seen "${symbol}")
    break()
  endif()
endforeach()
if(NOT seen)
  refuse("none of the delay-loaded functions of ${DEF_DIR}/*.def is among its symbols, so none could be checked")
endif()
