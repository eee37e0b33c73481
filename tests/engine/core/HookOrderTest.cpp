/*
 * Pins down the order in which a world calls component hooks, from creation through the frame
 * phases to camera renders, pause, quit and deactivation. Recorders append "name.hook" strings to
 * the trace that the fixture holds, and the tests compare it with an expected list, whole or
 * filtered by Only. The trace keeps growing until it is cleared, so a test clears it after setup
 * whose hooks it does not want to see. Frames advance only through Step and RunFrames; entries
 * that appear without one came straight from the call just made.
 */
#include <gtest/gtest.h>

#include "engine/core/Camera.h"
#include "engine/core/SceneManager.h"
#include "tests/engine/support/EngineFixture.h"

using namespace EngineTest;
using Engine::GameObject;

namespace {

class HookOrder : public WorldTest {
protected:
    // The builder captures the fixture so that Record writes to this test's trace when the scene
    // is built. A is recorded before its child B, which is the order the expected list relies on.
    void RegisterTwoObjectScene() {
        world.GetRegistry().Register("Two", [this](Engine::Scene& scene) {
            GameObject& a = scene.CreateGameObject("A");
            Record(a, "A");
            GameObject& child = a.CreateChild("B");
            Record(child, "B");
        });
    }
};

// The expected list is grouped by hook, not by object: both creates come before the first
// activate. Components added one by one to a live object would give create and activate in pairs
// instead. The trace is not cleared, so the hooks of the build itself are checked too.
TEST_F(HookOrder, BuiltSceneRunsEveryCreateBeforeAnyActivateThenBeginBeforeFirstTick) {
    RegisterTwoObjectScene();
    world.GetSceneManager().LoadScene("Two");
    world.Step();
    const Trace expected{"A.OnCreate", "B.OnCreate", "A.OnActivate", "B.OnActivate", "A.OnBegin", "B.OnBegin",
                         "A.Tick",     "B.Tick",     "A.LateTick",   "B.LateTick"};
    EXPECT_EQ(trace, expected);
}

TEST_F(HookOrder, PhysicsTicksRunBetweenBeginAndTickOncePerFixedStep) {
    GameObject& a = world.CreateGameObject("A");
    // Physics ticks enter the trace only for recorders with this flag set, which keeps them out of
    // the other tests' expected lists.
    Record(a, "A").recordPhysics = true;
    trace.clear();
    // 0.05 s at a 0.02 s fixed step: two physics steps, the remainder carried over.
    world.Step(0.05);
    const Trace expected{"A.OnBegin", "A.PhysicsTick", "A.PhysicsTick", "A.Tick", "A.LateTick"};
    EXPECT_EQ(trace, expected);
    // Without this clear the count below would be 3, as the two physics ticks of the first step
    // would still be in the trace.
    trace.clear();
    world.Step(0.01);  // 0.01 + 0.01 carried = one step
    EXPECT_EQ(Only("PhysicsTick").size(), 1u);
}

// The object is switched off before the recorder is added, so even OnCreate is held back. The
// first activation then delivers the whole sequence from OnCreate on, and three idle frames must
// not have used up any of it.
TEST_F(HookOrder, InactiveObjectGetsNoHookUntilFirstActivated) {
    GameObject& a = world.CreateGameObject("A");
    a.SetActive(false);
    Record(a, "A");
    world.RunFrames(3);
    EXPECT_TRUE(trace.empty());
    a.SetActive(true);
    world.Step();
    const Trace expected{"A.OnCreate", "A.OnActivate", "A.OnBegin", "A.Tick", "A.LateTick"};
    EXPECT_EQ(trace, expected);
}

// Depth first shows in G, the child of C, coming before S, the sibling of C.
TEST_F(HookOrder, DeactivationFlipsFlagsFirstThenRunsHooksDepthFirst) {
    GameObject& root = world.CreateGameObject("R");
    GameObject& child = root.CreateChild("C");
    GameObject& grandchild = child.CreateChild("G");
    GameObject& sibling = root.CreateChild("S");
    Record(root, "R");
    Record(child, "C");
    Record(grandchild, "G");
    Record(sibling, "S");
    world.Step();
    trace.clear();

    // Looks at the root from inside the deepest object's own hook. It reads true only if the root
    // already counts as inactive while the hooks below it are still running.
    struct Probe : Engine::Component {
        bool sawInactive = false;
        void OnDeactivate() override { sawInactive = !GetGameObject().Root().ActiveInHierarchy(); }
    };
    // Added after the trace was cleared, but the probe reports through its own field, so the
    // expected list holds recorders only.
    auto& probe = grandchild.AddComponent<Probe>();
    root.SetActive(false);
    const Trace expected{"R.OnDeactivate", "C.OnDeactivate", "G.OnDeactivate", "S.OnDeactivate"};
    EXPECT_EQ(trace, expected);
    EXPECT_TRUE(probe.sawInactive);

    trace.clear();
    world.Step();
    EXPECT_TRUE(trace.empty());  // nothing ticks under an inactive root
}

// C goes off by its own flag first, and that entry is cleared. Toggling the root must then leave C
// silent both ways: it was not active before, and its own flag still keeps it off afterwards.
TEST_F(HookOrder, ChildAlreadyInactiveIsNotDeactivatedAgain) {
    GameObject& root = world.CreateGameObject("R");
    GameObject& child = root.CreateChild("C");
    Record(root, "R");
    Record(child, "C");
    child.SetActive(false);
    trace.clear();
    root.SetActive(false);
    EXPECT_EQ(trace, Trace{"R.OnDeactivate"});
    root.SetActive(true);
    EXPECT_EQ(trace, (Trace{"R.OnDeactivate", "R.OnActivate"}));
}

// The step before Record lets the object live through a frame first. The trace is not cleared
// between the checks, so the second list repeats the first two entries and shows that neither hook
// ran twice.
TEST_F(HookOrder, ComponentAddedAtRunTimeIsCreatedAndActivatedAtOnceAndBeginsBeforeItsFirstTick) {
    GameObject& a = world.CreateGameObject("A");
    world.Step();
    Record(a, "A");
    EXPECT_EQ(trace, (Trace{"A.OnCreate", "A.OnActivate"}));
    world.Step();
    EXPECT_EQ(trace, (Trace{"A.OnCreate", "A.OnActivate", "A.OnBegin", "A.Tick", "A.LateTick"}));
}

// The new object gets OnCreate and OnActivate inside the Tick that made it, but no Tick or
// LateTick in that frame, although the LateTick phase is still to come. The spawner itself records
// nothing, so the trace holds N's hooks alone.
TEST_F(HookOrder, ObjectCreatedDuringTickIsCreatedAtOnceAndBeginsNextFrame) {
    struct Spawner : Engine::Component {
        HookOrder* test = nullptr;
        bool done = false;
        void Tick() override {
            // Without this guard the second step would spawn another N, whose create and activate
            // would spoil the second list.
            if (done) return;
            done = true;
            GameObject& o = GetWorld().CreateGameObject("N");
            test->Record(o, "N");
        }
    };
    GameObject& a = world.CreateGameObject("A");
    a.AddComponent<Spawner>().test = this;
    world.Step();
    EXPECT_EQ(trace, (Trace{"N.OnCreate", "N.OnActivate"}));
    trace.clear();
    world.Step();
    EXPECT_EQ(trace, (Trace{"N.OnBegin", "N.Tick", "N.LateTick"}));
}

// The repeated SetEnabled(false) must add no second OnDeactivate, and the step in between must add
// no Tick. No step follows the enabling, so the trace ends at OnActivate.
TEST_F(HookOrder, DisablingAComponentDeactivatesItWithoutTouchingItsObject) {
    GameObject& a = world.CreateGameObject("A");
    Recorder& r = Record(a, "A");
    world.Step();
    trace.clear();
    r.SetEnabled(false);
    r.SetEnabled(false);
    world.Step();
    r.SetEnabled(true);
    EXPECT_EQ(trace, (Trace{"A.OnDeactivate", "A.OnActivate"}));
    EXPECT_TRUE(a.ActiveInHierarchy());
}

// Adding the component to an active object has already created and activated it, so only OnBegin
// is still owed. It must survive two disabled frames and arrive in the first frame after the
// component is enabled.
TEST_F(HookOrder, ComponentDisabledBeforeItsFirstFrameBeginsOnlyWhenEnabled) {
    GameObject& a = world.CreateGameObject("A");
    Recorder& r = Record(a, "A");
    r.SetEnabled(false);
    world.RunFrames(2);
    EXPECT_EQ(trace, (Trace{"A.OnCreate", "A.OnActivate", "A.OnDeactivate"}));
    trace.clear();
    r.SetEnabled(true);
    world.Step();
    EXPECT_EQ(trace, (Trace{"A.OnActivate", "A.OnBegin", "A.Tick", "A.LateTick"}));
}

// Late is made first, so creation order alone would run it first; only the lower number puts Early
// ahead. The pause is raised outside a step and reaches the components during the call.
TEST_F(HookOrder, LowerExecutionOrderRunsFirstInEveryPhase) {
    struct Early : Recorder {
        using Recorder::Recorder;
        int ExecutionOrder() const override { return -1000; }
    };
    GameObject& late = world.CreateGameObject("Late");
    Record(late, "Late");
    GameObject& early = world.CreateGameObject("Early");
    early.AddComponent<Early>(&trace, "Early");
    trace.clear();
    world.Step();
    EXPECT_EQ(Only("Tick"), (Trace{"Early.Tick", "Late.Tick"}));
    EXPECT_EQ(Only("LateTick"), (Trace{"Early.LateTick", "Late.LateTick"}));
    world.SetApplicationPause(true);
    EXPECT_EQ(Only("OnAppPause(true)"), (Trace{"Early.OnAppPause(true)", "Late.OnAppPause(true)"}));
}

// A is made before B, so the throw comes ahead of B's turn in the same phase. B.Tick in the trace
// shows that the loop went on to the next component.
TEST_F(HookOrder, ExceptionInAHookIsLoggedAndTheFrameGoesOn) {
    struct Thrower : Engine::Component {
        void Tick() override { throw std::runtime_error("boom"); }
    };
    GameObject& a = world.CreateGameObject("A");
    a.AddComponent<Thrower>();
    GameObject& b = world.CreateGameObject("B");
    Record(b, "B");
    world.Step();
    EXPECT_EQ(Only("Tick"), Trace{"B.Tick"});
    // Must be an ASSERT, since the next line indexes the first entry.
    ASSERT_FALSE(Engine::Log::Lines(Engine::LogLevel::Error).empty());
    EXPECT_NE(Engine::Log::Lines(Engine::LogLevel::Error)[0].find("boom"), std::string::npos);
}

// RunFrames returns the number of frames it ran: 1 of the 10 asked for, because the quit was
// raised in the first Tick. The explicit Quit afterwards must not make the hook run a second time.
TEST_F(HookOrder, QuitCallsOnAppQuitOnceAndStopsTheRun) {
    GameObject& a = world.CreateGameObject("A");
    Record(a, "A");
    struct Quitter : Engine::Component {
        void Tick() override { Engine::Application::Quit(); }
    };
    a.AddComponent<Quitter>();
    EXPECT_EQ(world.RunFrames(10), 1);
    world.Quit();
    EXPECT_EQ(Only("OnAppQuit"), Trace{"A.OnAppQuit"});
}

TEST_F(HookOrder, CameraHooksRunAfterLateTickOnTheCamerasObject) {
    struct Overlay : Engine::Component {
        Trace* trace;
        void LateTick() override { trace->emplace_back("LateTick"); }
        void OnCameraRendered(Engine::Camera&) override { trace->emplace_back("OnCameraRendered"); }
        void OnRenderedImage(Engine::RenderTexture&, Engine::RenderTexture&) override {
            trace->emplace_back("OnRenderedImage");
        }
    };
    GameObject& cam = world.CreateGameObject("Cam");
    cam.SetTag("MainCamera");
    cam.AddComponent<Engine::Camera>();
    cam.AddComponent<Overlay>().trace = &trace;
    world.Step();
    EXPECT_EQ(trace, (Trace{"LateTick", "OnCameraRendered", "OnRenderedImage"}));
    EXPECT_EQ(Engine::Camera::Main(), cam.GetComponent<Engine::Camera>());
    // No step is needed: Main stops returning the camera as soon as its object is inactive.
    cam.SetActive(false);
    EXPECT_EQ(Engine::Camera::Main(), nullptr);
}

// A camera component destroyed on its own leaves its object, whose other components then hear no
// more renders, and the main camera is the next one tagged so; cameras made afterwards (which may
// well take the memory the destroyed one had) render once a frame each; one destroyed with its
// object leaves no trace either, for the cameras made after it too.
TEST_F(HookOrder, ADestroyedCameraIsNoLongerRenderedOrTheMainCamera) {
    struct Overlay : Engine::Component {
        int rendered = 0;
        void OnCameraRendered(Engine::Camera&) override { ++rendered; }
    };
    auto makeCamera = [&](const std::string& name, float depth) -> Engine::Camera& {
        GameObject& object = world.CreateGameObject(name);
        object.SetTag("MainCamera");
        auto& camera = object.AddComponent<Engine::Camera>();
        camera.depth = depth;
        object.AddComponent<Overlay>();
        return camera;
    };
    auto rendered = [](const Engine::Camera& camera) { return camera.GetGameObject().GetComponent<Overlay>()->rendered; };
    Engine::Camera& first = makeCamera("First", 0.0f);
    // Kept apart because the camera reference is dead after the destroy, while its object and the
    // Overlay on it live on.
    GameObject& firstObject = first.GetGameObject();
    Engine::Camera& second = makeCamera("Second", 1.0f);
    world.Step();
    ASSERT_EQ(Engine::Camera::Main(), &first);
    ASSERT_EQ(rendered(first), 1);

    // Destroyed at the end of the frame it was asked in, after that frame's render.
    world.Destroy(first);
    world.Step();
    EXPECT_EQ(firstObject.GetComponent<Engine::Camera>(), nullptr);
    EXPECT_EQ(Engine::Camera::Main(), &second);
    std::vector<Engine::Camera*> later;
    for (int i = 0; i < 4; ++i) later.push_back(&makeCamera("Later " + std::to_string(i), 2.0f + static_cast<float>(i)));
    world.RunFrames(3);
    // One render in the first step and one in the step that ended with the destroy; the three
    // later frames add none.
    EXPECT_EQ(firstObject.GetComponent<Overlay>()->rendered, 2) << "its object is no camera any more";
    // 1 + 1 + 3 frames, so losing the first camera neither skipped nor doubled a render of the
    // second.
    EXPECT_EQ(rendered(second), 5);
    EXPECT_EQ(second.RenderedFrames(), 5u);
    for (Engine::Camera* camera : later) {
        EXPECT_EQ(camera->RenderedFrames(), 3u) << camera->Name();
        EXPECT_EQ(rendered(*camera), 3) << camera->Name();
    }

    world.Destroy(second.GetGameObject());
    world.Step();
    EXPECT_EQ(Engine::Camera::Main(), later.front());
    // Three frames from RunFrames plus the step that destroyed the second camera.
    EXPECT_EQ(later.front()->RenderedFrames(), 4u);
    // The same for cameras made after one destroyed with its object.
    std::vector<Engine::Camera*> last;
    for (int i = 0; i < 4; ++i) last.push_back(&makeCamera("Last " + std::to_string(i), 10.0f + static_cast<float>(i)));
    world.RunFrames(3);
    for (Engine::Camera* camera : last) {
        EXPECT_EQ(camera->RenderedFrames(), 3u) << camera->Name();
        EXPECT_EQ(rendered(*camera), 3) << camera->Name();
    }
}

}  // namespace
