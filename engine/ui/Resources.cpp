#include "engine/ui/Resources.h"

#include <fstream>
#include <sstream>

namespace eng {
namespace resources {

// TODO: through FileUtils once it lands.
bool readText(const std::string& path, std::string& out) {
  std::ifstream in("res/" + path, std::ios::binary);
  if (!in) return false;
  std::ostringstream ss;
  ss << in.rdbuf();
  out = ss.str();
  return true;
}

bool exists(const std::string& path) {
  std::ifstream in("res/" + path);
  return static_cast<bool>(in);
}

}  // namespace resources
}  // namespace eng
