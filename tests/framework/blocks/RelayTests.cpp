/*
 * Checks the components that pass volume and contact hooks on to events, with an optional layer
 * filter in between. The tests call the hooks directly and run no frames, so the results do not
 * depend on the physics simulation. Listeners append a label to one shared list, and comparing
 * that list checks which hooks were relayed and in what order.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collision.h"
#include "framework/blocks/EnterEvents.h"
#include "framework/blocks/ExitEvents.h"
#include "framework/blocks/InteractionEvents.h"

namespace QuorvexVR::Application::Game {
namespace {

using Engine::GameObject;

// Holds a trigger volume to carry the relays and two bodies on different named layers, so that a
// filter can let one pass and hold back the other.
class RelayTest : public ::testing::Test {
protected:
    void SetUp() override {
        world.GetLayers().SetLayerName(8, "Player");
        world.GetLayers().SetLayerName(9, "Enemy");
        relayObject = &world.CreateGameObject("Volume");
        relayObject->AddComponent<Engine::BoxCollider>().SetIsTrigger(true);
        player = &MakeBody("PlayerBody", 8);
        enemy = &MakeBody("EnemyBody", 9);
    }

    // Returns the collider instead of the object, because the volume hooks take the other side's
    // collider.
    Engine::Collider& MakeBody(const std::string& name, int layer) {
        GameObject& o = world.CreateGameObject(name);
        o.SetLayer(layer);
        return o.AddComponent<Engine::BoxCollider>();
    }

    // Looks layers up by name, so the names must have been set first, as SetUp does.
    std::uint32_t Mask(std::initializer_list<std::string_view> names) { return world.GetLayers().GetMask(names); }

    Engine::World world;
    GameObject* relayObject = nullptr;
    Engine::Collider* player = nullptr;
    Engine::Collider* enemy = nullptr;
    std::vector<std::string> got;
};

TEST_F(RelayTest, VolumeHooksPassTheExactLayerFilter) {
    struct Case {
        bool useFilter;
        std::uint32_t mask;
        std::vector<std::string> relayed;
    };
    // The filter compares the mask with the single bit of the other object's layer. Layer 8 gives
    // 256 and layer 9 gives 512, so a mask of both, 768, equals neither and nothing passes. With
    // the filter off the mask is ignored, even when it is 0.
    const std::vector<Case> cases = {
        {false, 0, {"enter:PlayerBody", "stay:PlayerBody", "exit:PlayerBody", "enter:EnemyBody", "stay:EnemyBody",
                    "exit:EnemyBody"}},
        {true, Mask({"Player"}), {"enter:PlayerBody", "stay:PlayerBody", "exit:PlayerBody"}},
        {true, Mask({"Player", "Enemy"}), {}},  // an exact comparison, not a bit test
        {true, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.useFilter << " mask " << c.mask);
        got.clear();
        // Each case gets its own relay on a new child. Relays from earlier cases stay in the world
        // but add nothing, as the hooks are called on this one alone.
        GameObject& holder = relayObject->CreateChild("Relay");
        auto& relay = holder.AddComponent<InteractionEvents>();
        relay.useLayerFilter = c.useFilter;
        relay.layer = c.mask;
        relay.OnVolumeEnterEvent().AddListener([&](Engine::Collider& o) { got.push_back("enter:" + o.Name()); });
        relay.OnVolumeStayEvent().AddListener([&](Engine::Collider& o) { got.push_back("stay:" + o.Name()); });
        relay.OnVolumeExitEvent().AddListener([&](Engine::Collider& o) { got.push_back("exit:" + o.Name()); });
        for (Engine::Collider* other : {player, enemy}) {
            relay.OnVolumeEnter(*other);
            relay.OnVolumeStay(*other);
            relay.OnVolumeExit(*other);
        }
        EXPECT_EQ(got, c.relayed);
    }
}

TEST_F(RelayTest, ContactHooksGoToTheContactEventsOnly) {
    auto& relay = relayObject->AddComponent<InteractionEvents>();
    relay.OnContactEnterEvent().AddListener([&](const Engine::Collision&) { got.push_back("contact-enter"); });
    relay.OnContactStayEvent().AddListener([&](const Engine::Collision&) { got.push_back("contact-stay"); });
    relay.OnContactExitEvent().AddListener([&](const Engine::Collision&) { got.push_back("contact-exit"); });
    // Listens for the wrong kind of event, so a contact relayed as a volume hook would show up in
    // the list.
    relay.OnVolumeEnterEvent().AddListener([&](Engine::Collider&) { got.push_back("volume"); });
    // An empty record, without another object. It is relayed as long as the filter is off.
    const Engine::Collision contact;
    relay.OnContactEnter(contact);
    relay.OnContactStay(contact);
    relay.OnContactExit(contact);
    EXPECT_EQ(got, (std::vector<std::string>{"contact-enter", "contact-stay", "contact-exit"}));

    // A record without another object has no layer to pass a filter with.
    got.clear();
    relay.useLayerFilter = true;
    relay.layer = Mask({"Player"});
    relay.OnContactEnter(contact);
    EXPECT_TRUE(got.empty());
}

TEST_F(RelayTest, EnterAndExitRelaysEachAnswerTheirOwnHookBehindTheFilter) {
    auto& enter = relayObject->AddComponent<EnterEvents>();
    auto& exit = relayObject->AddComponent<ExitEvents>();
    enter.OnVolumeEnterEvent().AddListener([&](Engine::Collider& o) { got.push_back("enter:" + o.Name()); });
    exit.OnVolumeExitEvent().AddListener([&](Engine::Collider& o) { got.push_back("exit:" + o.Name()); });
    exit.useLayerFilter = true;
    exit.layer = Mask({"Enemy"});
    // Every hook is sent to both relays through the base class, so a relay also receives those it
    // has no event for and must let them pass without effect.
    for (Engine::Component* c : {static_cast<Engine::Component*>(&enter), static_cast<Engine::Component*>(&exit)}) {
        for (Engine::Collider* other : {player, enemy}) {
            c->OnVolumeEnter(*other);
            c->OnVolumeStay(*other);
            c->OnVolumeExit(*other);
        }
    }
    // The enter relay has no filter and reports both bodies, while the exit relay lets just the
    // enemy's layer through. Enter entries come first because the outer loop starts with that
    // relay.
    EXPECT_EQ(got, (std::vector<std::string>{"enter:PlayerBody", "enter:EnemyBody", "exit:EnemyBody"}));
}

}  // namespace
}  // namespace QuorvexVR::Application::Game
