/*
 * Demangles a runtime type name, keeping the raw one on failure, then scans once for the
 * qualifiers to cut.
 */
#include "engine/core/TypeName.h"

#include <cxxabi.h>

#include <cstdlib>

namespace Engine {

std::string TypeName(const std::type_info& type) {
    const char* mangled = type.name();
    int status = 0;
    char* demangled = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    const std::string qualified = (status == 0 && demangled) ? demangled : mangled;
    // The demangler allocates with malloc; the string above holds its own copy.
    std::free(demangled);
    return UnqualifiedTypeName(qualified);
}

std::string UnqualifiedTypeName(const std::string& qualified) {
    std::size_t start = 0;
    int depth = 0;
    for (std::size_t i = 0; i + 1 < qualified.size(); ++i) {
        const char c = qualified[i];
        // For "A::B<C::D>" start becomes 3; the inner "::" is at depth 1 and ignored.
        if (c == '<') ++depth;
        else if (c == '>') --depth;
        else if (depth == 0 && c == ':' && qualified[i + 1] == ':') start = i + 2;
    }
    return qualified.substr(start);
}

}  // namespace Engine
