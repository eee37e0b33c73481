#pragma once
// The game's content for a whole autopilot round, with every episode the bare level that ends on its
// own (whatever each episode's own scene has come to): the hub, the briefing, the start button and the
// scoring screen are the game's.
namespace Engine {
class World;
}

namespace AutopilotTest {

class RoundScenes {
public:
    // Registers the bare episodes over the game's content.
    static void Register(Engine::World& world);
};

}  // namespace AutopilotTest
