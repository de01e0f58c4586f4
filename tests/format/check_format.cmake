# Fails when clang-format would change a C++ file (.h, .cpp) in one of DIRS below ROOT: the sources and
# .clang-format agree. Folders named fixtures (test input kept as it is) and node_modules are not read.
#
#   cmake -DROOT=<tree> -DDIRS=<dir,dir...> -DCLANG_FORMAT=<program> -P check_format.cmake
cmake_minimum_required(VERSION 3.25)

string(REPLACE "," ";" DIRS "${DIRS}")
set(files)
foreach(dir ${DIRS})
    file(GLOB_RECURSE found RELATIVE ${ROOT} ${ROOT}/${dir}/*.h ${ROOT}/${dir}/*.cpp)
    list(APPEND files ${found})
endforeach()
list(FILTER files EXCLUDE REGEX "(^|/)(fixtures|node_modules)/")
list(SORT files)
list(LENGTH files count)
if(count EQUAL 0)
    message(FATAL_ERROR "source format: no C++ files in ${DIRS} below ${ROOT}")
endif()

execute_process(COMMAND ${CLANG_FORMAT} --dry-run --Werror --style=file ${files} WORKING_DIRECTORY ${ROOT}
                RESULT_VARIABLE result ERROR_VARIABLE complaints OUTPUT_QUIET)
if(NOT result EQUAL 0)
    string(REGEX MATCHALL "[^\n]+:[0-9]+:[0-9]+: error: code should be clang-formatted" found "${complaints}")
    set(changed)
    foreach(complaint ${found})
        string(REGEX REPLACE ":[0-9]+:[0-9]+: error: .*$" "" file "${complaint}")
        list(APPEND changed ${file})
    endforeach()
    list(REMOVE_DUPLICATES changed)
    string(REPLACE ";" "\n  " text "${changed}")
    message(FATAL_ERROR "source format: clang-format would change these files (clang-format -i makes them agree):\n"
                        "  ${text}\n\n${complaints}")
endif()
message(STATUS "source format: ${count} files as .clang-format has them")
