# Delay-import libraries. The program folder is one the user writes to, and Windows looks for a
# DLL that is not one of its known DLLs in the program's folder first: a winmm.dll placed there
# would be loaded in place of the system's. So the program imports at start only known DLLs
# (kernel32, user32, gdi32, advapi32, msvcrt), and every other DLL is delay-loaded: its first
# call loads it, after the entry point has limited the search to System32.
#
# GNU ld has no /DELAYLOAD; dlltool makes a delay-import library from a .def file, which is
# written here from the functions of mingw-w64's own import library.

# harmonaut_delay_import(NAME): an imported target delay_NAME for NAME.dll.
function(harmonaut_delay_import name)
  set(implib "${CMAKE_FIND_ROOT_PATH}/lib/lib${name}.a")
  if(NOT EXISTS "${implib}")
    message(FATAL_ERROR "no import library ${implib}")
  endif()
  set(dir "${CMAKE_BINARY_DIR}/delay-imports")
  set(def "${dir}/${name}.def")
  set(lib "${dir}/lib${name}_delay.a")
  if(NOT EXISTS "${lib}" OR "${implib}" IS_NEWER_THAN "${lib}"
     OR "${CMAKE_CURRENT_FUNCTION_LIST_FILE}" IS_NEWER_THAN "${lib}")
    execute_process(COMMAND "${CMAKE_NM}" -g --defined-only "${implib}"
                    OUTPUT_VARIABLE symbols RESULT_VARIABLE status)
    if(NOT status EQUAL 0)
      message(FATAL_ERROR "${CMAKE_NM} could not read ${implib}")
    endif()
    # A function has its thunk (T name) and its pointer (I __imp_name); data has only the
    # pointer and cannot be delay-loaded, so it is left out.
    string(REGEX MATCHALL "[0-9a-fA-F]+ T [^\n]+" thunks "${symbols}")
    set(exports "")
    foreach(line ${thunks})
      string(REGEX REPLACE "^[0-9a-fA-F]+ T " "" symbol "${line}")
      string(FIND "${symbols}" " I __imp_${symbol}\n" pointer)
      if(pointer EQUAL -1)
        continue()
      endif()
      if(CMAKE_SIZEOF_VOID_P EQUAL 4)
        string(REGEX REPLACE "^_" "" symbol "${symbol}")  # i686 decorates C names
      endif()
      string(APPEND exports "${symbol}\n")
    endforeach()
    if(exports STREQUAL "")
      message(FATAL_ERROR "no functions found in ${implib}")
    endif()
    file(MAKE_DIRECTORY "${dir}")
    file(WRITE "${def}" "LIBRARY ${name}.dll\nEXPORTS\n${exports}")
    set(kill_at "")
    if(CMAKE_SIZEOF_VOID_P EQUAL 4)
      set(kill_at -k)  # stdcall names are imported without their @n
    endif()
    # Run in the library's folder: dlltool names its symbols after the output path, which must
    # not carry the build folder into the program.
    execute_process(COMMAND "${CMAKE_DLLTOOL}" ${kill_at} --input-def "${name}.def"
                            --output-delaylib "lib${name}_delay.a" --dllname "${name}.dll"
                    WORKING_DIRECTORY "${dir}" RESULT_VARIABLE status)
    if(NOT status EQUAL 0)
      message(FATAL_ERROR "${CMAKE_DLLTOOL} could not make ${lib}")
    endif()
  endif()
  add_library(delay_${name} STATIC IMPORTED GLOBAL)
  set_target_properties(delay_${name} PROPERTIES IMPORTED_LOCATION "${lib}")
endfunction()
