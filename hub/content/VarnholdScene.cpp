/*
 * Builds the whole hub scene in code: the player, the manager with its teleport, the room, the
 * console with its log-in and home buttons, the side screens, the information markers and the suit
 * gallery. Build runs the steps in a fixed order over one Hub record, in which steps leave
 * pointers that later ones read. Objects that belong to a later moment are made inactive, and the
 * handles and listeners wired here let the controllers bring them up. The manager's object is
 * activated last, once its handles are set.
 */
#include "hub/content/VarnholdScene.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "common/UILeaderboard.h"
#include "common/content/SceneLayers.h"
#include "common/game/HeroTable.h"
#include "common/game/RecentSceneListener.h"
#include "common/ui/UIOrviconBackground.h"
#include "engine/animation/Animation.h"
#include "engine/animation/AnimationClip.h"
#include "engine/animation/Animator.h"
#include "engine/audio/AudioListener.h"
#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneRegistry.h"
#include "engine/core/World.h"
#include "engine/math/Color.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/PostProcessingBehaviour.h"
#include "engine/timecontrol/Timeline.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/input/Teleport/Reticle.h"
#include "framework/input/Teleport/Teleport.h"
#include "framework/input/Teleport/TeleportArea.h"
#include "framework/ui/content/ReticleTemplates.h"
#include "hub/AnimateTiledTexture.h"
#include "hub/UIActivateObjectsOnAwake.h"
#include "hub/UIInheritPosRot.h"
#include "hub/UIManageButtonSet.h"
#include "hub/UIShowTeleportInstructions.h"
#include "hub/UIStartOrvicon.h"
#include "hub/UIVarnholdInteractiveLumerisk.h"
#include "hub/VarnholdManager.h"
#include "hub/VarnholdSuitUnlocking.h"
#include "hub/ar/AR_Manager.h"
#include "hub/ar/AR_Marker.h"
#include "hub/content/VarnholdIntro.h"
#include "hub/ui/GenericButtonEventHandler.h"
#include "hub/ui/LoginController.h"
#include "hub/ui/OpenURL.h"
#include "hub/ui/UIConstantRotation.h"
#include "hub/ui/UIDisableBlockRaycastsTemporarily.h"
#include "hub/ui/UIOrviconButton.h"
#include "hub/ui/UIOrviconScreenSaver.h"
#include "hub/ui/UIVarnholdInteractiveTurntable.h"

namespace Varnhold::Content {

namespace {

using Engine::GameObject;
using Engine::Vector2;
using Engine::Vector3;
namespace Tp = QuorvexVR::Application::Input::Teleport;

// World height of the floor's upper face; both teleport floors are placed from it and the suit
// gallery stands at it.
constexpr float FloorTop = -1.6f;
// Number of line renderers the arc is drawn with, one for each dash.
constexpr int TeleportSegments = 10;

using Common::Game::HeroRecord;
using Common::Game::HeroTable;

// The launch buttons stand in two rows of three on the console, in the heroes' order.
Vector2 ConsolePlace(const HeroRecord& hero) {
    // Index 4 gives column 1 and row 1, which is the place (0, -0.3), the middle of the lower row.
    // A seventh hero would start a third row at -0.9, over the news button at -0.8.
    const auto column = static_cast<float>(hero.Index() % 3);
    const auto row = static_cast<float>(hero.Index() / 3);
    return Vector2(-0.6f + 0.6f * column, 0.3f - 0.6f * row);
}

// The raycast flag decides whether a reticle can hit the image; decoration passes false so that it
// doesn't take the hit from the button behind it.
Engine::Image& AddImage(GameObject& object, Vector2 size, bool raycast, const char* sprite = "") {
    auto& image = object.AddComponent<Engine::Image>();
    image.rectSize = size;
    image.raycastTarget = raycast;
    image.sprite = sprite;
    return image;
}

// A console button laid out for the reticles: the background is the button's own image, the one
// they hit (a hit goes to the object hit); border and content are parts below it.
UI::UIOrviconButton& AddButton(GameObject& parent, const std::string& name, Vector2 place, Vector2 size, float dwell,
                               bool shownOnStart) {
    GameObject& object = parent.CreateChild(name);
    object.GetTransform().SetLocalPosition(Vector3(place, 0.0f));
    auto& background = AddImage(object, size, true, "OrviconButtonFill");
    background.type = Engine::ImageType::Filled;
    background.color = Engine::Color{0.1f, 0.6f, 0.9f, 0.8f};
    auto& button = object.AddComponent<UI::UIOrviconButton>();
    // Callers in this scene pass false, so the buttons come up through their button set.
    button.showButtonOnSceneStart = shownOnStart;
    button.customDwellTime = dwell;
    button.highlightSpeedMult = 2.0f;
    // Negative z is towards the player, since the console stands ahead at z 2.5 with no rotation;
    // a highlighted button moves nearer.
    button.highlightOffset = Vector3(0.0f, 0.0f, -0.05f);
    button.highlightScaleMult = Vector3(1.1f, 1.1f, 1.0f);
    button.highlightContentScaleMult = 1.2f;
    button.highlightColor = Engine::Color{1.0f, 0.85f, 0.3f, 1.0f};
    button.pulseColor = Engine::Color{0.6f, 0.9f, 1.0f, 1.0f};
    button.pulseSpeed = 1.0f;
    button.pulseInterval = 2.0f;
    button.background.Reset(&background);
    GameObject& border = object.CreateChild("Border");
    // Border and content sit 0.001 and 0.002 in front of the background, so the three images don't
    // share one plane.
    border.GetTransform().SetLocalPosition(Vector3(0.0f, 0.0f, -0.001f));
    // A margin of 0.02 in total leaves 0.01 of border visible on each side.
    auto& borderImage = AddImage(border, size + Vector2(0.02f), false, "OrviconButtonBorder");
    borderImage.color = Engine::Color{0.3f, 0.7f, 1.0f, 1.0f};
    button.border.Reset(&borderImage);
    GameObject& content = object.CreateChild("Content");
    content.GetTransform().SetLocalPosition(Vector3(0.0f, 0.0f, -0.002f));
    // The button's name doubles as its content sprite's name, so renaming a button also changes
    // the picture asked for.
    button.content.Reset(&AddImage(content, size * 0.8f, false, name.c_str()));
    return button;
}

UIManageButtonSet& AddButtonSet(GameObject& parent, const char* name) {
    return parent.CreateChild(name).AddComponent<UIManageButtonSet>();
}

// The set refers to a button that already hangs in the scene; it is the set's showButtons that
// brings it up, as VarnholdIntro does for the start-up set.
void AddToSet(UIManageButtonSet& set, UI::UIOrviconButton& button, float flashDuration) {
    set.buttonSet.push_back({&button, flashDuration, 8.0f});
}

// The parameters have no transitions attached, so setting them leaves the pointer in its single
// Idle state.
std::shared_ptr<Engine::AnimatorController> PointerController() {
    auto controller = std::make_shared<Engine::AnimatorController>("AnimatedPointer");
    controller->AddBool("Fade");
    controller->AddFloat("Length");
    controller->AddState("Idle");
    return controller;
}

// Serves the suit lock, the information panels and the side screens. The bool's name is also
// written in BuildMarker, where the marker learns which parameter to set, so the two must stay
// alike.
std::shared_ptr<Engine::AnimatorController> OpenCloseController(const char* name) {
    auto controller = std::make_shared<Engine::AnimatorController>(name);
    controller->AddBool("Open");
    controller->AddState("Closed");
    controller->AddState("Opened");
    controller->AddTransition("Closed", "Opened").If("Open");
    controller->AddTransition("Opened", "Closed").IfNot("Open");
    return controller;
}

Tp::Teleport& BuildTeleport(GameObject& holder, int teleportLayer, int environmentLayer) {
    GameObject& object = holder.CreateChild("Teleport");
    // Starts off at the object as well as at the component, and this function turns on neither.
    object.SetActive(false);
    auto& teleport = object.AddComponent<Tp::Teleport>();
    // Off until the player has logged in and the console's start sequence turns it on.
    teleport.SetEnabled(false);
    // A landing must be on the teleport layer, while the trace also stops at the environment. With
    // the layers 9 and 8 of a fresh world the masks are 512 and 768.
    teleport.teleportLayerMask = 1u << teleportLayer;
    teleport.traceLayerMask = (1u << teleportLayer) | (1u << environmentLayer);
    teleport.duration = 2.0f;
    teleport.distance = 6.0f;
    GameObject& dashes = object.CreateChild("Segments");
    for (int i = 0; i < TeleportSegments; ++i)
        teleport.trace.segments.emplace_back(&dashes.CreateChild("Dash").AddComponent<Engine::LineRenderer>());
    teleport.trace.segmentsRoot.Reset(&dashes);
    GameObject& marker = object.CreateChild("Landing Marker");
    auto& reticle = marker.AddComponent<Tp::Reticle>();
    reticle.reticleMarkers[0].Reset(&marker.CreateChild("Good"));
    reticle.reticleMarkers[1].Reset(&marker.CreateChild("Bad"));
    teleport.trace.reticle.Reset(&reticle);
    teleport.trace.SetOn(false);
    return teleport;
}

Tp::TeleportArea& BuildFloor(Engine::Scene& scene, const char* name, const Vector3& centre, const Vector3& size,
                             int teleportLayer, GameObject* instructions) {
    GameObject& floor = scene.CreateGameObject(name);
    // Left inactive on return; the caller lists the area in the manager's freeTeleport.
    floor.SetActive(false);
    floor.SetLayer(teleportLayer);
    // The collider is centred on the object, so the walkable face lies half the height above this
    // point.
    floor.GetTransform().SetPosition(centre);
    floor.AddComponent<Engine::BoxCollider>().SetSize(size);
    auto controller = std::make_shared<Engine::AnimatorController>("TeleportArea");
    for (const char* trigger : {"Normal", "Highlighted", "Pressed", "Disabled"}) controller->AddTrigger(trigger);
    controller->AddState("Normal");
    floor.AddComponent<Engine::Animator>(controller);
    auto& area = floor.AddComponent<Tp::TeleportArea>();
    area.teleportUIInstructions.Reset(instructions);
    return area;
}

// One hero's best scores on a side screen: the five rows, the unlock threshold, and the lock that
// shows while the hero's suit is still locked. The table is the one its save slot names.
UILeaderboard& BuildLeaderboard(GameObject& parent, const HeroRecord& hero, const Vector3& place) {
    GameObject& board = parent.CreateChild(std::string(hero.name) + " Leaderboard");
    // Kept off until its texts, highlights and lock are in place, so the leaderboard component
    // doesn't start with empty handles.
    board.SetActive(false);
    board.GetTransform().SetLocalPosition(place);
    auto& leaderboard = board.AddComponent<UILeaderboard>();
    leaderboard.saveLocation = hero.saveLocation;
    for (std::size_t row = 0; row < UILeaderboard::Rows; ++row) {
        GameObject& line = board.CreateChild("Score " + std::to_string(row + 1));
        // The five rows run from 0.2 down to -0.12, which leaves the threshold text at -0.25 clear
        // below them.
        line.GetTransform().SetLocalPosition(Vector3(0.0f, 0.2f - 0.08f * static_cast<float>(row), 0.0f));
        auto& text = line.AddComponent<Engine::Text>();
        text.raycastTarget = false;
        leaderboard.scoreText[row].Reset(&text);
        GameObject& highlight = line.CreateChild("Highlight");
        highlight.SetActive(false);
        leaderboard.highlightBg[row].Reset(&AddImage(highlight, Vector2(0.3f, 0.07f), false, "LeaderboardHighlight"));
    }
    GameObject& threshold = board.CreateChild("Suit Unlock Threshold");
    threshold.GetTransform().SetLocalPosition(Vector3(0.0f, -0.25f, 0.0f));
    auto& thresholdText = threshold.AddComponent<Engine::Text>();
    thresholdText.raycastTarget = false;
    leaderboard.suitUnlockThreshold.Reset(&thresholdText);
    GameObject& lock = board.CreateChild("Suit Lock");
    auto& lockAnimator = lock.AddComponent<Engine::Animator>(OpenCloseController("SuitUnlock"));
    lockAnimator.SetEnabled(false);
    leaderboard.suitUnlock.Reset(&lockAnimator);
    // Sets the board's own flag; it still doesn't show until the side screens above it are
    // switched on.
    board.SetActive(true);
    return leaderboard;
}

AR::AR_Marker& BuildMarker(AR::AR_Manager& manager, GameObject& viewer, const char* name, const Vector3& position,
                           const Vector3& endpoint) {
    GameObject& object = manager.GetGameObject().CreateChild(name);
    object.GetTransform().SetPosition(position);
    auto& marker = object.AddComponent<AR::AR_Marker>();
    marker.CameraTransform.Reset(&viewer);
    marker.ARManager.Reset(&manager);
    GameObject& group = object.CreateChild("Marker Group");
    // Icon and ring go below a group of their own, because Tick switches the group off when the
    // viewer is out of range; the marker's object must stay on for Tick to run.
    marker.markerGroup.Reset(&group);
    marker.markerImage.Reset(&AddImage(group.CreateChild("Icon"), Vector2(0.1f), false, "ARMarkerIcon"));
    auto& ring = AddImage(group.CreateChild("Timer Ring"), Vector2(0.14f), false, "ARMarkerRing");
    ring.type = Engine::ImageType::Filled;
    marker.timerImage.Reset(&ring);
    GameObject& content = object.CreateChild("Content");
    content.GetTransform().SetLocalPosition(Vector3(0.3f, 0.2f, 0.0f));
    marker.contentAnimator.Reset(&content.AddComponent<Engine::Animator>(OpenCloseController("ARContent")));
    marker.contentAnimatorActiveBoolName = "Open";
    AddImage(content.CreateChild("Panel"), Vector2(0.4f, 0.3f), false, name);
    marker.connector.Reset(&object.CreateChild("Connector").AddComponent<Engine::LineRenderer>());
    // The anchor hangs below the layer and not below the marker, so it would stay on the room's
    // object if the marker were moved.
    GameObject& end = manager.GetGameObject().CreateChild(std::string(name) + " Anchor");
    end.GetTransform().SetPosition(endpoint);
    marker.connectorEndpoint.Reset(&end);
    marker.normalColor = Engine::Color{0.8f, 0.9f, 1.0f, 0.8f};
    marker.focusColor = Engine::Color{1.0f, 0.8f, 0.2f, 1.0f};
    // Counts seconds at full filling speed; a look that fills at half speed, such as a dot product
    // of 0.8, takes 3 seconds to open the marker.
    marker.activateTimer = 1.5f;
    marker.timerDecay = 1.0f;
    marker.connectorSpeed = 2.0f;
    // Automatic placing stays off, so the content keeps its offset from the marker and is turned
    // to the viewer once per opening.
    marker.autoFaceContent = true;
    // Copied into a string that the listener owns, so the listener doesn't depend on the caller's
    // pointer.
    const std::string label = name;
    marker.activated.AddListener([label] { Engine::Log::InfoFormat("Varnhold: information {0} opened.", label); });
    return marker;
}

// What the steps below build and hand to each other, in the order they build it.
struct Hub {
    // The pointers are borrowed from the scene and null until their step has run. Listeners copy
    // the ones they need, since the record ends with Build.
    explicit Hub(Engine::Scene& scene) : scene(scene) {}
    Engine::Scene& scene;
    int teleportLayer = 0;
    int environmentLayer = 0;
    GameObject* rig = nullptr;
    GameObject* eye = nullptr;
    Engine::Camera* camera = nullptr;
    Engine::AudioListener* listener = nullptr;
    VarnholdManager* manager = nullptr;
    UI::LoginController* login = nullptr;
    UI::OpenURL* opener = nullptr;
    Tp::Teleport* teleport = nullptr;
    GameObject* instructions = nullptr;
    GameObject* teleportPlane = nullptr;
    GameObject* console = nullptr;
    GameObject* screenSaver = nullptr;
    GameObject* loginPanel = nullptr;
    UIManageButtonSet* startupSet = nullptr;
    UI::UIOrviconButton* loginButton = nullptr;
    UIManageButtonSet* homeSet = nullptr;
    UI::UIOrviconButton* signalButton = nullptr;
    GameObject* sideScreens = nullptr;
    std::vector<Engine::Handle<Engine::Animator>> sideAnimators;
    GameObject* arLayer = nullptr;
    GameObject* gallery = nullptr;
    UIStartOrvicon* start = nullptr;
};

// The player: the rig a teleport moves, the tracked camera with the profile the teleport's fade
// darkens, and the hub's audio listener.
void BuildPlayer(Hub& hub) {
    // The camera is a child of the rig, so a teleport can move the player without writing to the
    // tracked head pose.
    hub.rig = &hub.scene.CreateGameObject("Player Rig");
    hub.eye = &hub.rig->CreateChild("Main Camera");
    hub.eye->SetTag("MainCamera");
    hub.camera = &hub.eye->AddComponent<Engine::Camera>();
    hub.listener = &hub.eye->AddComponent<Engine::AudioListener>();
    hub.eye->AddComponent<Engine::PostProcessingBehaviour>().profile = std::make_shared<Engine::PostProcessingProfile>("Varnhold Effects");
}

// The hub manager, inactive until the whole scene stands, with its log-in controller, link opener,
// reticle templates and teleport.
GameObject& BuildManager(Hub& hub) {
    GameObject& managerObject = hub.scene.CreateGameObject("Varnhold Manager");
    managerObject.SetActive(false);
    hub.manager = &managerObject.AddComponent<VarnholdManager>();
    hub.login = &managerObject.AddComponent<UI::LoginController>();
    hub.opener = &managerObject.AddComponent<UI::OpenURL>();
    VarnholdManager& manager = *hub.manager;
    manager.audioListener.Reset(hub.listener);
    // In the hub the app button quits, as it does on the headset's home screen.
    manager.pauseSettings.AllowPauseMenu = false;
    manager.playerCamera.Reset(hub.camera);
    manager.playerObject.Reset(hub.rig);
    hub.opener->gameManager.Reset(&manager);
    hub.opener->AppUnfocused.AddListener([] { Engine::Log::Info("Varnhold: leaving for the link."); });

    // The hub's pointer is an animated one: it blocks the teleport arc while it points at something.
    QuorvexVR::Application::UI::Content::ReticleTemplates::Build(managerObject, PointerController()).HandTo(manager);

    // The holder gives the teleport a parent, the one the manager notes in
    // initialTeleportTransform when the game reticles are switched on.
    GameObject& teleportHolder = managerObject.CreateChild("Teleport Holder");
    hub.teleport = &BuildTeleport(teleportHolder, hub.teleportLayer, hub.environmentLayer);
    manager.teleport.Reset(hub.teleport);
    hub.login->teleport.Reset(hub.teleport);
    return managerObject;
}

// The room: the floors the arc lands on with the instructions they show, the wall the arc stops at,
// and the plane the start sequence shows.
void BuildRoom(Hub& hub) {
    Engine::Scene& scene = hub.scene;
    hub.instructions = &scene.CreateGameObject("Teleport Instructions");
    hub.instructions->SetActive(false);
    hub.instructions->GetTransform().SetPosition(Vector3(0.0f, -1.0f, 1.5f));
    hub.instructions->AddComponent<UIShowTeleportInstructions>();
    // A centre at -1.65 with a height of 0.1 puts the upper face at FloorTop; the floor reaches 6
    // to each side.
    hub.manager->freeTeleport.emplace_back(&BuildFloor(scene, "Floor", Vector3(0.0f, FloorTop - 0.05f, 0.0f),
                                                       Vector3(12.0f, 0.1f, 12.0f), hub.teleportLayer, hub.instructions));
    // Its upper face is at -1.1, half a unit above the floor, and it spans z from -11 to -7, so a
    // gap of 1 separates it from the floor's edge at -6.
    hub.manager->freeTeleport.emplace_back(&BuildFloor(scene, "Balcony", Vector3(0.0f, FloorTop + 0.45f, -9.0f),
                                                       Vector3(6.0f, 0.1f, 4.0f), hub.teleportLayer, hub.instructions));
    GameObject& walls = scene.CreateGameObject("Walls");
    walls.SetLayer(hub.environmentLayer);
    // Stands just past the floor's edge: the box runs from z 6.4 to 6.6. Its layer is in the trace
    // mask but not in the landing mask, so the arc ends here without a landing place.
    walls.GetTransform().SetPosition(Vector3(0.0f, 0.0f, 6.5f));
    walls.AddComponent<Engine::BoxCollider>().SetSize(Vector3(14.0f, 6.0f, 0.2f));
    hub.teleportPlane = &scene.CreateGameObject("Teleport Plane");
    hub.teleportPlane->SetActive(false);
}

// The console, a world-space canvas ahead of the player that takes no rays for a moment after it
// opens, with its background, lights and screen saver.
void BuildConsole(Hub& hub) {
    GameObject& console = hub.scene.CreateGameObject("Orvicon");
    hub.console = &console;
    console.GetTransform().SetPosition(Vector3(0.0f, 0.0f, 2.5f));
    // The canvas needs the player's camera, and the raycaster below, for reticle rays to reach its
    // images.
    console.AddComponent<Engine::Canvas>().SetWorldCamera(hub.camera);
    console.AddComponent<Engine::GraphicRaycaster>();
    auto& consoleGroup = console.AddComponent<Engine::CanvasGroup>();
    auto& consoleTimeline = console.AddComponent<Engine::Timeline>();
    consoleTimeline.SetMode(Engine::TimelineMode::Global);
    // The half second of blocked rays set below is counted on the clock named UI.
    consoleTimeline.SetGlobalClockKey("UI");
    auto& rayOpening = console.AddComponent<UI::UIDisableBlockRaycastsTemporarily>();
    rayOpening.timeline.Reset(&consoleTimeline);
    rayOpening.canvasGroup.Reset(&consoleGroup);
    rayOpening.blockDurationOnAwake = 0.5f;
    console.AddComponent<Common::UI::UIOrviconBackground>();
    GameObject& screen = console.CreateChild("Screen Background");
    // Layers are stacked by depth: the buttons at 0, then the log-in panel at 0.01, the screen
    // saver at 0.02 and this background at 0.05, farthest from the player.
    screen.GetTransform().SetLocalPosition(Vector3(0.0f, 0.0f, 0.05f));
    screen.AddComponent<Engine::MeshRenderer>().SetSharedMaterial(
        std::make_shared<Engine::Material>("VarnholdScreenBackground_Console"));
    GameObject& consoleLights = console.CreateChild("Console Lights");
    consoleLights.SetActive(false);
    console.AddComponent<UIActivateObjectsOnAwake>().objectsToActivateOnAwake.emplace_back(&consoleLights);

    hub.screenSaver = &console.CreateChild("Screen Saver");
    hub.screenSaver->GetTransform().SetLocalPosition(Vector3(0.0f, 0.0f, 0.02f));
    AddImage(*hub.screenSaver, Vector2(0.3f, 0.2f), false, "VarnholdLogo");
    auto& saver = hub.screenSaver->AddComponent<UI::UIOrviconScreenSaver>();
    saver.maxBounds = Vector2(0.6f, 0.35f);
    saver.speed = 0.1f;
}

// The gaze log-in panel and the start-up set with the log-in button.
void BuildLogin(Hub& hub) {
    hub.loginPanel = &hub.console->CreateChild("Gaze Login Panel");
    // Comes on in VarnholdIntro::IntroFinished, when the clip has ended.
    hub.loginPanel->SetActive(false);
    hub.loginPanel->GetTransform().SetLocalPosition(Vector3(0.0f, 0.0f, 0.01f));
    AddImage(*hub.loginPanel, Vector2(0.9f, 0.6f), false, "GazeLoginPanel");
    hub.startupSet = &AddButtonSet(*hub.console, "Start-up Buttons");
    hub.loginButton = &AddButton(hub.startupSet->GetGameObject(), VarnholdScene::LoginButtonName, Vector2(0.0f, -0.1f),
                                 Vector2(0.5f, 0.25f), VarnholdScene::LoginDwellSeconds, false);
    AddToSet(*hub.startupSet, *hub.loginButton, 0.5f);
}

// The home set: a launch button per hero, the news link and the lamp's signal.
void BuildHomeButtons(Hub& hub) {
    hub.homeSet = &AddButtonSet(*hub.console, "Home Buttons");
    GameObject& home = hub.homeSet->GetGameObject();
    // The first launch button flashes for 0.3 and each next one 0.1 longer, up to 0.8 for the
    // sixth, so they settle one after another; the two lower buttons follow at 1.0.
    float flash = 0.3f;
    for (const HeroRecord& hero : HeroTable::All()) {
        auto& button = AddButton(home, VarnholdScene::LaunchButtonName(static_cast<int>(hero.game)), ConsolePlace(hero),
                                 Vector2(0.4f, 0.4f), VarnholdScene::LaunchDwellSeconds, false);
        AddToSet(*hub.homeSet, button, flash);
        flash += 0.1f;
        // Pointer and operation are copied into the listener; a reference to hub would dangle once
        // Build returns.
        VarnholdManager* target = hub.manager;
        const VarnholdManager::LaunchOperation launch = VarnholdManager::LaunchFor(hero);
        button.onClickAction.AddListener([target, launch] { (target->*launch)(); });
    }
    auto& newsButton = AddButton(home, VarnholdScene::LinkButtonName, Vector2(-0.6f, -0.8f), Vector2(0.3f, 0.2f),
                                 VarnholdScene::LaunchDwellSeconds, false);
    AddToSet(*hub.homeSet, newsButton, 1.0f);
    UI::OpenURL* link = hub.opener;
    newsButton.onClickAction.AddListener([link] { link->openURL(VarnholdScene::Link); });
    // Gets its click listener later, in BuildLamp, as the lamp doesn't exist yet.
    hub.signalButton = &AddButton(home, "Signal", Vector2(0.6f, -0.8f), Vector2(0.3f, 0.2f), VarnholdScene::LaunchDwellSeconds, false);
    AddToSet(*hub.homeSet, *hub.signalButton, 1.0f);
}

// The two side screens that open with the start sequence, with the heroes' tables, three on each.
void BuildSideScreens(Hub& hub) {
    hub.sideScreens = &hub.console->CreateChild("Side Screens");
    hub.sideScreens->SetActive(false);
    const std::pair<const char*, float> sides[] = {{"Side Screen Left", -1.3f}, {"Side Screen Right", 1.3f}};
    // The left panel must be created first: the loop below picks the side by child index, 0 for
    // left and 1 for right.
    for (const auto& [side, x] : sides) {
        GameObject& panel = hub.sideScreens->CreateChild(side);
        panel.GetTransform().SetLocalPosition(Vector3(x, 0.0f, -0.3f));
        hub.sideAnimators.emplace_back(&panel.AddComponent<Engine::Animator>(OpenCloseController("SideScreen")));
    }
    for (const HeroRecord& hero : HeroTable::All()) {
        // Hero 4, for example, goes to the right side at height 0: 4 is not below 3, and 4 % 3 is
        // 1.
        const std::size_t i = hero.Index();
        GameObject& side = *hub.sideScreens->Children()[i < 3 ? 0 : 1];
        BuildLeaderboard(side, hero, Vector3(0.0f, 0.6f - 0.6f * static_cast<float>(i % 3), 0.0f));
    }
}

// The popup asking for the controller, the turntable with its hologram (the spin reverses while a
// reticle rests on its grip) and the console's sparks.
void BuildConsoleWidgets(Hub& hub) {
    GameObject& console = *hub.console;
    GameObject& popup = console.CreateChild("Please Activate Controller");
    popup.SetActive(false);
    AddImage(popup, Vector2(0.8f, 0.3f), false, "ActivateControllerPopup");
    hub.manager->pleaseActivateControllerPopup.Reset(&popup);

    GameObject& turntableObject = console.CreateChild("Turntable");
    turntableObject.GetTransform().SetLocalPosition(Vector3(1.3f, -0.8f, -0.2f));
    auto& turntable = turntableObject.AddComponent<UI::UIVarnholdInteractiveTurntable>();
    turntable.speed = 0.5f;
    GameObject& grip = turntableObject.CreateChild("Turntable Grip");
    // Takes rays, which the pointer enter and exit events below depend on.
    AddImage(grip, Vector2(0.2f), true, "TurntableGrip");
    auto& gripEvents = grip.AddComponent<UI::GenericButtonEventHandler>();
    UI::UIVarnholdInteractiveTurntable* table = &turntable;
    gripEvents.onPointerEnterAction.AddListener([table] { table->rotateLeft(); });
    gripEvents.onPointerExitAction.AddListener([table] { table->rotateRight(); });
    GameObject& hologram = turntableObject.CreateChild("Hologram");
    hologram.AddComponent<UI::UIConstantRotation>().eulerRotationSpeed = Vector3(0.0f, 1.0f, 0.0f);

    GameObject& sparks = console.CreateChild("Console Sparks");
    sparks.GetTransform().SetLocalPosition(Vector3(0.0f, 0.7f, 0.0f));
    sparks.AddComponent<Engine::MeshRenderer>().SetSharedMaterial(std::make_shared<Engine::Material>("OrviconSparks"));
    auto& sheet = sparks.AddComponent<AnimateTiledTexture>();
    sheet.columnsAndRows = Vector2(4.0f, 4.0f);
    sheet.playbackSpeed = 8.0f;
}

// The signal lamp beside the console, switched by the console's signal button.
void BuildLamp(Hub& hub) {
    GameObject& lampObject = hub.scene.CreateGameObject("Lumerisk");
    lampObject.GetTransform().SetPosition(Vector3(-2.5f, -0.6f, 2.0f));
    auto& lamp = lampObject.AddComponent<UIVarnholdInteractiveLumerisk>();
    GameObject& lever = lampObject.CreateChild("Switch");
    lever.GetTransform().SetLocalRotation(Engine::Quat::Euler(-60.0f, 0.0f, 0.0f));
    GameObject& shaft = lampObject.CreateChild("Light Shaft");
    shaft.SetActive(false);
    lamp.switchObject.Reset(&lever);
    lamp.lightShaft.Reset(&shaft);
    UIVarnholdInteractiveLumerisk* lampTarget = &lamp;
    // Needs the signal button from BuildHomeButtons, so the lamp must be built after the home set.
    hub.signalButton->onClickAction.AddListener([lampTarget] { lampTarget->toggleSignal(); });
}

// The information layer: markers on the room's objects, shown with the home screen.
void BuildInformationLayer(Hub& hub) {
    hub.arLayer = &hub.scene.CreateGameObject("AR Layer");
    // Off before the manager and the markers are added: AR_Manager::OnCreate collects the markers
    // below it, so it must not run until they are there.
    hub.arLayer->SetActive(false);
    auto& arManager = hub.arLayer->AddComponent<AR::AR_Manager>();
    GameObject& eye = *hub.eye;
    // With the head at the origin the four markers are about 2.5, 3.2, 3.0 and 4.1 away, within
    // the default activateDistance of 5, so they show from the starting place.
    BuildMarker(arManager, eye, "Orvicon Console", Vector3(0.0f, 0.75f, 2.4f), Vector3(0.0f, 0.4f, 2.5f));
    BuildMarker(arManager, eye, "Lumerisk Lamp", Vector3(-2.5f, 0.3f, 2.0f), Vector3(-2.5f, -0.3f, 2.0f));
    BuildMarker(arManager, eye, "Suit Gallery", Vector3(3.0f, 0.3f, 0.0f), Vector3(3.0f, -0.5f, 0.0f));
    BuildMarker(arManager, eye, "Observation Window", Vector3(0.0f, 0.8f, -4.0f), Vector3(0.0f, 0.2f, -4.5f));
}

// The suits the heroes' high scores unlocked, in the gallery to the right.
void BuildSuitGallery(Hub& hub) {
    hub.gallery = &hub.scene.CreateGameObject("Suit Gallery");
    hub.gallery->GetTransform().SetPosition(Vector3(3.5f, FloorTop, 0.0f));
    auto& suits = hub.gallery->AddComponent<VarnholdSuitUnlocking>();
    // The suits form a row along z: six of them at steps of 0.6 run from -1.5 to 1.5.
    float z = -1.5f;
    for (const HeroRecord& hero : HeroTable::All()) {
        GameObject& suit = hub.gallery->CreateChild(std::string("Suit ") + hero.name);
        suit.GetTransform().SetLocalPosition(Vector3(0.0f, 0.0f, z));
        // CheckSuitUnlockStatus can switch a suit on but not off, so a locked one must start off.
        suit.SetActive(false);
        suits.enableDisableSuitObjects.push_back({hero.saveLocation, &suit});
        z += 0.6f;
    }
    hub.manager->varnholdSuitUnlocking.Reset(&suits);
}

// The console's start sequence, run when the player logs in and on every later hub load, and the
// panels the log-in controller switches.
void BuildStartSequence(Hub& hub) {
    GameObject& lightsObject = hub.scene.CreateGameObject("Hub Lights");
    auto& lights = lightsObject.AddComponent<Engine::Animation>();
    lights.clip = std::make_shared<Engine::AnimationClip>("LightsOn", 1.0f);
    // Waits for TurnLightsOn rather than playing when the hub loads.
    lights.playAutomatically = false;
    auto& start = hub.console->AddComponent<UIStartOrvicon>();
    hub.start = &start;
    start.orviconStartScreen.Reset(&hub.homeSet->GetGameObject());
    start.ARLayer.Reset(hub.arLayer);
    start.teleportPlane.Reset(hub.teleportPlane);
    start.teleportInstructions.Reset(hub.instructions);
    start.lights.Reset(&lights);
    // The list is copied here, so the side screens must have been built before.
    start.sideScreens = hub.sideAnimators;
    start.teleportScript.Reset(hub.teleport);

    UI::LoginController& login = *hub.login;
    login.startupScreenButtonSet.Reset(hub.startupSet);
    // The log-in controller and the start sequence share the home set and the information layer,
    // so a change to how one of them switches these affects the other.
    login.homeScreenButtonSet.Reset(hub.homeSet);
    login.screenSaveObject.Reset(hub.screenSaver);
    login.gazeLoginPanelObject.Reset(hub.loginPanel);
    login.sideScreensObject.Reset(hub.sideScreens);
    login.ARLayerObject.Reset(hub.arLayer);
}

// The intro, then the gaze log-in: the log-in button's dwell ends the log-in and starts the console.
void BuildIntro(Hub& hub) {
    GameObject& intro = hub.scene.CreateGameObject("Varnhold Intro");
    intro.SetActive(false);
    auto introClip = std::make_shared<Engine::AnimationClip>("VarnholdIntro", VarnholdScene::IntroSeconds);
    // The event sits at the clip's very end, and its name must be the one VarnholdIntro::CallNamed
    // compares with.
    introClip->AddEvent(VarnholdScene::IntroSeconds, "IntroFinished");
    intro.AddComponent<Engine::Animation>().clip = introClip;
    auto& introSteps = intro.AddComponent<VarnholdIntro>();
    introSteps.gazeLoginPanel.Reset(hub.loginPanel);
    introSteps.startupButtons.Reset(hub.startupSet);
    hub.login->varnholdIntroObject.Reset(&intro);
    VarnholdManager* manager = hub.manager;
    UI::LoginController* panels = hub.login;
    UIStartOrvicon* startSteps = hub.start;
    // The click tells the manager first, then swaps the panels, then runs the start steps. The
    // event listener below leaves the panels alone and runs the same two start steps, so a new
    // start step belongs in both.
    hub.loginButton->onClickAction.AddListener([manager, panels, startSteps] {
        manager->HasLoggedIn();
        panels->ShowHomeScreen();
        startSteps->ShowStartScreen();
        startSteps->TurnLightsOn();
    });
    manager->hasLoggedInEvent.AddListener([startSteps] {
        startSteps->ShowStartScreen();
        startSteps->TurnLightsOn();
    });
}

// A shadow that follows the player around the room.
void BuildShadow(Hub& hub) {
    GameObject& shadow = hub.scene.CreateGameObject("Player Shadow");
    auto& follow = shadow.AddComponent<UIInheritPosRot>();
    // Follows the rig and not the camera, so leaning or turning the head doesn't move the shadow.
    follow.targetObject.Reset(hub.rig);
    follow.inheritRotation = false;
}

// Welcomes the hero back after a won episode, with a banner in the gallery.
void BuildWelcomeBack(Hub& hub) {
    GameObject& listenerObject = hub.scene.CreateGameObject("Recent Scene Listener");
    auto& recent = listenerObject.AddComponent<Common::Game::RecentSceneListener>();
    for (const HeroRecord& hero : HeroTable::All()) {
        const std::string name = hero.name;
        GameObject& banner = hub.gallery->CreateChild("Welcome Back " + name);
        banner.SetActive(false);
        // The listener holds a handle and tests it, so a banner that has gone by the time the
        // event fires is skipped while the log line is still written.
        Engine::Handle<GameObject> shown(&banner);
        recent.EventOf(hero).returnToVarnholdEvent.AddListener([name, shown] {
            if (GameObject* b = shown.Get()) b->SetActive(true);
            Engine::Log::InfoFormat("Varnhold: welcome back, {0}.", name);
        });
    }
}

}  // namespace

std::string VarnholdScene::LaunchButtonName(int gameIndex) {
    // An index without a hero yields an empty string rather than a failure. BuildHomeButtons names
    // its launch buttons through this, so a button can be found by its game number.
    const HeroRecord* hero = HeroTable::Find(gameIndex);
    return hero ? std::string("Launch ") + hero->name : std::string();
}

void VarnholdScene::Register(Engine::SceneRegistry& registry) { registry.Register(SceneName, &Build); }

void VarnholdScene::Build(Engine::Scene& scene) {
    Hub hub(scene);
    // Environment first: in a fresh world it takes layer 8 and the teleport floor layer 9.
    hub.environmentLayer = Common::Content::SceneLayers::Ensure(scene.GetWorld(), "Environment");
    hub.teleportLayer = Common::Content::SceneLayers::Ensure(scene.GetWorld(), "Teleport");
    // The order is bound by the pointers in hub: the home buttons need the manager, the lamp needs
    // the signal button, the start sequence needs the home set, the side animators and the
    // information layer, and the intro needs the start sequence. The welcome banners hang in the
    // gallery, so it comes before them.
    BuildPlayer(hub);
    GameObject& managerObject = BuildManager(hub);
    BuildRoom(hub);
    BuildConsole(hub);
    BuildLogin(hub);
    BuildHomeButtons(hub);
    BuildSideScreens(hub);
    BuildConsoleWidgets(hub);
    BuildLamp(hub);
    BuildInformationLayer(hub);
    BuildSuitGallery(hub);
    BuildStartSequence(hub);
    BuildIntro(hub);
    BuildShadow(hub);
    BuildWelcomeBack(hub);
    // Everything stands: the manager sets the hub up.
    managerObject.SetActive(true);
}

}  // namespace Varnhold::Content
