# Fails when the constant data of PROGRAM holds one of FOLDERS, in UTF-8 or
# in the UTF-16 that Qt's string literals are stored in. Run with -P.
find_program(OBJCOPY objcopy REQUIRED)
set(data ${PROGRAM}.rodata)
execute_process(COMMAND ${OBJCOPY} -O binary --only-section=.rodata ${PROGRAM} ${data}
    COMMAND_ERROR_IS_FATAL ANY)
file(READ ${data} bytes HEX)
file(REMOVE ${data})
foreach(folder ${FOLDERS})
    string(HEX "${folder}" narrow)
    string(REGEX REPLACE "(..)" "\\100" wide "${narrow}")
    foreach(form narrow wide)
        string(FIND "${bytes}" "${${form}}" at)
        if(NOT at EQUAL -1)
            message(FATAL_ERROR "${PROGRAM} holds the build machine's folder ${folder} (${form})")
        endif()
    endforeach()
endforeach()
