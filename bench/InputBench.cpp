// One frame of the controller provider with every active control listened to: the controller
// connected, the finger moving on the pad, the click and app button changing now and then. Reports
// the heap allocations per frame ("allocs"), which should be zero.
#include <benchmark/benchmark.h>

#include <memory>

#include "bench/AllocationScope.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "framework/app/ApplicationManager.h"
#include "framework/input/ControllerInputs/ControllerInputs.h"
#include "framework/input/InputManager.h"
#include "framework/input/KeyCodeInputs/BackKeyInput.h"

namespace {

namespace In = QuorvexVR::Application::Input;
namespace Controls = QuorvexVR::Application::Input::ControllerInputs;

// Has one handler for each delegate signature the rig binds, all adding to the same counter. The
// total shows how many notifications arrived, not which control sent them.
struct Listener {
    long long events = 0;
    void Pressed(bool) { ++events; }
    void Key() { ++events; }
    void Touch(In::InputType&, In::TouchArgs&) { ++events; }
    void Press(In::InputType&, In::PressArgs&) { ++events; }
    void Swipe(In::InputType&, In::TouchSwipeArgs&) { ++events; }
    void Tap(In::InputType&, In::TouchTapArgs&) { ++events; }
    void Pose(In::Providers::TransformValues&) { ++events; }
    void Connection(In::InputType&, In::ConnectionChangedArgs&) { ++events; }
};

// Builds a world with an active input manager, binds the listener to its controls, then marks the
// controller connected. The bindings hold the address of the listener member, so a rig has to stay
// where it was constructed.
class InputRig {
public:
    InputRig() {
        Engine::GameObject& root = world.CreateGameObject("ApplicationManager");
        // The object stays inactive until the application component has its manager, so activation
        // finds both in place.
        root.SetActive(false);
        app = &root.AddComponent<QuorvexVR::Application::ApplicationManager>();
        // Ownership of the manager passes to the application; the rig keeps only the returned
        // pointer for its lookups.
        manager = app->SetManager(std::make_unique<In::InputManager>());
        root.SetActive(true);
        // Binding comes before the controller is marked connected, so a connection change raised
        // by the steps below is counted too.
        Listen();
        auto& c = world.GetSubsystem<Engine::InputSystem>().Frame().controller;
        c.connectionState = Engine::ControllerConnectionState::Connected;
        world.Step();
        world.Step();
    }

    // Changes what the SDK reports so that gestures, polls and poses all have work to do.
    void Feed(long long frame) {
        auto& device = world.GetSubsystem<Engine::InputSystem>().Controller();
        // Starts from a copy of the device's present state, so fields not set here, the connection
        // state among them, keep their values.
        Engine::ControllerState next = device.Device();
        // The finger is down for 18 frames of every 24, and the click falls in frames 6 to 11 of
        // that cycle, always during a touch.
        next.isTouching = (frame % 24) < 18;
        // x climbs from 0.1 to 0.86 over 20 frames and starts again. As the touch cycle is 24
        // frames, touches begin at different places: the one at frame 24 begins at 0.26. At frame
        // 40 the finger jumps back to 0.1 in the middle of a touch.
        next.touchPos = Engine::Vector2(0.1f + 0.04f * static_cast<float>(frame % 20), 0.5f);
        next.clickButtonState = (frame % 24) >= 6 && (frame % 24) < 12;
        next.appButtonState = (frame % 48) < 10;
        next.orientation = Engine::Quat::AngleAxis(static_cast<float>(frame % 90), Engine::Vector3(0.3f, 1.0f, 0.0f));
        next.gyro = Engine::Vector3(0.0f, 2.0f, 0.0f);
        device.SetDevice(next);
    }

    Engine::World world;
    QuorvexVR::Application::ApplicationManager* app = nullptr;
    In::InputManager* manager = nullptr;
    Listener listener;

private:
    template <class T>
    T& Get() {
        // The result is dereferenced unchecked, so T must be an input the manager already holds.
        return *manager->GetInput<T>();
    }
    void Listen() {
        using Button = In::Providers::ButtonInput::PressedChangedDelegate;
        // The casts to the common base give the list one element type, which lets a single loop
        // bind controls of different classes.
        for (In::Providers::ButtonInput* b : {static_cast<In::Providers::ButtonInput*>(&Get<Controls::MenuButtonA>()),
                                              static_cast<In::Providers::ButtonInput*>(&Get<Controls::MenuButtonB>()),
                                              static_cast<In::Providers::ButtonInput*>(&Get<Controls::ButtonOne>()),
                                              static_cast<In::Providers::ButtonInput*>(&Get<Controls::ButtonTwo>()),
                                              static_cast<In::Providers::ButtonInput*>(&Get<Controls::ButtonThree>()),
                                              static_cast<In::Providers::ButtonInput*>(&Get<Controls::ButtonFour>())}) {
            b->Pressed += Button::Bind<&Listener::Pressed>(&listener);
        }
        Get<In::KeyCodeInputs::BackKeyInput>().Pressed += Engine::Delegate<>::Bind<&Listener::Key>(&listener);
        for (auto* s : {static_cast<In::Providers::Status*>(&Get<Controls::StatusRight>()),
                        static_cast<In::Providers::Status*>(&Get<Controls::StatusLeft>())}) {
            s->OnConnectionChanged += In::ConnectionChangedDelegate::Bind<&Listener::Connection>(&listener);
        }
        for (auto* pad : {static_cast<In::Providers::TouchpadInput*>(&Get<Controls::TouchpadA>()),
                          static_cast<In::Providers::TouchpadInput*>(&Get<Controls::TouchpadB>())}) {
            // The three touch events share one delegate type and can be looped over by address;
            // swipe and tap carry other arguments and are bound singly below.
            for (auto* e : {&pad->TouchStarted, &pad->TouchedUpdated, &pad->TouchEnded}) *e += In::TouchDelegate::Bind<&Listener::Touch>(&listener);
            for (auto* e : {&pad->PressStarted, &pad->PressedUpdated, &pad->PressEnded}) *e += In::PressDelegate::Bind<&Listener::Press>(&listener);
            pad->TouchSwiped += In::TouchSwipeDelegate::Bind<&Listener::Swipe>(&listener);
            pad->TouchTap += In::TouchTapDelegate::Bind<&Listener::Tap>(&listener);
        }
        for (auto* trigger : {static_cast<In::Providers::PressedInput*>(&Get<Controls::TriggerA>()),
                              static_cast<In::Providers::PressedInput*>(&Get<Controls::TriggerB>())}) {
            for (auto* e : {&trigger->PressStarted, &trigger->PressedUpdated, &trigger->PressEnded}) *e += In::PressDelegate::Bind<&Listener::Press>(&listener);
        }
        for (auto* pose : {static_cast<In::Providers::InputTransform*>(&Get<Controls::HeadTransform>()),
                           static_cast<In::Providers::InputTransform*>(&Get<Controls::RightHandTransform>()),
                           static_cast<In::Providers::InputTransform*>(&Get<Controls::LeftHandTransform>())}) {
            pose->Updated += In::Providers::InputTransform::ChangedDelegate::Bind<&Listener::Pose>(&listener);
            pose->FixedUpdated += In::Providers::InputTransform::ChangedDelegate::Bind<&Listener::Pose>(&listener);
        }
    }
};

// The provider's frame and one physics step, as the application object raises them.
void BM_InputProviderFrame(benchmark::State& state) {
    Engine::Log::SetCapacity(1000);
    InputRig rig;
    long long frame = 0;
    std::uint64_t allocations = 0;
    for (auto _ : state) {
        // Feeding sits inside the timed loop but before the allocation scope, so its time is
        // measured while its allocations are not.
        rig.Feed(frame++);
        Bench::AllocationScope scope;
        // Raising the two events directly, instead of stepping the world, keeps the rest of a
        // world step out of the figures.
        rig.app->OnUpdate.Raise();
        rig.app->OnFixedUpdate.Raise();
        allocations += scope.Allocations();
    }
    benchmark::DoNotOptimize(rig.listener.events);
    state.counters["allocs"] = benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
    // The listener counts from the moment it is bound, so events raised while the rig was being
    // set up are part of this average.
    state.counters["events"] = benchmark::Counter(static_cast<double>(rig.listener.events), benchmark::Counter::kAvgIterations);
}
// With no fixed iteration count, the library may call the function several times with growing
// counts; each call builds a new rig and restarts the input pattern at frame 0.
BENCHMARK(BM_InputProviderFrame);

}  // namespace
