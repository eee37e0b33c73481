#include "common/Singleton.h"

namespace Common {

std::string UnqualifiedTypeName(const std::string& qualified) {
    // Namespaces end at the last "::" outside template arguments.
    std::size_t start = 0;
    int depth = 0;
    for (std::size_t i = 0; i + 1 < qualified.size(); ++i) {
        const char c = qualified[i];
        if (c == '<') ++depth;
        else if (c == '>') --depth;
        else if (depth == 0 && c == ':' && qualified[i + 1] == ':') start = i + 2;
    }
    return qualified.substr(start);
}

}  // namespace Common
