# Unity builds compile a folder's small files in batches: most of a file's compile time is the
# headers it shares with its neighbours. Names at file scope (anonymous namespaces included)
# must therefore be unique within a library; name them after the file.
# WS_SINGLE_TU compiles each target as one translation unit instead (the strictest case).
function(ws_unity target)
  if(WS_SINGLE_TU)
    set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 0)
  else()
    set_target_properties(${target} PROPERTIES UNITY_BUILD ${WS_UNITY} UNITY_BUILD_BATCH_SIZE ${WS_UNITY_BATCH})
  endif()
endfunction()

# Files that keep a translation unit of their own (the allocation counter of the tests, which
# replaces the global operator new). Library files never do: each library also compiles as one
# translation unit (WS_SINGLE_TU, and the ws_checks target).
function(ws_own_unit)
  set_source_files_properties(${ARGN} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
endfunction()

# ws_library(NAME DIR) builds one static library from every .cpp below DIR.
# New component files are picked up without editing the list.
function(ws_library name dir)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${dir}/*.cpp)
  if(sources)
    add_library(${name} STATIC ${sources})
  else()
    add_library(${name} STATIC ${PROJECT_SOURCE_DIR}/cmake/empty.cpp)
  endif()
  target_link_libraries(${name} PUBLIC ws_options)
  ws_unity(${name})
endfunction()

# A test's own code needs no heavy optimisation, while the libraries under test keep the build
# type's: in a release build the test files compile at -O1, under the sanitizers at -O0 (each
# about a fifth of that build's time; the suites run as fast).
function(ws_test_optimization target)
  if(WS_SANITIZE)
    target_compile_options(${target} PRIVATE -O0)
  else()
    target_compile_options(${target} PRIVATE $<$<CONFIG:Release>:-O1>)
  endif()
endfunction()

# ws_test(NAME DIR LIBS...) builds one GoogleTest executable from every .cpp below DIR.
function(ws_test name dir)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${dir}/*.cpp)
  add_executable(${name} ${sources})
  target_link_libraries(${name} PRIVATE ${ARGN} GTest::gtest GTest::gtest_main GTest::gmock)
  # Tests may read the checkout (fixtures, the content as written); the game never does.
  target_compile_definitions(${name} PRIVATE WS_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
  ws_unity(${name})
  ws_test_optimization(${name})
  include(GoogleTest)
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 300)
endfunction()
