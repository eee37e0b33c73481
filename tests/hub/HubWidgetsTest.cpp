// The hub's small scene components: the sprite sheet, the bouncing screen saver, the per-frame
// spins, the signal lamp, the temporary ray-cast opening, the scrolling console background, the
// pose copy and the activation list.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "common/ui/UIOrviconBackground.h"
#include "engine/render/MeshRenderer.h"
#include "engine/timecontrol/GlobalClock.h"
#include "engine/timecontrol/Timeline.h"
#include "engine/ui/CanvasGroup.h"
#include "hub/AnimateTiledTexture.h"
#include "hub/UIActivateObjectsOnAwake.h"
#include "hub/UIInheritPosRot.h"
#include "hub/UIVarnholdInteractiveLumerisk.h"
#include "hub/ui/UIDisableBlockRaycastsTemporarily.h"
#include "hub/ui/UIOrviconScreenSaver.h"
#include "hub/ui/UIVarnholdInteractiveTurntable.h"
#include "tests/hub/support/HubWidgets.h"

namespace HubTest {
namespace {

using Engine::Vector2;
using Engine::Vector3;
using Varnhold::UIActivateObjectsOnAwake;
using Varnhold::UIInheritPosRot;
using Varnhold::UIVarnholdInteractiveLumerisk;

// 4 x 4 cells at 8 cells a second: a new column every 1/8 s (8 frames), a new row every 0.5 s.
TEST_F(HubWidgets, ASpriteSheetStepsItsColumnsAndRowsAtThePlaybackSpeed) {
    Engine::GameObject& object = world.CreateGameObject("Sheet");
    // The object stays off while its fields are filled in, so the component's start-up code sees
    // the finished settings when it is switched on.
    object.SetActive(false);
    auto& renderer = object.AddComponent<Engine::MeshRenderer>();
    auto shared = std::make_shared<Engine::Material>("Sparks");
    renderer.SetSharedMaterial(shared);
    auto& sheet = object.AddComponent<Varnhold::AnimateTiledTexture>();
    sheet.columnsAndRows = Vector2(4.0f, 4.0f);
    sheet.playbackSpeed = 8.0f;
    sheet.material = shared;
    object.SetActive(true);
    Frames(1);
    // The renderer's own copy, not the shared asset.
    ASSERT_NE(sheet.material, shared);
    EXPECT_EQ(sheet.material->Name(), "Sparks (Instance)");
    EXPECT_EQ(sheet.material->GetTextureScale("_MainTex"), Vector2(0.25f, 0.25f));
    std::vector<Vector2> offsets;
    for (int frame = 0; frame < 40; ++frame) {
        // The offset is read before the next frame runs, so offsets[i] is the state after i + 1
        // frames. offsets[7] has advanced 8 / 8 = 1 cell, the second column; offsets[31] has
        // advanced 4 cells, back to the first column and one row on; offsets[39] has advanced 5,
        // the second column of that row.
        offsets.push_back(sheet.material->GetTextureOffset("_MainTex"));
        Frames(1);
    }
    // Frame 1 advanced 1/8 of a cell; the column turns every 8 frames after.
    EXPECT_EQ(offsets[0], Vector2(0.0f, 0.0f));
    EXPECT_EQ(offsets[7], Vector2(0.25f, 0.0f));
    EXPECT_EQ(offsets[6], Vector2(0.0f, 0.0f));
    EXPECT_EQ(offsets[31], Vector2(0.0f, 0.25f));
    EXPECT_EQ(offsets[39], Vector2(0.25f, 0.25f));
    EXPECT_TRUE(shared->GetTextureOffset("_MainTex") == Vector2(0.0f, 0.0f));
}

TEST_F(HubWidgets, TheScreenSaverBouncesInsideItsBounds) {
    Engine::GameObject& panel = world.CreateGameObject("Screen Saver");
    panel.SetActive(false);
    auto& saver = panel.AddComponent<Varnhold::UI::UIOrviconScreenSaver>();
    saver.maxBounds = Vector2(0.5f, 0.25f);
    saver.speed = 1.0f;
    panel.SetActive(true);
    // Distance covered in one frame at speed 1. The panel may pass a bound by up to one step
    // before it turns back, so the checks allow that much on top of the bound.
    const float step = 1.0f / 64.0f;
    bool turnedX = false, turnedY = false;
    for (int frame = 0; frame < 400; ++frame) {
        Frames(1);
        const Vector3 p = panel.GetTransform().LocalPosition();
        EXPECT_LE(std::fabs(p.x), 0.5f + step + 1e-5f);
        EXPECT_LE(std::fabs(p.y), 0.25f + step + 1e-5f);
        // The flags stay set once a direction has gone negative. Without them a panel that never
        // moved would also satisfy the bounds checks.
        turnedX = turnedX || saver.moveVector.x < 0.0f;
        turnedY = turnedY || saver.moveVector.y < 0.0f;
    }
    EXPECT_TRUE(turnedX);
    EXPECT_TRUE(turnedY);
}

TEST_F(HubWidgets, TheTurntableTurnsAFixedStepPerFrameAndStops) {
    Engine::GameObject& table = world.CreateGameObject("Turntable");
    table.SetActive(false);
    auto& turntable = table.AddComponent<Varnhold::UI::UIVarnholdInteractiveTurntable>();
    turntable.speed = 2.0f;
    table.SetActive(true);
    // The table turns without being told to: 10 frames of 2 degrees bring z to -20, read back as
    // 340. After rotateLeft, 5 frames add 10 and give 350. The step is per frame and is not scaled
    // by elapsed time.
    Frames(10);
    EXPECT_NEAR(table.GetTransform().LocalEulerAngles().z, 340.0f, 1e-2f);
    turntable.rotateLeft();
    Frames(5);
    EXPECT_NEAR(table.GetTransform().LocalEulerAngles().z, 350.0f, 1e-2f);
    turntable.rotateStop();
    Frames(5);
    EXPECT_NEAR(table.GetTransform().LocalEulerAngles().z, 350.0f, 1e-2f);
}

TEST_F(HubWidgets, TogglingTheSignalLampTwiceRestoresShaftAndSwitch) {
    Engine::GameObject& lamp = world.CreateGameObject("Lumerisk");
    auto& signal = lamp.AddComponent<UIVarnholdInteractiveLumerisk>();
    Engine::GameObject& shaft = lamp.CreateChild("Light Shaft");
    shaft.SetActive(false);
    Engine::GameObject& lever = lamp.CreateChild("Switch");
    lever.GetTransform().SetLocalRotation(Engine::Quat::Euler(-60.0f, 0.0f, 0.0f));
    signal.lightShaft.Reset(&shaft);
    signal.switchObject.Reset(&lever);
    signal.toggleSignal();
    EXPECT_TRUE(shaft.ActiveSelf());
    // Rotations are compared by the angle between them, not by Euler values, because an x of -120
    // can read back as a different but equal set of angles. No frame is run in between: the toggle
    // takes effect within the call.
    EXPECT_NEAR(Engine::Quat::Angle(lever.GetTransform().LocalRotation(), Engine::Quat::Euler(-120.0f, 0.0f, 0.0f)), 0.0f, 1e-3f);
    signal.toggleSignal();
    EXPECT_FALSE(shaft.ActiveSelf());
    EXPECT_NEAR(Engine::Quat::Angle(lever.GetTransform().LocalRotation(), Engine::Quat::Euler(-60.0f, 0.0f, 0.0f)), 0.0f, 1e-3f);
}

// Half a second of the console's timeline: 32 frames at full speed, twice as many with its clock at
// half speed.
TEST_F(HubWidgets, RaysPassTheCanvasGroupForTheTimelinesDurationThenAreBlockedAgain) {
    Engine::GameObject& clocks = world.CreateGameObject("Clocks");
    auto& ui = clocks.AddComponent<Engine::GlobalClock>();
    ui.SetKey("UI");
    struct Row {
        float scale;
        int framesOpen;
    };
    for (const Row& row : {Row{1.0f, 32}, Row{0.5f, 64}}) {
        SCOPED_TRACE(row.scale);
        // The duration runs on the timeline's clock, so the scale decides the real length: 0.5 s
        // at scale 1 is 32 frames of 1/64 s, and at scale 0.5 it is 64.
        ui.SetLocalTimeScale(row.scale);
        Engine::GameObject& canvas = world.CreateGameObject("Console Canvas");
        canvas.SetActive(false);
        auto& group = canvas.AddComponent<Engine::CanvasGroup>();
        auto& timeline = canvas.AddComponent<Engine::Timeline>();
        timeline.SetMode(Engine::TimelineMode::Global);
        timeline.SetGlobalClockKey("UI");
        auto& block = canvas.AddComponent<Varnhold::UI::UIDisableBlockRaycastsTemporarily>();
        block.timeline.Reset(&timeline);
        block.canvasGroup.Reset(&group);
        block.blockDurationOnAwake = 0.5f;
        Frames(1);
        canvas.SetActive(true);
        // The group has to let rays through as soon as the canvas is switched on, before a frame
        // has run.
        EXPECT_FALSE(group.blocksRaycasts);
        // Stops one frame short of the end to pin the moment exactly: still open after 31 frames
        // at full speed, blocked again after the 32nd.
        Frames(row.framesOpen - 1);
        EXPECT_FALSE(group.blocksRaycasts);
        Frames(1);
        EXPECT_TRUE(group.blocksRaycasts);
        EXPECT_FALSE(block.disableBlockRaycasts.IsRunning());
    }
}

TEST_F(HubWidgets, TheConsoleBackgroundScrollsOnlyItsScreenMaterialsOnTheirOwnCopies) {
    Engine::GameObject& console = world.CreateGameObject("Orvicon");
    console.SetActive(false);
    auto screen = std::make_shared<Engine::Material>("VarnholdScreenBackground_Blue");
    auto frame = std::make_shared<Engine::Material>("ConsoleFrame");
    // An inactive child with a matching material has to be found as well, so the search for
    // renderers cannot be limited to active objects.
    Engine::GameObject& hidden = console.CreateChild("Hidden Screen");
    hidden.SetActive(false);
    hidden.AddComponent<Engine::MeshRenderer>().SetSharedMaterial(screen);
    console.CreateChild("Frame").AddComponent<Engine::MeshRenderer>().SetSharedMaterial(frame);
    auto& background = console.AddComponent<Common::UI::UIOrviconBackground>();
    console.SetActive(true);
    Frames(64);
    // Only the screen is collected. The frame's renderer is left out because of its material,
    // although it is active and sits under the same console.
    ASSERT_EQ(background.backgroundRenderers.size(), 1u);
    const Engine::MaterialPtr own = background.backgroundRenderers[0]->GetMaterial();
    EXPECT_EQ(own->Name(), "VarnholdScreenBackground_Blue (Instance)");
    // Half a texture height per second downward: about a second has passed.
    EXPECT_NEAR(own->GetTextureOffset("_MainTex").y, -0.5f, 0.02f);
    EXPECT_FLOAT_EQ(own->GetTextureOffset("_MainTex").x, 0.0f);
    EXPECT_EQ(frame->GetTextureOffset("_MainTex"), Vector2(0.0f, 0.0f));
    // The screen's shared material must keep its offset, otherwise anything else using the same
    // asset would scroll along with this console.
    EXPECT_EQ(screen->GetTextureOffset("_MainTex"), Vector2(0.0f, 0.0f));
}

TEST_F(HubWidgets, APoseCopyFollowsItsTargetAndTheActivationListSwitchesObjectsOn) {
    Engine::GameObject& target = world.CreateGameObject("Hand");
    target.GetTransform().SetPosition(Vector3(1.0f, 2.0f, 3.0f));
    target.GetTransform().SetRotation(Engine::Quat::Euler(0.0f, 90.0f, 0.0f));
    Engine::GameObject& follower = world.CreateGameObject("Follower");
    follower.AddComponent<UIInheritPosRot>().targetObject.Reset(&target);

    Engine::GameObject& a = world.CreateGameObject("Screen A");
    a.SetActive(false);
    Engine::GameObject& holder = world.CreateGameObject("Activator");
    holder.SetActive(false);
    // The null entry checks that an empty slot in the list is skipped without stopping the
    // activation.
    holder.AddComponent<UIActivateObjectsOnAwake>().objectsToActivateOnAwake = {&a, nullptr};
    holder.SetActive(true);
    // Checked before any frame runs, since switching the holder on must activate the list at once.
    // The pose copy below is checked only after a frame, when the follower has had its update.
    EXPECT_TRUE(a.ActiveSelf());
    Frames(1);
    EXPECT_EQ(follower.GetTransform().Position(), Vector3(1.0f, 2.0f, 3.0f));
    // The follower has no parent, so its local rotation equals its world rotation and can be
    // compared with the target's.
    EXPECT_NEAR(Engine::Quat::Angle(follower.GetTransform().LocalRotation(), target.GetTransform().Rotation()), 0.0f, 1e-3f);
}

}  // namespace
}  // namespace HubTest
