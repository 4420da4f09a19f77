#pragma once

#include <string>

namespace dz {

// The directory that holds the running executable, where the report file goes.
// Falls back to "." when the kernel cannot tell.
std::string program_directory();

}  // namespace dz
