# Most of a source file's compile time is parsing the standard library's and the project's
# headers, the same for every file of a library: the files of a library or a test program compile
# eight to a translation unit (a generated source that includes them, Unity/unity_N_cxx.cxx in
# the target's folder of the tree), so that each batch parses them once. A name at file scope,
# anonymous namespaces included, is therefore seen by the other files of its batch: two files may
# not give one name two meanings. A source file with options of its own (COMPILE_OPTIONS)
# compiles alone. scripts/tidy-all splits the batches again, so that clang-tidy checks each file
# alone.
# GCC warns of a class whose member's type lies in an anonymous namespace unless the class is
# defined in the file compiled (a class so defined in a header would break the one-definition
# rule); in a batch every source file is an included one, so the warning would flag each private
# implementation class of a file (platform::Font::Impl) that it does not flag in the file alone.
function(zv_compile_together target)
  set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 8)
  target_compile_options(${target} PRIVATE $<$<CXX_COMPILER_ID:GNU>:-Wno-subobject-linkage>)
endfunction()

# One static library per folder of src/; the include root is src/, so every
# include names the layer it comes from ("core/zvmsg.h"). FAMILIES names the
# subfolders by family whose sources belong to the same library
# ("widgets/buttons/zvbutton.h"). EXCLUDE names sources of the folder that
# another library of it holds.
function(zv_library name)
  cmake_parse_arguments(ARG "" "" "DEPS;PUBLIC_DEPS;FAMILIES;EXCLUDE" ${ARGN})
  set(patterns ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  foreach(family ${ARG_FAMILIES})
    list(APPEND patterns ${CMAKE_CURRENT_SOURCE_DIR}/${family}/*.cpp)
  endforeach()
  file(GLOB sources CONFIGURE_DEPENDS ${patterns})
  foreach(excluded ${ARG_EXCLUDE})
    list(REMOVE_ITEM sources ${CMAKE_CURRENT_SOURCE_DIR}/${excluded})
  endforeach()
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${name} PUBLIC ${ARG_PUBLIC_DEPS} PRIVATE ${ARG_DEPS})
  zv_compile_together(${name})
endfunction()

# Qt's widget headers are most of the compile time of a file of the Qt views: a target that uses
# them parses the ones its files share once.
function(zv_precompile_qt_widgets target)
  target_precompile_headers(${target} PRIVATE <QApplication> <QDialog> <QLabel> <QLineEdit> <QPushButton>
                                              <QBoxLayout> <QGroupBox> <QTimer> <QTreeWidget>)
endfunction()

# The environment every test program needs, whatever the caller's holds: Qt's offscreen platform
# and SDL's dummy drivers, so that plain `ctest` needs neither a display nor a sound card.
set(ZV_TEST_ENVIRONMENT QT_QPA_PLATFORM=offscreen SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy)

# One test program per library, from every *_test.cpp of the calling folder.
# A program run on an X server of its own, as a person uses it (tests/support/x11_run.py
# <scenario>): Xvfb, the program's own X11 platform (Qt's xcb, SDL's x11), input from xdotool,
# windows read back with xwd and compared with the layer's reviewed pictures. CTest skips it where
# Xvfb or xdotool is missing, and the script fails instead when CI=true. Each program runs once in
# CI: a Qt program in the sanitizer tree (not again in its run with memory reused, which leaves
# out the label "x11"); with OPTIMISED, in the optimised tree, the build that users run. The
# thread-checked tree builds no programs.
function(zv_x11_test layer scenario)
  cmake_parse_arguments(ARG "OPTIMISED" "" "" ${ARGN})
  if(ARG_OPTIMISED AND (ZV_SANITIZE OR ZV_TSAN))
    return()
  endif()
  if(NOT ARG_OPTIMISED AND NOT ZV_SANITIZE)
    return()
  endif()
  add_test(NAME x11.${scenario}
           COMMAND python3 ${PROJECT_SOURCE_DIR}/tests/support/x11_run.py --bin ${PROJECT_BINARY_DIR}/bin
                   --goldens ${PROJECT_SOURCE_DIR}/tests/data/golden/${layer} --out ${ZV_GOLDEN_OUTPUT_DIR}
                   --font ${ZV_TEST_FONT_FILE} ${scenario})
  set_tests_properties(x11.${scenario} PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 300 LABELS x11)
endfunction()

function(zv_test_program name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*_test.cpp)
  add_executable(${name} ${sources})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} zv_test_support GTest::gmock GTest::gtest_main)
  # GoogleTest's headers are a quarter of a test file's compile time: each program parses them once.
  target_precompile_headers(${name} PRIVATE <gmock/gmock.h> <gtest/gtest.h>)
  # Each test file parses the project's headers and instantiates GoogleTest's templates anew;
  # compiled a few files to a translation unit, a program costs a fraction of that.
  zv_compile_together(${name})
  # A test program's own files set up and check: in the optimised tree they compile at -O1, a third
  # faster than at -O2 and still with GCC's flow warnings, while the libraries they test keep the
  # tree's optimisation.
  target_compile_options(${name} PRIVATE $<$<CONFIG:RelWithDebInfo>:-O1>)
  target_compile_definitions(${name} PRIVATE ZV_TEST_DATA_DIR="${PROJECT_SOURCE_DIR}/tests/data"
                                             ZV_TEST_FONT_FILE="${ZV_TEST_FONT_FILE}")
  # CTest runs each GoogleTest suite as one test, registered from the program's own listing once
  # it is linked; the label names the program, so that a preset can run the tests of a few
  # programs.
  set(suites_file ${CMAKE_CURRENT_BINARY_DIR}/${name}_suites.cmake)
  # The environment goes to the script joined by "|": a ";" would split the command's argument.
  string(REPLACE ";" "|" environment "${ZV_TEST_ENVIRONMENT}")
  add_custom_command(
    TARGET ${name} POST_BUILD
    BYPRODUCTS ${suites_file}
    COMMAND ${CMAKE_COMMAND} -D TEST_PROGRAM=$<TARGET_FILE:${name}> -D TEST_NAME=${name}
            -D WORKING_DIR=${CMAKE_CURRENT_BINARY_DIR} -D SUITES_FILE=${suites_file}
            -D TEST_TIMEOUT=600 -DTEST_ENVIRONMENT=${environment}
            -P ${PROJECT_SOURCE_DIR}/cmake/GTestSuites.cmake
    VERBATIM)
  # Until the program is built, CTest shows one failing test that says so.
  set(include_file ${CMAKE_CURRENT_BINARY_DIR}/${name}_include.cmake)
  file(WRITE ${include_file}
       "if(EXISTS [==[${suites_file}]==])\n"
       "  include([==[${suites_file}]==])\n"
       "else()\n"
       "  add_test(${name}_NOT_BUILT ${name}_NOT_BUILT)\n"
       "endif()\n")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${include_file})
endfunction()

# The tests of a family folder (tests/<layer>/<family>/, as src/ has it), compiled into the test
# program of the layer folder that adds it: the program, its CTest tests and their label stay the
# layer's.
function(zv_test_family program)
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*_test.cpp)
  target_sources(${program} PRIVATE ${sources})
endfunction()

# A fuzz target and the inputs kept for it: the seed corpus (tests/data/fuzz/<name>) and the
# named cases (tests/fuzz/cases/<name>), every input a fuzzer has found that once broke something.
# In the fuzz build the program is a libFuzzer target, which CTest also runs briefly from those
# inputs; elsewhere it is linked to a plain driver. In every build CTest replays each kept input
# once (fuzzcases.<name>). OPTIONS are further libFuzzer options of that target's CTest run.
function(zv_fuzz_target name source)
  cmake_parse_arguments(ARG "" "" "DEPS;OPTIONS" ${ARGN})
  add_executable(${name} ${source})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS})
  # Tests, fuzz targets among them, include their helpers by the one root tests/ ("fuzz/readerfuzz.h").
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
  set(corpus ${PROJECT_SOURCE_DIR}/tests/data/fuzz/${name})
  set(cases ${PROJECT_SOURCE_DIR}/tests/fuzz/cases/${name})
  set(seeds ${corpus})
  if(IS_DIRECTORY ${cases})
    list(APPEND seeds ${cases})
  endif()
  if(ZV_FUZZ)
    target_link_options(${name} PRIVATE -fsanitize=fuzzer)
    set(work ${CMAKE_CURRENT_BINARY_DIR}/${name}_corpus)
    list(JOIN seeds "' '" seed_args)
    list(JOIN ARG_OPTIONS " " options)
    # An input that breaks the target (a crash, a failed check, a leak, a time-out) is kept as a
    # case of its own, to be committed; the folder goes again where it stays empty.
    add_test(NAME fuzz.${name}
             COMMAND sh -c "mkdir -p '${work}' '${cases}' && '$<TARGET_FILE:${name}>' -max_total_time=${ZV_FUZZ_SECONDS} -rss_limit_mb=2048 ${options} -artifact_prefix='${cases}/' '${work}' '${seed_args}'
                            status=$?
                            rmdir '${cases}' 2>/dev/null
                            exit $status")
    set_tests_properties(fuzz.${name} PROPERTIES TIMEOUT 300 LABELS fuzz)
  else()
    target_link_libraries(${name} PRIVATE zv_fuzz_replay)
  endif()
  list(TRANSFORM seeds APPEND /*)
  file(GLOB inputs CONFIGURE_DEPENDS ${seeds})
  if(inputs)
    add_test(NAME fuzzcases.${name} COMMAND ${name} ${inputs})
    set_tests_properties(fuzzcases.${name} PROPERTIES TIMEOUT 300 LABELS fuzzcases
                                                      ENVIRONMENT "${ZV_TEST_ENVIRONMENT}")
  endif()
endfunction()
set(ZV_FUZZ_SECONDS 15 CACHE STRING "Seconds each fuzz target runs under CTest")
