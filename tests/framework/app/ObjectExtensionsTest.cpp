// Interface look-ups: the first implementing component answers, all of them come in component
// order, and asking for a type that is not an interface is logged, by the type's own name, with an
// empty answer.
#include <gtest/gtest.h>

#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "framework/app/ComponentExtensions.h"
#include "framework/app/ObjectExtensions.h"
#include "framework/blocks/Pool.h"
#include "framework/input/ReticleSystem/ICustomDwellTime.h"

namespace {

using QuorvexVR::ComponentExtensions;
using QuorvexVR::ObjectExtensions;
using QuorvexVR::Application::Input::ReticleSystem::ICustomDwellTime;

// Deriving from both the component base and the interface is what lets the look-up find it: the
// object stores it as a component, and the search reaches the interface from there.
class Dwell : public Engine::Component, public ICustomDwellTime {
public:
    explicit Dwell(float seconds) : seconds(seconds) {}
    float CustomDwellTime() const override { return seconds; }
    float seconds;
};

// It has no virtual functions and is no component, so it stands for a type that could not be an
// interface for anything.
struct PlainRecord {
    int value = 0;
};

TEST(ObjectExtensions, TheFirstImplementingComponentAnswersAndAllComeInComponentOrder) {
    Engine::Log::Clear();
    Engine::World world;
    Engine::GameObject& object = world.CreateGameObject("Button");
    auto& camera = object.AddComponent<Engine::Camera>();
    // The camera comes earlier in the component list and does not implement the interface, so the
    // look-up has to pass over it before it reaches this one. The two dwell times differ, but the
    // checks below compare addresses, not seconds.
    auto& first = object.AddComponent<Dwell>(1.5f);
    auto& second = object.AddComponent<Dwell>(0.25f);
    Engine::GameObject& plain = world.CreateGameObject("Plain");

    EXPECT_EQ(ObjectExtensions::GetInterface<ICustomDwellTime>(object), &first);
    EXPECT_EQ(ObjectExtensions::GetInterfaces<ICustomDwellTime>(object), (std::vector<ICustomDwellTime*>{&first, &second}));
    // Starting from a component searches its whole object: the camera itself does not implement
    // the interface, yet both siblings are found.
    EXPECT_EQ(ComponentExtensions::GetInterface<ICustomDwellTime>(camera), &first);
    EXPECT_EQ(ComponentExtensions::GetInterfaces<ICustomDwellTime>(camera).size(), 2u);
    EXPECT_EQ(ObjectExtensions::GetInterface<ICustomDwellTime>(plain), nullptr);
    EXPECT_TRUE(ObjectExtensions::GetInterfaces<ICustomDwellTime>(plain).empty());
    // Finding nothing on the plain object is an ordinary answer, null or an empty list, and leaves
    // no log entry.
    EXPECT_TRUE(Engine::Log::Entries().empty());
}

// The message names the type by its own name, as every message does.
TEST(ObjectExtensions, ATypeThatIsNotAnInterfaceIsLoggedByItsOwnNameAndFindsNothing) {
    Engine::Log::Clear();
    Engine::World world;
    Engine::GameObject& object = world.CreateGameObject("Eye");
    object.AddComponent<Engine::Camera>();
    object.AddComponent<QuorvexVR::Application::Pools::Pool>();

    // The object does carry a Pool, so the null comes from the kind of type asked for and not from
    // a missing component.
    EXPECT_EQ(ObjectExtensions::GetInterface<QuorvexVR::Application::Pools::Pool>(object), nullptr);  // a component
    EXPECT_EQ(ComponentExtensions::GetInterface<Engine::Camera>(*object.GetComponent<Engine::Camera>()), nullptr);
    EXPECT_TRUE(ObjectExtensions::GetInterfaces<PlainRecord>(object).empty());
    // One error per call, in the order of the calls, with the namespaces left off the type name.
    EXPECT_EQ(Engine::Log::Lines(Engine::LogLevel::Error),
              (std::vector<std::string>{"\"Pool\" is not an actual interface!", "\"Camera\" is not an actual interface!",
                                        "\"PlainRecord\" is not an actual interface!"}));
    EXPECT_EQ(Engine::Log::Entries().size(), 3u);
}

}  // namespace
