# `qalcor --version` answers with no display at all and starts no window.
execute_process(
    COMMAND ${CMAKE_COMMAND} -E env --unset=DISPLAY --unset=WAYLAND_DISPLAY
            --unset=QT_QPA_PLATFORM ${PROGRAM} --version
    RESULT_VARIABLE result
    OUTPUT_VARIABLE out
    ERROR_VARIABLE err
    TIMEOUT 30)
if(NOT result EQUAL 0 OR NOT out STREQUAL "qalcor ${VERSION}\n" OR NOT err STREQUAL "")
    message(FATAL_ERROR "expected 'qalcor ${VERSION}' and status 0, got ${result}: [${out}] [${err}]")
endif()

# A version that cannot be written is no success.
if(EXISTS /dev/full)
    execute_process(
        COMMAND ${CMAKE_COMMAND} -E env --unset=DISPLAY ${PROGRAM} --version
        OUTPUT_FILE /dev/full
        RESULT_VARIABLE result
        ERROR_VARIABLE err
        TIMEOUT 30)
    if(NOT result EQUAL 1 OR NOT err MATCHES "cannot write")
        message(FATAL_ERROR "--version into a full disk: expected status 1 and a message, got ${result}: ${err}")
    endif()
endif()
