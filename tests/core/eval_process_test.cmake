# Runs qalcor-eval as a process: a few lines in, the exact lines out, and the exit codes.
# EMULATOR runs a cross-built one (Wine for the Windows build).
file(WRITE ${CMAKE_CURRENT_BINARY_DIR}/eval_input.txt "1+2\nANS*2\nvar_r+1\nlog(8)\n")
execute_process(COMMAND ${EMULATOR} ${EVAL} --var r=2.5
    INPUT_FILE ${CMAKE_CURRENT_BINARY_DIR}/eval_input.txt
    OUTPUT_VARIABLE out RESULT_VARIABLE rc)
if(NOT rc EQUAL 0 OR NOT out STREQUAL "3\n6\n3.5\nError\n")
    message(FATAL_ERROR "unexpected output (${rc}): [${out}]")
endif()
execute_process(COMMAND ${EMULATOR} ${EVAL} --var a=1 --var A=2 OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc)
if(NOT rc EQUAL 2 OR err STREQUAL "")
    message(FATAL_ERROR "duplicate name should exit 2 with a message, got ${rc}: ${err}")
endif()
execute_process(COMMAND ${EMULATOR} ${EVAL} --help OUTPUT_VARIABLE out RESULT_VARIABLE rc)
if(NOT rc EQUAL 0 OR NOT out MATCHES "Usage")
    message(FATAL_ERROR "--help failed")
endif()
execute_process(COMMAND ${EMULATOR} ${EVAL} --var a=abc OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc)
if(NOT rc EQUAL 2 OR err STREQUAL "")
    message(FATAL_ERROR "a value without a number should exit 2 with a message, got ${rc}: ${err}")
endif()
execute_process(COMMAND ${EMULATOR} ${EVAL} --version OUTPUT_VARIABLE out RESULT_VARIABLE rc)
if(NOT rc EQUAL 0 OR NOT out STREQUAL "qalcor-eval ${VERSION}\n")
    message(FATAL_ERROR "--version should print 'qalcor-eval ${VERSION}', got ${rc}: [${out}]")
endif()
# A version or usage text that cannot be written is a failure, not a silent success.
if(EXISTS /dev/full)
    foreach(option --version --help)
        execute_process(COMMAND ${EMULATOR} ${EVAL} ${option} OUTPUT_FILE /dev/full ERROR_VARIABLE err
                        RESULT_VARIABLE rc)
        if(NOT rc EQUAL 1 OR NOT err MATCHES "cannot write")
            message(FATAL_ERROR "${option} into a full disk should exit 1 with a message, got ${rc}: ${err}")
        endif()
    endforeach()
endif()
# Input that cannot be read (a directory, here) is reported, not thrown out of the program.
if(NOT EMULATOR AND CMAKE_HOST_UNIX)
    execute_process(COMMAND ${EVAL} INPUT_FILE ${CMAKE_CURRENT_BINARY_DIR}
                    OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc)
    if(NOT rc EQUAL 1 OR NOT err MATCHES "cannot read the input")
        message(FATAL_ERROR "unreadable input should exit 1 with a message, got ${rc}: ${err}")
    endif()
endif()
# A name in Chinese on the command line reaches the store whole (on Windows the ANSI
# arguments would have turned it into "??").
file(WRITE ${CMAKE_CURRENT_BINARY_DIR}/eval_chinese.txt "var_半径*2\n")
execute_process(COMMAND ${EMULATOR} ${EVAL} --var 半径=2.5
    INPUT_FILE ${CMAKE_CURRENT_BINARY_DIR}/eval_chinese.txt
    OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc)
if(NOT rc EQUAL 0 OR NOT out STREQUAL "5\n")
    message(FATAL_ERROR "a Chinese variable name should work, got ${rc}: [${out}] ${err}")
endif()
