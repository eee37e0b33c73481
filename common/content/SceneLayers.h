#pragma once
// The layers a scene's content names, the hub's and every episode's. Each takes the first free user
// layer when the scenes loaded before left it unnamed, so a layer keeps the slot the first scene that
// named it gave it, and no scene ever renames a layer another one named.
#include <initializer_list>

namespace Engine {
class World;
}

namespace Common::Content {

class SceneLayers {
public:
    // The layer of that name, named now if need be; the default layer, with an error logged, when
    // every user layer is taken.
    static int Ensure(Engine::World& world, const char* name);
    static void Ensure(Engine::World& world, std::initializer_list<const char*> names);
};

}  // namespace Common::Content
