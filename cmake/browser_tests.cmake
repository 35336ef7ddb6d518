# The browser build's tests: the x87 arithmetic and every golden replay under node, generated
# games and the replay files' messages against the native program, the files it writes, and the
# page in headless Chromium and Firefox.
if(FRONDEL_TESTS)
    set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
    set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
    set(gtest_disable_pthreads ON CACHE BOOL "" FORCE)
    add_subdirectory(/usr/src/googletest/googletest ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
    add_executable(frondel_web_tests ${PROJECT_SOURCE_DIR}/tests/core/numbers_test.cpp)
    target_link_libraries(frondel_web_tests PRIVATE frondel_game gtest_main)
    target_link_options(frondel_web_tests PRIVATE -sNODERAWFS=1 -sENVIRONMENT=node -sEXIT_RUNTIME=1)
    add_test(NAME web.numbers COMMAND frondel_web_tests)
    set(FRONDEL_NATIVE ${PROJECT_SOURCE_DIR}/build/frondel CACHE FILEPATH
        "the native frondel that the page and the command line under node are checked against")
    # Every golden replay through the command line under node.
    find_package(Python3 REQUIRED COMPONENTS Interpreter)
    add_test(NAME web.replays
             COMMAND ${Python3_EXECUTABLE} ${PROJECT_SOURCE_DIR}/tests/web/node_replays.py
                     ${PROJECT_SOURCE_DIR}/tests/replays ${CMAKE_CROSSCOMPILING_EMULATOR}
                     $<TARGET_FILE:frondel-node>)
    # Generated games, native against node (tests/programs/generated_games.cpp).
    add_executable(frondel-generated-games ${PROJECT_SOURCE_DIR}/tests/programs/generated_games.cpp)
    target_link_libraries(frondel-generated-games PRIVATE frondel_runner)
    target_link_options(frondel-generated-games PRIVATE -sENVIRONMENT=node)
    set_target_properties(frondel-generated-games PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})
    set(FRONDEL_NATIVE_GAMES ${PROJECT_SOURCE_DIR}/build/tests/frondel_generated_games CACHE FILEPATH
        "the native program that plays the generated games")
    add_test(NAME web.generated_games
             COMMAND ${Python3_EXECUTABLE} ${PROJECT_SOURCE_DIR}/tests/web/generated_games.py
                     ${FRONDEL_NATIVE_GAMES} ${CMAKE_CROSSCOMPILING_EMULATOR}
                     $<TARGET_FILE:frondel-generated-games>)
    # Every replay file of the fuzz corpus told alike by the native program and under node.
    add_test(NAME web.replay_messages
             COMMAND ${Python3_EXECUTABLE} ${PROJECT_SOURCE_DIR}/tests/web/node_replay_messages.py
                     ${PROJECT_SOURCE_DIR}/tests/fuzz_corpus/replay_file ${FRONDEL_NATIVE}
                     ${CMAKE_CROSSCOMPILING_EMULATOR} $<TARGET_FILE:frondel-node>)
    # Its files as the native program writes them: owner, permissions, one writer at a time.
    add_test(NAME web.files
             COMMAND ${Python3_EXECUTABLE} ${PROJECT_SOURCE_DIR}/tests/web/node_files.py
                     ${PROJECT_SOURCE_DIR}/tests/replays ${FRONDEL_NATIVE}
                     ${CMAKE_CROSSCOMPILING_EMULATOR} $<TARGET_FILE:frondel-node>)
    # The page's Asyncify list, as cmake/asyncify_list.py makes and checks it, on a small program
    # that waits as the page does: it suspends and goes on under node, and without any one
    # function on the way to the wait the check of the linked program fails.
    add_test(NAME web.asyncify_list
             COMMAND ${Python3_EXECUTABLE} ${PROJECT_SOURCE_DIR}/tests/web/asyncify_list.py
                     ${CMAKE_CXX_COMPILER} ${CMAKE_CROSSCOMPILING_EMULATOR})
    # It links: emscripten finds its JavaScript tools where the configuration found them.
    set_tests_properties(web.asyncify_list PROPERTIES ENVIRONMENT "NODE_PATH=$ENV{NODE_PATH}")
    # The page in headless Chromium and Firefox, checked against the native program; the phone
    # in Chromium's device emulation; the demonstration and the replay viewer on the page.
    find_program(NODE node REQUIRED)
    set(page_tests "page chrome" "page firefox" "watching chrome" "watching firefox"
                   "product chrome" "product firefox" "phone chrome" "viewer chrome")
    foreach(page_test IN LISTS page_tests)
        separate_arguments(page_test)
        list(GET page_test 0 file)
        list(GET page_test 1 engine)
        set(name web.${file}.${engine})
        add_test(NAME ${name} COMMAND ${NODE} --test ${PROJECT_SOURCE_DIR}/tests/web/${file}.test.mjs)
        # A page test that passed with one of its tests skipped is reported as skipped, never as
        # passed: CI fails on it.
        set_tests_properties(${name} PROPERTIES SKIP_REGULAR_EXPRESSION "# skipped [1-9]" ENVIRONMENT
            "FRONDEL_BROWSER=${engine};FRONDEL_SITE=${CMAKE_BINARY_DIR}/site;FRONDEL_NATIVE=${FRONDEL_NATIVE};FRONDEL_REPLAYS=${PROJECT_SOURCE_DIR}/tests/replays;FRONDEL_SHOTS=${CMAKE_BINARY_DIR}/screenshots")
    endforeach()
endif()

# The game alone on a long replay, timed in-process under node (bench/README.md).
add_executable(frondel-long-replay ${PROJECT_SOURCE_DIR}/bench/long_replay.cpp)
target_link_libraries(frondel-long-replay PRIVATE frondel_autoplay)
target_link_options(frondel-long-replay PRIVATE -sENVIRONMENT=node)
set_target_properties(frondel-long-replay PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})
