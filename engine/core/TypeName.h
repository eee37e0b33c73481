#pragma once
// Class names for messages: the type's own name, without the namespaces (or enclosing classes) it is
// declared in, so a message reads "Pool", not "QuorvexVR::Application::Pools::Pool". Every message
// that names a type goes through here, so they all name types alike.
#include <string>
#include <typeinfo>

namespace Engine {

// The own name of `type` ("PhysicsWorld"), from its demangled name; the raw name if it cannot be
// demangled.
std::string TypeName(const std::type_info& type);

// `qualified` without its namespaces: what follows the last "::" outside template arguments
// ("Holder<Arena::Enemy>" of "Common::Holder<Arena::Enemy>").
std::string UnqualifiedTypeName(const std::string& qualified);

}  // namespace Engine
