#include "img_parts.h"
namespace img {
bool make_autogen(const std::string&) { return true; }
}  // namespace img
