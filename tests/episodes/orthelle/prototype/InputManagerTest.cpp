// The prototype input layer: the four polled axes turn into one press and one release each, strictly
// above 0.99; Escape quits; its listener lets go of every event when it is torn down.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "episodes/orthelle/prototype/InputManager.h"
#include "episodes/orthelle/prototype/basicListener.h"

namespace {

using Orthelle::Prototype::basicListener;
using Orthelle::Prototype::Controller;
using Orthelle::Prototype::InputManager;

// Runs an InputManager in a world of its own and writes each press or release it raises into trace
// as the event's name and the hand, such as "triggerClick Left". Tests set an axis, step the world
// and compare trace with what they expect.
class PrototypeInput : public ::testing::Test {
protected:
    PrototypeInput() {
        Engine::Log::Clear();
        world.CreateGameObject("Input").AddComponent<InputManager>();
        struct Named {
            const Engine::WorldLocal<InputManager::VRInput>* event;
            const char* name;
        };
        const Named events[] = {{&InputManager::joystickClick, "joystickClick"},
                                {&InputManager::joystickRelease, "joystickRelease"},
                                {&InputManager::triggerClick, "triggerClick"},
                                {&InputManager::triggerRelease, "triggerRelease"}};
        // The name is captured by value: the events array ends with the constructor, while the
        // handlers live on. The pointer stays good because it points to a string literal.
        for (const Named& e : events)
            heard.push_back(e.event->In(world).Subscribe(Engine::Delegate<Controller>::Make(this, e.name, [this, name = e.name](Controller c) {
                trace.push_back(std::string(name) + (c == Controller::Left ? " Left" : " Right"));
            })));
    }

    // An axis keeps its value in later steps until it is set again, so a trigger left at 1.0 stays
    // held while another axis is moved.
    void Step(const char* axis, float value) {
        world.GetSubsystem<Engine::InputSystem>().SetAxis(axis, value);
        world.Step();
    }

    // Members are destroyed in reverse order, so the subscriptions go first, then the trace their
    // handlers write to, and the world last. Keep this order.
    Engine::World world;
    std::vector<std::string> trace;
    std::vector<Engine::Subscription> heard;
};

TEST_F(PrototypeInput, EachAxisPressesOnceStrictlyAboveTheThresholdAndReleasesOnce) {
    // The rows run in one world and build on each other. The right trigger at 0.99 raises nothing,
    // 0.995 presses, 1.0 is still the same press, and back at 0.99 it releases; 0.2 then adds
    // nothing. Reordering rows changes what each should raise.
    const struct {
        const char* axis;
        float value;
        std::vector<std::string> raised;
    } steps[] = {
        {"Vive_RightControllerTrigger", 0.99f, {}},
        {"Vive_RightControllerTrigger", 0.995f, {"triggerClick Right"}},
        {"Vive_RightControllerTrigger", 1.0f, {}},
        {"Vive_LeftControllerTrackpadPress", 1.0f, {"joystickClick Left"}},
        {"Vive_RightControllerTrigger", 0.99f, {"triggerRelease Right"}},
        {"Vive_RightControllerTrigger", 0.2f, {}},
        {"Vive_LeftControllerTrigger", 1.0f, {"triggerClick Left"}},
        {"Vive_RightControllerTrackpadPress", 1.0f, {"joystickClick Right"}},
        {"Vive_LeftControllerTrackpadPress", 0.0f, {"joystickRelease Left"}},
    };
    for (const auto& step : steps) {
        trace.clear();
        Step(step.axis, step.value);
        // Comparing the whole trace also catches extra events, from this axis or from one still
        // held.
        EXPECT_EQ(trace, step.raised) << step.axis << " " << step.value;
    }
    EXPECT_FALSE(world.QuitRequested());
}

TEST_F(PrototypeInput, EscapeQuitsTheApplication) {
    world.GetSubsystem<Engine::InputSystem>().Frame().AddKeyDown(Engine::KeyCode::Escape);
    world.Step();
    EXPECT_TRUE(world.QuitRequested());
}

TEST_F(PrototypeInput, TheListenerLetsGoOfEveryEventWhenTornDown) {
    Engine::GameObject& object = world.CreateGameObject("Listener");
    object.AddComponent<basicListener>();
    world.Step();
    // Two are the fixture's own subscription and the listener's. The fixture does not subscribe to
    // BRelease, so the listener is alone there.
    EXPECT_EQ(InputManager::triggerClick.In(world).Count(), 2u);
    EXPECT_EQ(InputManager::BRelease.In(world).Count(), 1u);
    world.Destroy(object);
    // The counts are read after a step that follows Destroy, which gives the teardown a frame to
    // run.
    world.Step();
    EXPECT_EQ(InputManager::triggerClick.In(world).Count(), 1u);
    EXPECT_EQ(InputManager::BRelease.In(world).Count(), 0u);
    Step("Vive_LeftControllerTrigger", 1.0f);
    // Exactly one entry shows that the fixture's subscription still works after the listener has
    // gone.
    EXPECT_EQ(trace, (std::vector<std::string>{"triggerClick Left"}));
}

}  // namespace
