# Structure checks, built on demand (`cmake --build --preset release --target ws_checks`; CI runs
# them): every header compiles alone, and every library compiles as ONE translation unit, which
# fails on two file-scope names alike within a library. Both only parse (-fsyntax-only), so
# they cost a fraction of a build and write no objects.
#
# ws_single_tu_check(LIB) is called by each library folder after its ws_library.

add_custom_target(ws_checks)

set(WS_STD_HEADERS <algorithm> <array> <chrono> <cmath> <cstdint> <filesystem> <functional> <map> <memory>
    <optional> <set> <string> <string_view> <unordered_map> <utility> <variant> <vector>)

# Each library's sources in one unity file, parsed with the library's own flags and usage
# requirements.
function(ws_single_tu_check lib)
  get_target_property(sources ${lib} SOURCES)
  get_target_property(source_dir ${lib} SOURCE_DIR)
  set(absolute)
  foreach(s ${sources})
    if(NOT IS_ABSOLUTE ${s})
      set(s ${source_dir}/${s})
    endif()
    list(APPEND absolute ${s})
  endforeach()
  add_library(${lib}_single_tu OBJECT EXCLUDE_FROM_ALL ${absolute})
  target_link_libraries(${lib}_single_tu PRIVATE $<TARGET_PROPERTY:${lib},LINK_LIBRARIES>)
  target_include_directories(${lib}_single_tu PRIVATE $<TARGET_PROPERTY:${lib},INCLUDE_DIRECTORIES>)
  target_compile_definitions(${lib}_single_tu PRIVATE $<TARGET_PROPERTY:${lib},COMPILE_DEFINITIONS>)
  target_compile_options(${lib}_single_tu PRIVATE $<TARGET_PROPERTY:${lib},COMPILE_OPTIONS>)
  target_compile_options(${lib}_single_tu PRIVATE -fsyntax-only)
  set_target_properties(${lib}_single_tu PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 0)
  add_dependencies(ws_checks ${lib}_single_tu)
endfunction()

# One generated source per header of the libraries and the executable: `#include "x.hpp"` and
# nothing else.
function(ws_header_check)
  file(GLOB_RECURSE headers CONFIGURE_DEPENDS RELATIVE ${PROJECT_SOURCE_DIR}
       ${PROJECT_SOURCE_DIR}/engine/*.hpp ${PROJECT_SOURCE_DIR}/fps/*.hpp ${PROJECT_SOURCE_DIR}/sdk/*.hpp
       ${PROJECT_SOURCE_DIR}/game/*.hpp ${PROJECT_SOURCE_DIR}/present/*.hpp ${PROJECT_SOURCE_DIR}/app/*.hpp)
  set(stubs)
  foreach(h ${headers})
    string(MAKE_C_IDENTIFIER ${h} id)
    set(stub ${CMAKE_BINARY_DIR}/header_check/${id}.cpp)
    file(CONFIGURE OUTPUT ${stub} CONTENT "#include \"${h}\"\n" @ONLY)
    list(APPEND stubs ${stub})
  endforeach()
  add_library(ws_header_check OBJECT EXCLUDE_FROM_ALL ${stubs})
  target_link_libraries(ws_header_check PRIVATE game present nlohmann_json::nlohmann_json pugixml::pugixml
                        PkgConfig::BULLET CLI11::CLI11)
  # The standard library comes precompiled (about half of each parse); our own headers, and
  # every outside one, are read as the stub names them.
  target_precompile_headers(ws_header_check PRIVATE ${WS_STD_HEADERS})
  set_source_files_properties(${stubs} PROPERTIES COMPILE_OPTIONS -fsyntax-only)
  set_target_properties(ws_header_check PROPERTIES UNITY_BUILD OFF)
  add_dependencies(ws_checks ws_header_check)
endfunction()
