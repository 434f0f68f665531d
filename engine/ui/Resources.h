#pragma once
#include <string>

namespace eng {
namespace resources {

// Reads a resource file (a path under the resource root) through the file utilities.
bool readText(const std::string& path, std::string& out);
bool exists(const std::string& path);

}  // namespace resources
}  // namespace eng
