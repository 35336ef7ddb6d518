# The browser build's tests: the x87 arithmetic and every golden replay under node, and the page
# in headless Chromium.
if(FRONDEL_TESTS)
    set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
    set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
    set(gtest_disable_pthreads ON CACHE BOOL "" FORCE)
    add_subdirectory(/usr/src/googletest/googletest ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
    add_executable(frondel_web_tests ${PROJECT_SOURCE_DIR}/tests/core/numbers_test.cpp)
    target_link_libraries(frondel_web_tests PRIVATE frondel_game gtest_main)
    target_link_options(frondel_web_tests PRIVATE -sNODERAWFS=1 -sENVIRONMENT=node -sEXIT_RUNTIME=1)
    add_test(NAME web.numbers COMMAND frondel_web_tests)
    # Every golden replay through the command line under node.
    find_package(Python3 REQUIRED COMPONENTS Interpreter)
    add_test(NAME web.replays
             COMMAND ${Python3_EXECUTABLE} ${PROJECT_SOURCE_DIR}/tests/web/node_replays.py
                     ${PROJECT_SOURCE_DIR}/tests/replays ${CMAKE_CROSSCOMPILING_EMULATOR}
                     $<TARGET_FILE:frondel-node>)
    # The page in headless Chromium, checked against the native program.
    set(FRONDEL_NATIVE ${PROJECT_SOURCE_DIR}/build/frondel CACHE FILEPATH
        "the native frondel that the page is checked against")
    find_program(NODE node REQUIRED)
    add_test(NAME web.page COMMAND ${NODE} --test ${PROJECT_SOURCE_DIR}/tests/web/page.test.mjs)
    set_tests_properties(web.page PROPERTIES ENVIRONMENT
        "FRONDEL_SITE=${CMAKE_BINARY_DIR}/site;FRONDEL_NATIVE=${FRONDEL_NATIVE};FRONDEL_REPLAYS=${PROJECT_SOURCE_DIR}/tests/replays;FRONDEL_SHOTS=${CMAKE_BINARY_DIR}/screenshots")
    # The demonstration and the replay viewer on the page.
    add_test(NAME web.viewer COMMAND ${NODE} --test ${PROJECT_SOURCE_DIR}/tests/web/viewer.test.mjs)
    set_tests_properties(web.viewer PROPERTIES ENVIRONMENT
        "FRONDEL_SITE=${CMAKE_BINARY_DIR}/site;FRONDEL_REPLAYS=${PROJECT_SOURCE_DIR}/tests/replays")
endif()
