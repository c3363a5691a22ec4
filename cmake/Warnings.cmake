# Our own targets get the full warning set; third-party headers stay quiet. The test command
# turns every warning into an error.
option(QALCOR_WERROR "Treat warnings in our own code as errors" OFF)

function(qalcor_warnings target)
    if(MSVC)
        target_compile_options(${target} PRIVATE /W4 /utf-8)
        if(QALCOR_WERROR)
            target_compile_options(${target} PRIVATE /WX)
        endif()
    else()
        target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wshadow
                               -Wnon-virtual-dtor -Wold-style-cast -Wcast-align -Woverloaded-virtual
                               -Wimplicit-fallthrough)
        if(QALCOR_WERROR)
            target_compile_options(${target} PRIVATE -Werror)
        endif()
        # GCC 12 reports a false -Wrestrict inside libstdc++'s std::string assignment at -O2
        # (GCC bug 105329); it says nothing about our code.
        if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
            target_compile_options(${target} PRIVATE -Wno-restrict)
        endif()
    endif()
endfunction()
