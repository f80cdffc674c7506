# One test program per folder of tests/ that holds sources (tests/platform/core -> test_platform_core);
# tests/support is the shared harness every program links.
find_package(GTest REQUIRED)
include(GoogleTest)

file(GLOB_RECURSE SUPPORT_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/support/*.cpp)
add_library(toyphone_test_support STATIC ${SUPPORT_SOURCES})
target_include_directories(toyphone_test_support PUBLIC ${CMAKE_SOURCE_DIR}/tests)
target_link_libraries(toyphone_test_support PUBLIC toyphone_all GTest::gtest GTest::gmock)
target_compile_definitions(toyphone_test_support PUBLIC
  TOYPHONE_CONTENT_DIR="${TOYPHONE_CONTENT_OUT}"
  TOYPHONE_SOURCE_DIR="${CMAKE_SOURCE_DIR}"
  TOYPHONE_BINARY_DIR="${CMAKE_BINARY_DIR}")
add_dependencies(toyphone_test_support content toyphone camera_fixture)
target_precompile_headers(toyphone_test_support PRIVATE ${CMAKE_SOURCE_DIR}/tests/support/Precompiled.h)

file(GLOB_RECURSE TEST_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/*.cpp)
set(TEST_DIRS "")
foreach(src ${TEST_SOURCES})
  get_filename_component(dir ${src} DIRECTORY)
  # tests/fuzz holds libFuzzer targets, built by their own project (make fuzz-build).
  if(NOT dir MATCHES "/tests/support" AND NOT dir MATCHES "/fixtures" AND NOT dir MATCHES "/tests/fuzz")
    list(APPEND TEST_DIRS ${dir})
  endif()
endforeach()
list(REMOVE_DUPLICATES TEST_DIRS)
foreach(dir ${TEST_DIRS})
  file(RELATIVE_PATH rel ${CMAKE_SOURCE_DIR}/tests ${dir})
  string(REPLACE "/" "_" name "test_${rel}")
  string(REPLACE "-" "_" name "${name}")
  file(GLOB srcs CONFIGURE_DEPENDS ${dir}/*.cpp)
  add_executable(${name} ${srcs})
  target_link_libraries(${name} PRIVATE toyphone_test_support GTest::gtest_main)
  target_precompile_headers(${name} REUSE_FROM toyphone_test_support)
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  gtest_discover_tests(${name} TEST_PREFIX "${name}." DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 300
    ENVIRONMENT "ASAN_OPTIONS=detect_leaks=0:abort_on_error=0;UBSAN_OPTIONS=print_stacktrace=1")
endforeach()
