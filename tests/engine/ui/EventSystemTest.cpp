// The user-interface event layer: raycast order over graphics and colliders, enter and exit across
// nested objects, selection, the tick, and the camera's viewport maths.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/ui/BaseInputModule.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/ExecuteEvents.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/PhysicsRaycaster.h"
#include "engine/ui/PointerEventData.h"

namespace EngineTest {
namespace {

using Engine::GameObject;
using Engine::Vector3;
using Trace = std::vector<std::string>;

// Writes each event as its kind and the object's name into a trace that several handlers can
// share, so one list shows the order of events across objects. The trace must be set before an
// event arrives, because Note writes straight through the pointer.
class Handler : public Engine::Component,
                public Engine::IPointerEnterHandler,
                public Engine::IPointerExitHandler,
                public Engine::IPointerClickHandler,
                public Engine::ISelectHandler,
                public Engine::IDeselectHandler {
public:
    Trace* trace = nullptr;
    // Runs inside OnSelect after the event is noted, so a test can call back into the event system
    // while a selection is still under way.
    std::function<void()> onSelect;
    void Note(const char* what) { trace->push_back(std::string(what) + ":" + Name()); }
    void OnPointerEnter(Engine::PointerEventData&) override { Note("enter"); }
    void OnPointerExit(Engine::PointerEventData&) override { Note("exit"); }
    void OnPointerClick(Engine::PointerEventData&) override { Note("click"); }
    void OnSelect(Engine::BaseEventData&) override {
        Note("select");
        if (onSelect) onSelect();
    }
    void OnDeselect(Engine::BaseEventData&) override { Note("deselect"); }
};

// Counts its Process calls, so a test can tell how many ticks reached this module and not another
// one.
class CountingModule : public Engine::BaseInputModule {
public:
    int processed = 0;
    void Process() override { ++processed; }
};

// Builds a world with one event system, a main camera at the origin looking along +z, and a canvas
// 5 units ahead of it. The members are public because the case lambdas reach them through an
// EventSystemTest reference, which protected access from a derived test class would not allow.
class EventSystemTest : public ::testing::Test {
public:
    EventSystemTest() {
        Engine::Log::Clear();
        GameObject& systemObject = world.CreateGameObject("EventSystem");
        system = &systemObject.AddComponent<Engine::EventSystem>();
        module = &systemObject.AddComponent<CountingModule>();
        GameObject& cameraObject = world.CreateGameObject("Main Camera");
        cameraObject.SetTag("MainCamera");
        camera = &cameraObject.AddComponent<Engine::Camera>();
        canvasObject = &world.CreateGameObject("Canvas");
        canvasObject->GetTransform().SetPosition(Vector3(0, 0, 5));
        canvasObject->AddComponent<Engine::Canvas>().SetWorldCamera(camera);
        canvasObject->AddComponent<Engine::GraphicRaycaster>();
    }

    // The rectangle is centred on the object and measured before any parent's scale. At the
    // default size it reaches 0.5 to each side, so an offset of 0.49 still covers the screen
    // centre and 0.6 does not.
    Engine::Image& AddImage(GameObject& parent, const std::string& name, Vector3 local, Engine::Vector2 size = {1, 1}) {
        GameObject& o = parent.CreateChild(name);
        o.GetTransform().SetLocalPosition(local);
        auto& image = o.AddComponent<Engine::Image>();
        image.rectSize = size;
        return image;
    }

    // Names of the hits through the screen centre, in sorted order.
    std::vector<std::string> Hits() {
        // Asks the raycasters directly and sends no events. No frame is stepped either, so the
        // result shows the scene exactly as the test has just left it.
        Engine::PointerEventData data(system);
        const Vector3 screen = camera->ViewportToScreenPoint(Vector3(0.5f, 0.5f, 0.0f));
        data.position = {screen.x, screen.y};
        std::vector<Engine::RaycastResult> results;
        system->RaycastAll(data, results);
        std::vector<std::string> names;
        for (const auto& r : results) names.push_back(r.GetGameObject()->Name());
        return names;
    }

    // The world holds the objects; the pointers below only refer to them and are valid no longer
    // than their objects are.
    Engine::World world;
    Engine::EventSystem* system = nullptr;
    CountingModule* module = nullptr;
    Engine::Camera* camera = nullptr;
    GameObject* canvasObject = nullptr;
};

// Runs every case on the same canvas, which is emptied in between. The expected names are in hit
// order, topmost first, and an empty list means that the ray found nothing.
TEST_F(EventSystemTest, GraphicHitsFollowDrawOrderAndSkipWhatCannotBeHit) {
    struct Case {
        const char* name;
        std::function<void(EventSystemTest&)> arrange;
        std::vector<std::string> hits;
    };
    const Case cases[] = {
        {"a child is drawn over its parent", [](EventSystemTest& t) {
             // The 4 by 4 panel and the 1 by 1 button both cover the screen centre, so only the
             // draw order decides which comes first.
             auto& panel = t.AddImage(*t.canvasObject, "Panel", {0, 0, 0}, {4, 4});
             t.AddImage(panel.GetGameObject(), "Button", {0, 0, 0});
         }, {"Button", "Panel"}},
        {"a later sibling is drawn over an earlier one", [](EventSystemTest& t) {
             t.AddImage(*t.canvasObject, "First", {0, 0, 0});
             t.AddImage(*t.canvasObject, "Second", {0, 0, 0});
         }, {"Second", "First"}},
        {"no raycast target", [](EventSystemTest& t) {
             t.AddImage(*t.canvasObject, "Label", {0, 0, 0}).raycastTarget = false;
         }, {}},
        {"a group that stops blocking raycasts", [](EventSystemTest& t) {
             t.canvasObject->AddComponent<Engine::CanvasGroup>().blocksRaycasts = false;
             t.AddImage(*t.canvasObject, "Button", {0, 0, 0});
         }, {}},
        {"a group that ignores its parents blocks again", [](EventSystemTest& t) {
             // The canvas's own group lets rays through, but the inner group leaves it out of
             // account and blocks by itself.
             t.canvasObject->AddComponent<Engine::CanvasGroup>().blocksRaycasts = false;
             GameObject& inner = t.canvasObject->CreateChild("Inner");
             inner.AddComponent<Engine::CanvasGroup>().ignoreParentGroups = true;
             t.AddImage(inner, "Button", {0, 0, 0});
         }, {"Button"}},
        {"turned away from the camera", [](EventSystemTest& t) {
             // Half a turn about the y axis shows the camera the back of the image, which does not
             // count as a hit.
             t.AddImage(*t.canvasObject, "Back", {0, 0, 0}).GetTransform().SetLocalRotation(Engine::Quat::Euler(0, 180, 0));
         }, {}},
        {"beside the ray", [](EventSystemTest& t) { t.AddImage(*t.canvasObject, "Aside", {0.6f, 0, 0}); }, {}},
        {"on the edge of the ray", [](EventSystemTest& t) { t.AddImage(*t.canvasObject, "Edge", {0.49f, 0, 0}); }, {"Edge"}},
        // Under a scaled parent an element reaches further than its own rectangle says.
        {"near the corner of an element under a parent scaled up", [](EventSystemTest& t) {
             // The scale puts the centre at 0.45 * 3 = 1.35 on both axes and the half size at 0.5
             // * 3 = 1.5, so the ray passes 0.15 inside the corner. A test against the unscaled
             // half size of 0.5 would miss it.
             GameObject& big = t.canvasObject->CreateChild("Big");
             big.GetTransform().SetLocalScale(Vector3(3, 3, 1));
             t.AddImage(big, "Corner", {0.45f, 0.45f, 0});
         }, {"Corner"}},
        {"near the edge of an element under a parent turned and stretched", [](EventSystemTest& t) {
             // The offset grows to 0.45 * 4 = 1.8 and the half width to 2, both turned onto the
             // vertical axis, so the edge still reaches past the centre by 0.2.
             GameObject& wide = t.canvasObject->CreateChild("Wide");
             wide.GetTransform().SetLocalRotation(Engine::Quat::Euler(0, 0, 90));
             wide.GetTransform().SetLocalScale(Vector3(4, 1, 1));
             t.AddImage(wide, "Edge", {0.45f, 0, 0});
         }, {"Edge"}},
        {"just past the corner of an element under a parent scaled up", [](EventSystemTest& t) {
             // Here the centre lies at 0.51 * 3 = 1.53, just more than the half size of 1.5, so
             // the ray passes outside.
             GameObject& big = t.canvasObject->CreateChild("Big");
             big.GetTransform().SetLocalScale(Vector3(3, 3, 1));
             t.AddImage(big, "Past", {0.51f, 0.51f, 0});
         }, {}},
        {"an inactive object", [](EventSystemTest& t) {
             t.AddImage(*t.canvasObject, "Hidden", {0, 0, 0}).GetGameObject().SetActive(false);
         }, {}},
        // The canvas lies 4.7 units beyond the near plane.
        {"just inside the far clip plane", [](EventSystemTest& t) {
             t.camera->farClipPlane = 5.1f;
             t.AddImage(*t.canvasObject, "Near Enough", {0, 0, 0});
         }, {"Near Enough"}},
        {"beyond the far clip plane", [](EventSystemTest& t) {
             // Seen from the near plane the limit is 4.9 - 0.3 = 4.6, short of the canvas at 4.7.
             // Comparing 4.7 with 4.9 itself would report a hit, so this case also guards the
             // point from which the distance is measured.
             t.camera->farClipPlane = 4.9f;
             t.AddImage(*t.canvasObject, "Too Far", {0, 0, 0});
         }, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Loops over a copy of the child list, so that the loop does not depend on the canvas's
        // own list while its children are being removed.
        for (GameObject* child : std::vector<GameObject*>(canvasObject->Children())) {
            child->SetActive(false);
            world.Destroy(*child);
        }
        // A group left over from an earlier case could keep blocking off and empty the hits of the
        // cases after it.
        if (auto* group = canvasObject->GetComponent<Engine::CanvasGroup>()) world.Destroy(*group);
        camera->farClipPlane = 1000.0f;
        // Destruction is carried out at the end of a frame, so this step clears the old children
        // and group before the next case adds its own.
        world.Step();
        c.arrange(*this);
        EXPECT_EQ(Hits(), c.hits);
    }
}

// A canvas placed under a group (a menu's panel under its fading root): the groups above the canvas
// decide as well as those on and under it.
TEST_F(EventSystemTest, AGroupAboveTheCanvasStopsItsHitsUnlessTheCanvasIgnoresItsParents) {
    AddImage(*canvasObject, "Button", {0, 0, 0});
    GameObject& root = world.CreateGameObject("Menu Root");
    auto& above = root.AddComponent<Engine::CanvasGroup>();
    canvasObject->SetParent(&root, true);
    struct Row {
        bool aboveBlocks;
        bool canvasGroupIgnoresParents;
        std::vector<std::string> hits;
    };
    const Row rows[] = {
        {true, false, {"Button"}},
        {false, false, {}},
        {false, true, {"Button"}},
    };
    // This group's own blocking stays on throughout, so the rows differ only in the group above
    // and in whether it is counted.
    auto& own = canvasObject->AddComponent<Engine::CanvasGroup>();
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << "above blocks " << row.aboveBlocks << ", ignores parents "
                                        << row.canvasGroupIgnoresParents);
        above.blocksRaycasts = row.aboveBlocks;
        own.ignoreParentGroups = row.canvasGroupIgnoresParents;
        EXPECT_EQ(Hits(), row.hits);
    }
}

// Hits are grouped by raycaster: at equal camera depth the raycaster with the nearest hit goes
// first and brings all its other hits along, even those further away than another raycaster's.
TEST_F(EventSystemTest, RaycastersAreOrderedByNearestHitAndAColliderOutsideTheMaskIsMissed) {
    AddImage(*canvasObject, "Button", {0, 0, 0});
    auto& raycaster = camera->GetGameObject().AddComponent<Engine::PhysicsRaycaster>();
    GameObject& nearBox = world.CreateGameObject("NearBox");
    nearBox.GetTransform().SetPosition(Vector3(0, 0, 2));
    nearBox.AddComponent<Engine::BoxCollider>();
    GameObject& farBox = world.CreateGameObject("FarBox");
    farBox.GetTransform().SetPosition(Vector3(0, 0, 9));
    farBox.AddComponent<Engine::BoxCollider>();
    world.Step();
    // The near box at 2 puts the physics raycaster ahead of the canvas at 5, so even the far box
    // at 9 comes before the button.
    EXPECT_EQ(Hits(), (std::vector<std::string>{"NearBox", "FarBox", "Button"}));

    nearBox.SetLayer(5);
    // Clears the near box's layer bit. The nearest collider left is the far box at 9, so the
    // canvas now goes first.
    raycaster.eventMask = ~(1u << 5);
    EXPECT_EQ(Hits(), (std::vector<std::string>{"Button", "FarBox"}));

    // A camera drawn later puts its raycaster's hits first, whatever their distance.
    GameObject& second = world.CreateGameObject("Overlay Camera");
    auto& overlay = second.AddComponent<Engine::Camera>();
    overlay.depth = 1;
    second.AddComponent<Engine::PhysicsRaycaster>();
    // The overlay's raycaster has its own mask and still sees the near box. The far box is listed
    // twice because both physics raycasters hit it.
    EXPECT_EQ(Hits(), (std::vector<std::string>{"NearBox", "FarBox", "Button", "FarBox"}));
}

// Two world-space canvases on one line of sight, the second one nearer: the higher sorting order is
// drawn on top and so hit first, whatever the distances; on equal orders the nearer canvas wins.
TEST_F(EventSystemTest, OfTwoCanvasesTheHigherSortingOrderIsHitFirstThenTheNearer) {
    AddImage(*canvasObject, "Far", {0, 0, 0});
    GameObject& nearObject = world.CreateGameObject("Near Canvas");
    nearObject.GetTransform().SetPosition(Vector3(0, 0, 3));
    auto& nearCanvas = nearObject.AddComponent<Engine::Canvas>();
    nearCanvas.SetWorldCamera(camera);
    nearObject.AddComponent<Engine::GraphicRaycaster>();
    AddImage(nearObject, "Near", {0, 0, 0});
    auto& farCanvas = *canvasObject->GetComponent<Engine::Canvas>();
    struct Row {
        int farOrder, nearOrder;
        std::vector<std::string> hits;
    };
    // The third row shows that negative orders compare as signed numbers: -2 is above -3. In the
    // last row the orders tie, and the canvas at 3 beats the one at 5.
    const Row rows[] = {
        {1, 0, {"Far", "Near"}},
        {0, 1, {"Near", "Far"}},
        {-2, -3, {"Far", "Near"}},
        {0, 0, {"Near", "Far"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << "far " << row.farOrder << ", near " << row.nearOrder);
        farCanvas.sortingOrder = row.farOrder;
        nearCanvas.sortingOrder = row.nearOrder;
        EXPECT_EQ(Hits(), row.hits);
    }
}

// Root has the children A and B, and A has the child A1; Lone stands apart. Every object has a
// handler on the same trace, so each move shows exactly who was told and in what order.
TEST_F(EventSystemTest, EnterAndExitStopAtTheCommonAncestor) {
    Trace trace;
    auto add = [&](GameObject& parent, const char* name) -> GameObject& {
        GameObject& o = parent.CreateChild(name);
        o.AddComponent<Handler>().trace = &trace;
        return o;
    };
    GameObject& root = world.CreateGameObject("Root");
    root.AddComponent<Handler>().trace = &trace;
    GameObject& a = add(root, "A");
    GameObject& a1 = add(a, "A1");
    GameObject& b = add(root, "B");
    GameObject& lone = world.CreateGameObject("Lone");
    lone.AddComponent<Handler>().trace = &trace;

    // Carries the entered object from one move to the next, so it must be shared by all rows.
    Engine::PointerEventData data(system);
    struct Move {
        GameObject* to;
        Trace events;
    };
    // Each row starts where the last one ended, so their order matters. From A1 to B the common
    // ancestor is Root, which hears nothing; Lone shares no ancestor with B, so there Root is left
    // too. Both exits and enters run from the inner object outwards.
    const Move moves[] = {
        {&a1, {"enter:A1", "enter:A", "enter:Root"}},
        {&a1, {}},
        {&b, {"exit:A1", "exit:A", "enter:B"}},
        {&lone, {"exit:B", "exit:Root", "enter:Lone"}},
        {nullptr, {"exit:Lone"}},
        {nullptr, {}},
    };
    for (const Move& m : moves) {
        trace.clear();
        Engine::BaseInputModule::HandlePointerExitAndEnter(data, m.to);
        EXPECT_EQ(trace, m.events) << (m.to ? m.to->Name() : "nothing");
        EXPECT_EQ(data.PointerEnter(), m.to);
    }
    // The pointer was over nothing, so the whole chain of A1, A and Root is entered and listed as
    // hovered.
    Engine::BaseInputModule::HandlePointerExitAndEnter(data, &a1);
    EXPECT_EQ(data.hovered.size(), 3u);
}

// The trace holds only three entries for four outer calls and one nested call, as the steps below
// explain.
TEST_F(EventSystemTest, SelectionDeselectsFirstAndRefusesToSelectFromInsideASelection) {
    Trace trace;
    GameObject& one = world.CreateGameObject("One");
    auto& first = one.AddComponent<Handler>();
    first.trace = &trace;
    GameObject& two = world.CreateGameObject("Two");
    two.AddComponent<Handler>().trace = &trace;
    GameObject& disabled = world.CreateGameObject("Disabled");
    auto& off = disabled.AddComponent<Handler>();
    off.trace = &trace;
    off.SetEnabled(false);

    system->SetSelectedGameObject(&one);
    // One is already selected, so this repeat sends neither a deselect nor a second select.
    system->SetSelectedGameObject(&one);
    // One is deselected, but the disabled handler notes nothing, so this call adds only the
    // deselect to the trace.
    system->SetSelectedGameObject(&disabled);
    EXPECT_FALSE(Engine::ExecuteEvents::HasAnyHandler(&disabled));
    EXPECT_TRUE(Engine::ExecuteEvents::HasAnyHandler(&one));
    // Set only now, so that the first selection above runs without a nested call. The nested
    // request for Two is refused and logged, and One remains selected.
    first.onSelect = [&] { system->SetSelectedGameObject(&two); };
    system->SetSelectedGameObject(&one);
    EXPECT_EQ(trace, (Trace{"select:One", "deselect:One", "select:One"}));
    EXPECT_EQ(system->CurrentSelectedGameObject(), &one);
    EXPECT_TRUE(Engine::Log::Contains("Attempting to select Two while already selecting an object."));
}

// Of two event systems only the current one ticks. Its module runs in the 3 frames before focus is
// lost and the 1 after it returns, 4 in all; the 2 frames without focus add nothing.
TEST_F(EventSystemTest, TheCurrentSystemRunsItsModuleOncePerFrameWhileFocused) {
    GameObject& other = world.CreateGameObject("Second EventSystem");
    other.AddComponent<Engine::EventSystem>();
    auto& otherModule = other.AddComponent<CountingModule>();
    EXPECT_EQ(Engine::EventSystem::Current(), system);
    world.RunFrames(3);
    world.SetApplicationFocus(false);
    world.RunFrames(2);
    world.SetApplicationFocus(true);
    world.RunFrames(1);
    EXPECT_EQ(module->processed, 4);
    EXPECT_EQ(otherModule.processed, 0);
    // With its object inactive, the first system gives up its place and the other becomes current
    // at once, without a frame.
    system->GetGameObject().SetActive(false);
    EXPECT_EQ(Engine::EventSystem::Current(), other.GetComponent<Engine::EventSystem>());
}

// The canvas keeps what it found below it between casts: each change under it shows in the very
// next cast, with no frame in between.
TEST_F(EventSystemTest, EachChangeUnderTheCanvasShowsInTheNextCast) {
    using Names = std::vector<std::string>;
    GameObject& first = AddImage(*canvasObject, "First", {0, 0, 0}).GetGameObject();
    EXPECT_EQ(Hits(), Names{"First"});
    GameObject& second = AddImage(*canvasObject, "Second", {0, 0, 0}).GetGameObject();
    EXPECT_EQ(Hits(), (Names{"Second", "First"}));
    // Moves First out from under the canvas, so it must drop out of what the canvas has kept.
    first.SetParent(nullptr);
    EXPECT_EQ(Hits(), Names{"Second"});
    GameObject& panel = canvasObject->CreateChild("Panel");
    auto& group = panel.AddComponent<Engine::CanvasGroup>();
    group.blocksRaycasts = false;
    // Second changes parent within the same canvas, so the kept answer must follow the groups
    // above the image as well as the list of images.
    second.SetParent(&panel, false);
    EXPECT_EQ(Hits(), Names{});
    group.blocksRaycasts = true;
    EXPECT_EQ(Hits(), Names{"Second"});
    second.SetActive(false);
    EXPECT_EQ(Hits(), Names{});
    second.SetActive(true);
    second.GetComponent<Engine::Image>()->SetEnabled(false);
    EXPECT_EQ(Hits(), Names{});
    // The object now has one disabled and one enabled image. The enabled one is enough for it to
    // be hit.
    second.AddComponent<Engine::Image>();
    EXPECT_EQ(Hits(), Names{"Second"});
    first.SetParent(canvasObject, false);
    // First comes back as the canvas's last child, after Panel, so it is now drawn over Second and
    // hit before it.
    EXPECT_EQ(Hits(), (Names{"First", "Second"}));
}

// One module runs per frame: the first on the object that is enabled. The counts show which one
// had each frame.
TEST_F(EventSystemTest, TheTickRunsTheFirstLiveModuleOfItsObjectAsModulesComeAndGo) {
    world.RunFrames(1);
    module->SetEnabled(false);
    // Added second, so it runs only while the first module is disabled or gone. It gets the next 2
    // frames, then the first takes over again and ends on 1 + 1 = 2.
    auto& later = system->GetGameObject().AddComponent<CountingModule>();
    world.RunFrames(2);
    module->SetEnabled(true);
    world.RunFrames(1);
    EXPECT_EQ(module->processed, 2);
    EXPECT_EQ(later.processed, 2);
    // Destroyed at the end of the next frame, which it still runs.
    world.Destroy(*module);
    // The destroyed module takes the first of these 3 frames and the later one the other two, 2 +
    // 2 = 4. The module pointer must not be read after this.
    world.RunFrames(3);
    EXPECT_EQ(later.processed, 4);
}

TEST_F(EventSystemTest, ViewportPointsMapToTheScreenAndToRaysFromTheNearPlane) {
    camera->pixelWidth = 1000;
    camera->pixelHeight = 500;
    camera->nearClipPlane = 0.5f;
    camera->fieldOfView = 90.0f;
    camera->GetTransform().SetPosition(Vector3(1, 2, 3));
    EXPECT_EQ(camera->ViewportToScreenPoint(Vector3(0.5f, 0.5f, 0)), Vector3(500, 250, 0));
    // The z of a viewport point is its distance ahead of the camera, so 4 from a camera at z = 3
    // gives 7.
    const Vector3 centre = camera->ViewportToWorldPoint(Vector3(0.5f, 0.5f, 4));
    EXPECT_NEAR(Engine::Vector::Distance(centre, Vector3(1, 2, 7)), 0.0f, 1e-5f);
    // With a 90 degree field the top edge lies as far up as it is ahead; the width doubles it.
    const Vector3 corner = camera->ViewportToWorldPoint(Vector3(1, 1, 2));
    // The screen is twice as wide as high, so 2 units ahead the corner lies 2 up and 4 to the
    // right of the axis.
    EXPECT_NEAR(Engine::Vector::Distance(corner, Vector3(1 + 4, 2 + 2, 5)), 0.0f, 1e-4f);
    const Engine::Ray ray = camera->ScreenPointToRay(Vector3(500, 250, 0));
    // The ray starts on the near plane and not at the camera: 3 + 0.5 = 3.5.
    EXPECT_NEAR(Engine::Vector::Distance(ray.origin, Vector3(1, 2, 3.5f)), 0.0f, 1e-5f);
    EXPECT_NEAR(Engine::Vector::Distance(ray.direction, Vector3(0, 0, 1)), 0.0f, 1e-5f);
}

}  // namespace
}  // namespace EngineTest
