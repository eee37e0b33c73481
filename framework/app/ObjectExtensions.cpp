#include "framework/app/ObjectExtensions.h"

#include <cxxabi.h>

#include <cstdlib>

#include "engine/core/Log.h"

namespace QuorvexVR {

void ObjectExtensions::ReportNotAnInterface(const std::type_info& type) {
    int status = 0;
    char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    const std::string name = (status == 0 && demangled) ? demangled : type.name();
    std::free(demangled);
    Engine::Log::ErrorFormat("\"{0}\" is not an actual interface!", name);
}

}  // namespace QuorvexVR
