#pragma once
// The layers an episode's content names. Each takes the first free user layer when the scenes loaded
// before left it unnamed, so a layer keeps the slot the first scene that named it gave it.
#include <initializer_list>

namespace Engine {
class World;
}

namespace Common::Content {

class EpisodeLayers {
public:
    // The layer of that name, named now if need be; the default layer, with an error logged, when
    // every user layer is taken.
    static int Ensure(Engine::World& world, const char* name);
    static void Ensure(Engine::World& world, std::initializer_list<const char*> names);
};

}  // namespace Common::Content
