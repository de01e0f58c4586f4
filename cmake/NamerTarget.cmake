include(NamerLayers)

# Warnings as errors on the project's own targets only, never on third-party code.
function(namer_warnings target)
    target_compile_options(${target} PRIVATE -Wall -Wextra -Werror)
endfunction()

# A static library: namer_library(name [LAYER layer] SOURCES ... DEPS ...). With LAYER (a layer, or "service"),
# the configuration stops when DEPS name a layer that one may not use.
function(namer_library name)
    cmake_parse_arguments(ARG "" "LAYER" "SOURCES;DEPS" ${ARGN})
    if(ARG_LAYER)
        namer_check_layer_deps(${ARG_LAYER} ${ARG_DEPS})
    endif()
    add_library(${name} STATIC ${ARG_SOURCES})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(${name} PUBLIC ${ARG_DEPS})
    namer_warnings(${name})
endfunction()

# Stops the configuration when `user` (a layer, or "service") is given a dependency on a layer it may not use
# (cmake/NamerLayers.cmake): namer_check_layer_deps(user dep...). Targets that are no layer (Boost, system
# libraries) are not looked at.
function(namer_check_layer_deps user)
    foreach(dep ${ARGN})
        if(dep STREQUAL "namer_service")
            set(used service)
        elseif(dep MATCHES "^namer_(.+)$" AND CMAKE_MATCH_1 IN_LIST NAMER_LAYERS)
            set(used ${CMAKE_MATCH_1})
        else()
            continue()
        endif()
        namer_layer_may_use(${user} ${used} allowed)
        if(NOT allowed)
            message(FATAL_ERROR "${user} may not depend on ${used}: see the layer graph in cmake/NamerLayers.cmake")
        endif()
    endforeach()
endfunction()

# The one target of a layer of src/: namer_layer(layer SOURCES ... DEPS ...) makes namer_<layer> in the layer's
# folder. DEPS name only layers below it; a layer without sources is header-only.
function(namer_layer layer)
    cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
    if(NOT layer IN_LIST NAMER_LAYERS)
        message(FATAL_ERROR "src/${layer} is not a layer of the graph in cmake/NamerLayers.cmake")
    endif()
    if(ARG_SOURCES)
        namer_library(namer_${layer} LAYER ${layer} SOURCES ${ARG_SOURCES} DEPS ${ARG_DEPS})
    else()
        namer_check_layer_deps(${layer} ${ARG_DEPS})
        add_library(namer_${layer} INTERFACE)
        target_include_directories(namer_${layer} INTERFACE ${PROJECT_SOURCE_DIR}/src)
        target_link_libraries(namer_${layer} INTERFACE ${ARG_DEPS})
    endif()
endfunction()

# A GoogleTest executable registered with CTest: namer_test(name SOURCES ... DEPS ...).
# Under the cross build CTest runs it through CMAKE_CROSSCOMPILING_EMULATOR (Wine).
function(namer_test name)
    cmake_parse_arguments(ARG "" "TIMEOUT" "SOURCES;DEPS" ${ARGN})
    add_executable(${name} ${ARG_SOURCES})
    target_link_libraries(${name} PRIVATE ${ARG_DEPS} GTest::gtest GTest::gtest_main)
    namer_warnings(${name})
    if(WIN32)
        target_link_options(${name} PRIVATE -static)
    endif()
    add_test(NAME ${name} COMMAND ${name})
    if(ARG_TIMEOUT)
        set_tests_properties(${name} PROPERTIES TIMEOUT ${ARG_TIMEOUT})
    endif()
endfunction()
