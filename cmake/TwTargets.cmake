# One library per source folder. Sources are picked up by glob so that adding a
# class is adding a file pair; CONFIGURE_DEPENDS re-globs on every build.
function(tw_library name folder)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/src/${folder}/*.cpp")
  if(sources)
    add_library(${name} STATIC ${sources})
    target_include_directories(${name} PUBLIC "${CMAKE_SOURCE_DIR}/src")
    target_link_libraries(${name} PUBLIC ${ARGN})
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE "${CMAKE_SOURCE_DIR}/src")
    target_link_libraries(${name} INTERFACE ${ARGN})
  endif()
endfunction()

# Every test runs headless and silent, with its data folder inside the build tree.
set(TW_TEST_ENVIRONMENT
    "TW_CONTENT_DIR=${TW_CONTENT_DIR}"
    SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy ALSOFT_DRIVERS=null
    "XDG_DATA_HOME=${CMAKE_BINARY_DIR}/test-data-home")

# Seconds a test may take before CTest stops it, by label.
set(TW_TIMEOUT_unit 60)
set(TW_TIMEOUT_content 180)
set(TW_TIMEOUT_e2e 300)
set(TW_TIMEOUT_server 300)

# tw_test_folder(FOLDER [LABEL unit|e2e|content|server] LIBRARIES...): one test program per
# test folder, linked against the libraries it checks; each of its tests is a CTest test
# with the label (unit unless given) and that label's time-out.
function(tw_test_folder folder)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "LABEL" "")
  if(NOT arg_LABEL)
    set(arg_LABEL unit)
  endif()
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/tests/${folder}/*.cpp")
  if(NOT sources)
    return()
  endif()
  string(REPLACE "/" "_" tname "tw_${folder}_tests")
  add_executable(${tname} ${sources})
  add_dependencies(${tname} tw_content)
  target_link_libraries(${tname} PRIVATE tw_test_support ${arg_UNPARSED_ARGUMENTS} GTest::gtest_main GTest::gmock)
  # gtest_discover_tests keeps only the first variable of a list given as ENVIRONMENT, so
  # the program runs under cmake -E env instead, its test listing included.
  set_property(TARGET ${tname} PROPERTY CROSSCOMPILING_EMULATOR "${CMAKE_COMMAND}" -E env ${TW_TEST_ENVIRONMENT})
  gtest_discover_tests(${tname}
    WORKING_DIRECTORY "${CMAKE_BINARY_DIR}"
    PROPERTIES LABELS ${arg_LABEL} TIMEOUT ${TW_TIMEOUT_${arg_LABEL}}
    DISCOVERY_TIMEOUT 60)
endfunction()

# tw_test(NAME LABEL COMMAND...): a test that is a program or a script of its own.
function(tw_test name label)
  add_test(NAME ${name} COMMAND ${ARGN})
  set_tests_properties(${name} PROPERTIES LABELS ${label} TIMEOUT ${TW_TIMEOUT_${label}}
                       ENVIRONMENT "${TW_TEST_ENVIRONMENT}")
endfunction()
