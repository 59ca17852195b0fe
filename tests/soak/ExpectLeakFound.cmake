# Runs varnel_soak with a planted leak and passes only when the run fails (status 1) with a
# message that names what grew:
#   cmake -DSOAK=<varnel_soak> -DLEAK=<kind> -DNAMES=<regex> -P ExpectLeakFound.cmake
execute_process(COMMAND ${SOAK} --frames 300 --plant-leak ${LEAK}
                RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT status EQUAL 1)
  message(FATAL_ERROR "a planted ${LEAK} leak ended with status ${status}, not 1:\n${out}${err}")
endif()
if(NOT err MATCHES "holds other than it did.*${NAMES} [0-9]+ -> [0-9]+ \\(\\+")
  message(FATAL_ERROR "a planted ${LEAK} leak failed without naming '${NAMES}' as grown:\n${err}")
endif()
message(STATUS "${err}")
