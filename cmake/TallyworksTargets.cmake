# A library made of every source under src/<dir> (new files are picked up at the next
# build). Its headers are reachable only through an include root of its own, holding a
# link to that one folder: a target sees the folders of the libraries it links and no
# others, so an include across layers that no DEPS entry declares fails to compile.
# A folder that holds only headers makes an interface library.
function(tallyworks_library name)
    cmake_parse_arguments(ARG "" "DIR" "DEPS;PRIVATE_DEPS;EXCLUDE" ${ARGN})
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/src/${ARG_DIR}/*.cpp")
    foreach(pattern IN LISTS ARG_EXCLUDE)
        list(FILTER sources EXCLUDE REGEX "${pattern}")
    endforeach()
    set(root "${CMAKE_BINARY_DIR}/include/${ARG_DIR}")
    file(MAKE_DIRECTORY "${root}")
    file(CREATE_LINK "${CMAKE_SOURCE_DIR}/src/${ARG_DIR}" "${root}/${ARG_DIR}" SYMBOLIC)
    if(sources)
        add_library(${name} STATIC ${sources})
        target_include_directories(${name} PUBLIC "${root}")
        target_link_libraries(${name} PUBLIC ${ARG_DEPS} PRIVATE ${ARG_PRIVATE_DEPS} tallyworks_warnings)
    else()
        add_library(${name} INTERFACE)
        target_include_directories(${name} INTERFACE "${root}")
        target_link_libraries(${name} INTERFACE ${ARG_DEPS})
    endif()
endfunction()

# One GoogleTest executable per folder under tests/; each test case is its own ctest
# entry. Files whose name ends in _slow.cpp go to a second executable labelled slow.
function(tallyworks_test_suite dir)
    cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
    file(GLOB_RECURSE all CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*.cpp")
    set(fast ${all})
    list(FILTER fast EXCLUDE REGEX "_slow\\.cpp$")
    set(slow ${all})
    list(FILTER slow INCLUDE REGEX "_slow\\.cpp$")
    string(REPLACE "/" "_" suite "${dir}")
    foreach(kind IN ITEMS fast slow)
        if(NOT ${kind})
            continue()
        endif()
        set(exe "tests_${suite}")
        # One label each: a list here would keep only its first entry.
        set(labels "${suite}")
        if(kind STREQUAL "slow")
            set(exe "tests_${suite}_slow")
            set(labels "slow")
        endif()
        add_executable(${exe} ${${kind}} ${TALLYWORKS_TEST_SUPPORT_SOURCES})
        target_include_directories(${exe} PRIVATE "${CMAKE_CURRENT_SOURCE_DIR}")
        target_link_libraries(${exe} PRIVATE ${ARG_DEPS} GTest::gtest GTest::gmock GTest::gtest_main
                                             tallyworks_warnings)
        target_compile_definitions(${exe} PRIVATE TALLYWORKS_TEST_BINARY_DIR="${CMAKE_BINARY_DIR}")
        gtest_discover_tests(${exe} DISCOVERY_MODE PRE_TEST PROPERTIES LABELS "${labels}")
    endforeach()
endfunction()
