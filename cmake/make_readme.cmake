# Writes the shipped manual: the UTF-8 source with its character set declared as Shift_JIS and
# stored in CP932, the code page of the program and of the Japanese Windows it runs on.
# Usage: cmake -DSOURCE=docs/ReadMe.htm -DOUTPUT=<program folder>/ReadMe.htm -P make_readme.cmake
set(source_charset "<meta charset=\"UTF-8\">")
set(shipped_charset "<meta charset=\"Shift_JIS\">")
file(READ "${SOURCE}" text)
string(FIND "${text}" "${source_charset}" at)
if(at EQUAL -1)
  message(FATAL_ERROR "${SOURCE} must declare ${source_charset}")
endif()
string(REPLACE "${source_charset}" "${shipped_charset}" text "${text}")
file(WRITE "${OUTPUT}.utf8" "${text}")
execute_process(COMMAND iconv -f UTF-8 -t CP932 "${OUTPUT}.utf8"
                OUTPUT_FILE "${OUTPUT}.tmp" RESULT_VARIABLE status ERROR_VARIABLE error)
file(REMOVE "${OUTPUT}.utf8")
if(NOT status EQUAL 0)
  file(REMOVE "${OUTPUT}.tmp")
  message(FATAL_ERROR "${SOURCE} holds text that CP932 cannot store: ${error}")
endif()
file(RENAME "${OUTPUT}.tmp" "${OUTPUT}")
