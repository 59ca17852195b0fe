# Runs a check (handlernames, linkcheck, scripts/changelog) and passes only when it ends with
# status STATUS (2 with a message on stderr, else with none), when ERROR is given that message
# matches it, and when EXPECTED names a file, it prints exactly that file's lines:
#   cmake -DTOOL=<tool> "-DARGS=<a>|<b>" -DSTATUS=<n> [-DEXPECTED=<file>] [-DERROR=<regex>]
#         -P ExpectRun.cmake
# ARGS is |-separated, as a ; would split the test's command; an empty ARGS runs it bare.
cmake_minimum_required(VERSION 3.25)  # IN_LIST, and the project's own minimum
string(REPLACE "|" ";" args "${ARGS}")
execute_process(COMMAND ${TOOL} ${args} RESULT_VARIABLE status OUTPUT_VARIABLE out
                ERROR_VARIABLE err)
if(EXPECTED)
  file(READ ${EXPECTED} expected)
endif()

set(faults "")
if(NOT status STREQUAL "${STATUS}")
  string(APPEND faults "status ${status}, not ${STATUS}\n")
endif()
if(STATUS EQUAL 2 AND err STREQUAL "")
  string(APPEND faults "an error without a message on stderr\n")
elseif(NOT STATUS EQUAL 2 AND NOT err STREQUAL "")
  string(APPEND faults "a message on stderr:\n${err}")
endif()
if(ERROR AND NOT err MATCHES "${ERROR}")
  string(APPEND faults "the message does not match '${ERROR}':\n${err}")
endif()
if(EXPECTED AND NOT out STREQUAL expected)
  # Line by line: - expected but missing, + printed but not expected.
  string(REPLACE "\n" ";" want "${expected}")
  string(REPLACE "\n" ";" got "${out}")
  foreach(line IN LISTS want)
    if(NOT line IN_LIST got)
      string(APPEND faults "- ${line}\n")
    endif()
  endforeach()
  foreach(line IN LISTS got)
    if(NOT line IN_LIST want)
      string(APPEND faults "+ ${line}\n")
    endif()
  endforeach()
  string(APPEND faults "the output differs from ${EXPECTED}; it was:\n${out}")
endif()
if(faults)
  get_filename_component(tool "${TOOL}" NAME)
  message(FATAL_ERROR "${tool} ${args}:\n${faults}")
endif()
