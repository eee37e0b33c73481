#pragma once
// Readable class names for messages.
#include <string>
#include <typeinfo>

namespace Engine {

// The demangled name of `type` ("Engine::PhysicsWorld"), or the raw name if it cannot be demangled.
std::string TypeName(const std::type_info& type);

}  // namespace Engine
