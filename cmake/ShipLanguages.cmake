# Places the language files and flag pictures shipped with the program into the LANGUAGE folder
# beside it, without overwriting a file the user has changed.
#
# RECORD_DIR keeps the copy last shipped into TARGET_DIR. A file in TARGET_DIR is replaced only when
# it is missing or still equal to that record (nobody touched it since); a file the user edited stays
# as it is, and the build says so.
#
# Run with: cmake -DSOURCE_DIR=... -DTARGET_DIR=... -DRECORD_DIR=... -P ShipLanguages.cmake

foreach(var SOURCE_DIR TARGET_DIR RECORD_DIR)
    if(NOT ${var})
        message(FATAL_ERROR "ShipLanguages.cmake needs ${var}")
    endif()
endforeach()

file(MAKE_DIRECTORY "${TARGET_DIR}" "${RECORD_DIR}")
file(GLOB shipped LIST_DIRECTORIES false "${SOURCE_DIR}/*.lng" "${SOURCE_DIR}/*.bmp")

foreach(source IN LISTS shipped)
    get_filename_component(name "${source}" NAME)
    set(target "${TARGET_DIR}/${name}")
    set(record "${RECORD_DIR}/${name}")
    file(SHA256 "${source}" new_hash)

    set(copy FALSE)
    if(NOT EXISTS "${target}")
        set(copy TRUE)
    else()
        file(SHA256 "${target}" target_hash)
        if(target_hash STREQUAL new_hash)
            set(copy FALSE)
        elseif(EXISTS "${record}")
            file(SHA256 "${record}" record_hash)
            if(target_hash STREQUAL record_hash)
                set(copy TRUE)
            endif()
        endif()
        if(NOT copy AND NOT target_hash STREQUAL new_hash)
            message(STATUS "LANGUAGE/${name} differs from the shipped file and is kept as it is")
            continue()
        endif()
    endif()

    if(copy)
        file(COPY_FILE "${source}" "${target}")
    endif()
    file(COPY_FILE "${source}" "${record}" ONLY_IF_DIFFERENT)
endforeach()
