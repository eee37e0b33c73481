// Messages name a type by its own name: namespaces (named, anonymous or enclosing classes) are
// dropped, template arguments are kept as they are.
#include "engine/core/TypeName.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace Outer::Inner {
struct Record {};
template <class T>
struct Holder {};
struct Probe : Engine::Component {};
}  // namespace Outer::Inner

namespace {
struct Hidden {};
}  // namespace

namespace {

TEST(TypeName, IsTheTypesOwnNameWithoutItsNamespaces) {
    EXPECT_EQ(Engine::TypeName(typeid(Outer::Inner::Record)), "Record");
    EXPECT_EQ(Engine::TypeName(typeid(Hidden)), "Hidden");
    EXPECT_EQ(Engine::TypeName(typeid(Outer::Inner::Holder<Outer::Inner::Record>)), "Holder<Outer::Inner::Record>");
    EXPECT_EQ(Engine::TypeName(typeid(int)), "int");

    // A component tells its most derived class the same way.
    Engine::World world;
    Engine::Component& probe = world.CreateGameObject("Probe").AddComponent<Outer::Inner::Probe>();
    EXPECT_EQ(probe.TypeName(), "Probe");
}

TEST(TypeName, NamespacesAreDroppedOutsideTemplateArguments) {
    const std::pair<const char*, const char*> rows[] = {
        {"PauseHandler", "PauseHandler"},
        {"Episodes::Arena::QXManager", "QXManager"},
        {"Common::Holder<Episodes::Arena::Enemy>", "Holder<Episodes::Arena::Enemy>"},
        {"A::B<C::D<E::F> >::G", "G"},
        {"(anonymous namespace)::PlainRecord", "PlainRecord"},
    };
    for (auto [qualified, expected] : rows) EXPECT_EQ(Engine::UnqualifiedTypeName(qualified), expected) << qualified;
}

}  // namespace
