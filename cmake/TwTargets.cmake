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

# One test program per test folder, linked against the library it checks.
function(tw_test_folder folder)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/tests/${folder}/*.cpp")
  if(NOT sources)
    return()
  endif()
  string(REPLACE "/" "_" tname "tw_${folder}_tests")
  add_executable(${tname} ${sources})
  add_dependencies(${tname} tw_content)
  target_link_libraries(${tname} PRIVATE tw_test_support ${ARGN} GTest::gtest_main GTest::gmock)
  gtest_discover_tests(${tname}
    WORKING_DIRECTORY "${CMAKE_BINARY_DIR}"
    PROPERTIES ENVIRONMENT "TW_CONTENT_DIR=${TW_CONTENT_DIR};SDL_VIDEODRIVER=dummy;SDL_AUDIODRIVER=dummy;ALSOFT_DRIVERS=null"
    DISCOVERY_TIMEOUT 60)
endfunction()
