# Shared compile options for every target of the project.
add_library(ws_options INTERFACE)
target_compile_options(ws_options INTERFACE
  -Wall -Wextra -Wno-unused-parameter -Wno-missing-field-initializers -Wnon-virtual-dtor -Woverloaded-virtual -Wimplicit-fallthrough)
if(WS_WERROR)
  target_compile_options(ws_options INTERFACE -Werror)
endif()
if(WS_SANITIZE)
  target_compile_options(ws_options INTERFACE -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  target_link_options(ws_options INTERFACE -fsanitize=address,undefined)
endif()
target_include_directories(ws_options INTERFACE ${PROJECT_SOURCE_DIR})
target_compile_definitions(ws_options INTERFACE GLM_FORCE_XYZW_ONLY GLM_ENABLE_EXPERIMENTAL)
# g++ 12 at -O3 reports string concatenations as overlapping copies (a known false positive).
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  target_compile_options(ws_options INTERFACE -Wno-restrict)
  # In a unity batch every source counts as an included file, so a class of one file with a
  # member of an anonymous-namespace type of that same file would be reported.
  target_compile_options(ws_options INTERFACE -Wno-subobject-linkage)
  # With the sanitizers' instrumentation g++ 12 reports libstdc++'s own std::regex and
  # std::function state as maybe uninitialized, depending on what a unity batch inlines (a known
  # false positive); the release build keeps the warning as an error.
  if(WS_SANITIZE)
    target_compile_options(ws_options INTERFACE -Wno-maybe-uninitialized)
  endif()
endif()
