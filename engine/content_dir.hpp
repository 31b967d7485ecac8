#pragma once
// Where the running program finds its content (tables, texts, pictures, clips): a folder at a
// fixed place relative to the executable, so that the build tree and an installed tree work
// alike and neither needs the source checkout. In both, executables sit one folder below the
// root and the content in <root>/share/waveshooter (the build copies it there).

#include <filesystem>

namespace engine {

// The running program's own file, symbolic links resolved; empty when it cannot be told.
std::filesystem::path executable_path();

// <folder of the executable>/<the build's content path>, normalised ("../share/waveshooter"
// by default); empty when the executable's path cannot be told. It may not exist.
std::filesystem::path content_dir_beside_executable();

}  // namespace engine
