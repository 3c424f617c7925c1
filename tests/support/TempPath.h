#pragma once

#include <unistd.h>

#include <filesystem>
#include <string>

namespace testsupport {

// A path in the temporary folder that is this test run's alone: several checkouts may run their
// tests at the same time on one machine.
inline std::filesystem::path TempPath(const std::string& name) {
    return std::filesystem::temp_directory_path() / (name + "-" + std::to_string(::getpid()));
}

}  // namespace testsupport
