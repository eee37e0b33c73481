// The autopilot's eyes and hand in a small scene of buttons on a world-space canvas: which objects
// it takes for selectable and what it reads on them, and one selection made through the real
// pointer and gaze reticles, aimed through the arm model.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "app/Autopilot/Autopilot.h"
#include "app/Autopilot/Selection.h"
#include "common/autopilot/PlayerBody.h"
#include "common/autopilot/SceneTargets.h"
#include "engine/core/SceneManager.h"
#include "engine/localization/Localize.h"
#include "engine/math/RandomStream.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "framework/game/GameData.h"
#include "framework/game/GameDataLoader.h"
#include "framework/game/LevelData.h"
#include "tests/framework/input/support/ReticleFixture.h"

namespace ReticleTest {
namespace {

namespace Auto = Velmora::App::Autopilot;

// Plays one selection as the input source: the autopilot's own body and selection, nothing else.
class SelectionSource final : public Engine::InputSource {
public:
    SelectionSource(Engine::World& world, ApplicationManager* app, Auto::Target target)
        : world(world), app(app), random(3), body(200.0f), selection(std::move(target), random) {
        body.SetPointerAim([app](const Vector3& point) { return Rs::PointerAimSolver::SolveWorld(*app, point); });
        body.SetHeadAim([&world](const Vector3& point) { return Auto::PlayerBody::HeadLookingAt(world, point); });
    }
    void Sample(double, double deltaTime, Engine::InputFrame& frame) override {
        if (status == Auto::Selection::Status::Running)
            status = selection.Step(world, Auto::ReticleView::See(app), body, deltaTime);
        body.Apply(deltaTime, frame);
    }
    bool Finished() const override { return status != Auto::Selection::Status::Running; }

    Engine::World& world;
    ApplicationManager* app;
    Engine::RandomStream random;
    Auto::PlayerBody body;
    Auto::Selection selection;
    Auto::Selection::Status status = Auto::Selection::Status::Running;
};

class AutopilotSelection : public ReticleFixture {
public:
    ~AutopilotSelection() override { reticles.SetActive(false); }

    // The pointer of a level's collection in the preferred hand.
    void SwitchOnPointer() {
        InitializeCollection(reticles);
        reticles.SetTargetCamera(camera);
        reticles.SetActive(true);
    }
    std::vector<Auto::Target> Targets() {
        std::vector<Auto::Target> found;
        sceneTargets.Find(world, found);
        return found;
    }
    const Auto::Target* Named(const std::vector<Auto::Target>& found, const std::string& name) {
        for (const Auto::Target& t : found)
            if (t.object.Get() && t.object.Get()->Name() == name) return &t;
        return nullptr;
    }
    SelectionSource& Select(const Auto::Target& target) {
        auto source = std::make_unique<SelectionSource>(world, app, target);
        SelectionSource& ref = *source;
        input().SetSource(std::move(source));
        world.RunUntil([&] { return ref.Finished(); }, 600);
        Frames(30);
        return ref;
    }
    // Looks for the object called `name` among the targets and selects it.
    SelectionSource* SelectNamed(const std::string& name) {
        Frames(1);
        const auto found = Targets();
        const Auto::Target* target = Named(found, name);
        EXPECT_NE(target, nullptr) << name;
        return target ? &Select(*target) : nullptr;
    }

    Rs::ReticleCollection reticles;
    Auto::SceneTargets sceneTargets;
};

TEST_F(AutopilotSelection, SelectableObjectsAreActiveClickableAndHitByARaycaster) {
    AddButton("Plain", {-0.8f, 0.0f});
    AddButton("Inactive", {-0.4f, 0.0f}).GetGameObject().SetActive(false);
    AddButton("NoRaycast", {0.0f, 0.0f}).GetComponent<Engine::Image>()->raycastTarget = false;
    AddButton("Disabled", {0.4f, 0.0f}).SetEnabled(false);
    GameObject& groupObject = canvas->CreateChild("Group");
    groupObject.AddComponent<Engine::CanvasGroup>().blocksRaycasts = false;
    AddButton("LetThrough", {0.8f, 0.0f}, {0.4f, 0.4f}, &groupObject);
    GameObject& picture = canvas->CreateChild("Picture");
    picture.AddComponent<Engine::Image>();
    // A canvas without a raycaster is never hit.
    GameObject& bare = world.CreateGameObject("Bare Canvas");
    bare.AddComponent<Engine::Canvas>().SetWorldCamera(camera);
    GameObject& unserved = bare.CreateChild("Unserved");
    unserved.AddComponent<Engine::Image>();
    unserved.AddComponent<Button>();
    Frames(1);

    const auto found = Targets();
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].object.Get()->Name(), "Plain");
    EXPECT_EQ(found[0].scene, world.GetSceneManager().GetActiveScene()->Name());
}

TEST_F(AutopilotSelection, ItAimsAtTheMiddleOfTheRectangleAndReadsTheLabelBelow) {
    Button& next = AddButton("NextGame", {0.5f, 0.25f}, {0.6f, 0.2f});
    auto* image = next.GetComponent<Engine::Image>();
    image->pivot = Engine::Vector2(0.0f, 1.0f);  // the rectangle hangs right and down from the origin
    GameObject& caption = next.GetGameObject().CreateChild("Caption");
    caption.AddComponent<Engine::Text>().text = "Next Game";
    caption.AddComponent<Engine::Localize>("NextGame");
    GameObject& hidden = next.GetGameObject().CreateChild("Hidden");
    hidden.AddComponent<Engine::Text>().text = "Secret";
    hidden.SetActive(false);
    Frames(1);

    const auto found = Targets();
    const Auto::Target* target = Named(found, "NextGame");
    ASSERT_NE(target, nullptr);
    EXPECT_NEAR(target->point.x, 0.5f + 0.3f, 1e-5f);
    EXPECT_NEAR(target->point.y, 0.25f - 0.1f, 1e-5f);
    EXPECT_NEAR(target->point.z, 3.0f, 1e-5f);
    // Its name, then its texts, each once: the localised term repeats the name.
    EXPECT_EQ(target->label, "nextgame next game");
    EXPECT_TRUE(target->Reads("next"));
    EXPECT_FALSE(target->Reads("secret"));
}

// A thing opened by looking at it, as a part of the game would bring its sense: it carries a beacon,
// and shows while the beacon is lit.
struct Beacon : Engine::Component {
    bool lit = false;
};
bool CarriesBeacon(const GameObject& object) { return object.GetComponent<Beacon>() != nullptr; }
bool SeesBeacon(const GameObject& object, Auto::LookSpot& spot) {
    const Beacon* beacon = object.GetComponent<Beacon>();
    if (!beacon || !beacon->lit) return false;
    spot.point = object.GetTransform().Position();
    return true;
}

// What may count is kept per scene and looked for again once the scene changes: each change shows
// at the very next look, with no frame in between, and so does what changes without one.
TEST_F(AutopilotSelection, EachChangeOfTheSceneShowsAtTheNextLook) {
    using Seen = std::vector<std::string>;
    const Auto::LookSense senses[] = {{&CarriesBeacon, &SeesBeacon}};
    const auto look = [&](std::span<const std::string_view> scenes = {}) {
        std::vector<Auto::Target> found;
        sceneTargets.Find(world, found, senses, scenes);
        Seen seen;
        for (const Auto::Target& t : found)
            seen.push_back((t.kind == Auto::Target::Kind::Marker ? "marker " : "") + t.object.Get()->Name());
        return seen;
    };
    Button& first = AddButton("First", {-0.5f, 0.0f});
    Frames(1);
    EXPECT_EQ(look(), Seen{"First"});
    AddButton("Second", {0.5f, 0.0f});
    EXPECT_EQ(look(), (Seen{"First", "Second"}));
    GameObject& plain = canvas->CreateChild("Plain");
    plain.AddComponent<Engine::Image>();
    EXPECT_EQ(look(), (Seen{"First", "Second"}));
    plain.AddComponent<Button>();
    EXPECT_EQ(look(), (Seen{"First", "Second", "Plain"}));
    first.SetEnabled(false);
    EXPECT_EQ(look(), (Seen{"Second", "Plain"}));
    auto& beacon = plain.AddComponent<Beacon>();
    EXPECT_EQ(look(), (Seen{"Second", "Plain"}));
    beacon.lit = true;
    EXPECT_EQ(look(), (Seen{"Second", "Plain", "marker Plain"}));
    world.Destroy(plain);
    Frames(1);
    EXPECT_EQ(look(), Seen{"Second"});

    const std::string_view here[] = {world.GetSceneManager().GetActiveScene()->Name()};
    const std::string_view elsewhere[] = {"Elsewhere"};
    EXPECT_EQ(look(here), Seen{"Second"});
    EXPECT_EQ(look(elsewhere), Seen{});
}

// The pointer is aimed through the arm model onto the chosen button beside another, pressed there,
// and held until its dwell clicks it: once, and never the neighbour it passes.
TEST_F(AutopilotSelection, APointerSelectionClicksItsTargetOnceAndLetsGo) {
    SwitchOnPointer();
    Button& left = AddButton("Left", {-0.5f, -0.3f});
    Button& right = AddButton("Right", {0.5f, 0.4f});
    SelectionSource* source = SelectNamed("Right");
    ASSERT_NE(source, nullptr);
    EXPECT_EQ(source->status, Auto::Selection::Status::Done) << source->selection.Trouble();
    EXPECT_EQ(right.clicks.size(), 1u);
    EXPECT_EQ(left.clicks.size(), 0u);
    EXPECT_FALSE(controller().clickButtonState);
    EXPECT_FALSE(source->body.Pressed());
}

TEST_F(AutopilotSelection, AGazeSelectionTurnsTheHeadAndNeedsNoPress) {
    Rs::UIReticle& gaze = MakeGaze();
    gaze.SetTargetCamera(camera);
    Button& button = AddButton("Up", {0.6f, 0.6f});
    SelectionSource* source = SelectNamed("Up");
    ASSERT_NE(source, nullptr);
    EXPECT_EQ(source->status, Auto::Selection::Status::Done) << source->selection.Trouble();
    EXPECT_EQ(button.clicks.size(), 1u);
    EXPECT_EQ(controller().clickButtonState, false);
}

TEST_F(AutopilotSelection, ATargetThatGoesBeforeItsClickFailsTheSelection) {
    SwitchOnPointer();
    Button& button = AddButton("Fleeting", {0.0f, 0.0f});
    Frames(1);
    const auto found = Targets();
    auto source = std::make_unique<SelectionSource>(world, app, *Named(found, "Fleeting"));
    SelectionSource& ref = *source;
    input().SetSource(std::move(source));
    Frames(5);
    button.GetGameObject().SetActive(false);
    world.RunUntil([&] { return ref.Finished(); }, 60);
    EXPECT_EQ(ref.status, Auto::Selection::Status::Failed);
    EXPECT_EQ(ref.selection.Trouble(), "lost sight of \"fleeting\" in " + found[0].scene);
    EXPECT_EQ(button.clicks.size(), 0u);
}

// Selects the first offered of its buttons, in its order of preference.
class PreferringPlayer final : public Auto::ScenePlayer {
public:
    explicit PreferringPlayer(std::vector<std::string> names) : names(std::move(names)) {}
    const Auto::Target* Choose(const Auto::PlayView& view) override {
        for (const std::string& name : names)
            for (const Auto::Target* t : view.targets)
                if (t->object.Get() && t->object.Get()->Name() == name) return t;
        return nullptr;
    }

private:
    std::vector<std::string> names;
};

// The seconds of each journal line that ends with `what`.
std::vector<double> TimesOf(const std::vector<std::string>& journal, const std::string& what) {
    std::vector<double> out;
    for (const std::string& line : journal)
        if (line.size() > what.size() && line.compare(line.size() - what.size(), what.size(), what) == 0)
            out.push_back(std::strtod(line.c_str(), nullptr));
    return out;
}

// The whole autopilot on this scene, as the hub of a catalogue whose one episode never loads: a button
// it could not select is offered again after a short while, one it selected is left alone much longer
// while it stays in sight (its menu may take a while to go).
TEST_F(AutopilotSelection, AFailedSelectionIsTriedAgainSoonAndADoneOneIsLeftAloneWhileInSight) {
    SwitchOnPointer();
    const std::string scene = world.GetSceneManager().GetActiveScene()->Name();
    auto loader = std::make_unique<QuorvexVR::Application::Game::GameDataLoader>();
    for (const std::string& level : {scene, std::string("Never Loaded")})
        loader->gameDatas.emplace_back().levelDatas.emplace_back().sceneName = level;
    app->SetManager(std::move(loader));
    Button& fleeting = AddButton("Fleeting", {-0.5f, 0.0f});
    AddButton("Kept", {0.5f, 0.0f});
    auto autopilot = std::make_unique<Auto::Autopilot>(world, 5);
    Auto::Autopilot& pilot = *autopilot;
    pilot.SetPlayer(scene, std::make_unique<PreferringPlayer>(std::vector<std::string>{"Fleeting", "Kept"}), 5);
    input().SetSource(std::move(autopilot));

    const std::string selectFleeting = "select \"fleeting\" in " + scene;
    // The first selection of Fleeting loses it before its click: it goes and comes straight back.
    ASSERT_TRUE(world.RunUntil([&] { return !TimesOf(pilot.Journal(), selectFleeting).empty(); }, 300));
    fleeting.GetGameObject().SetActive(false);
    ASSERT_TRUE(world.RunUntil([&] { return !TimesOf(pilot.Journal(), "lost sight of \"fleeting\" in " + scene).empty(); }, 10));
    fleeting.GetGameObject().SetActive(true);
    const double failedAt = TimesOf(pilot.Journal(), "lost sight of \"fleeting\" in " + scene).front();
    ASSERT_TRUE(world.RunUntil([&] { return TimesOf(pilot.Journal(), selectFleeting).size() >= 2; }, 64 * 12));
    const double retried = TimesOf(pilot.Journal(), selectFleeting)[1] - failedAt;
    EXPECT_GE(retried, Auto::Autopilot::FailedSeconds);
    EXPECT_LT(retried, Auto::Autopilot::SelectedSeconds);

    // Kept was selected meanwhile and stays in sight: not offered again for the longer while.
    const std::string selectKept = "select \"kept\" in " + scene;
    ASSERT_EQ(TimesOf(pilot.Journal(), selectKept).size(), 1u);
    ASSERT_TRUE(world.RunUntil([&] { return TimesOf(pilot.Journal(), selectKept).size() >= 2; }, 64 * 15));
    const std::vector<double> kept = TimesOf(pilot.Journal(), selectKept);
    EXPECT_GE(kept[1] - kept[0], Auto::Autopilot::SelectedSeconds);
    EXPECT_EQ(fleeting.clicks.size(), 1u);
    EXPECT_TRUE(pilot.Trouble().empty()) << pilot.Trouble();
}

}  // namespace
}  // namespace ReticleTest
