#include "hub/content/VarnholdScene.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "common/game/HeroTable.h"
#include "common/game/RecentSceneListener.h"
#include "common/UILeaderboard.h"
#include "common/ui/UIOrviconBackground.h"
#include "engine/animation/Animation.h"
#include "engine/animation/AnimationClip.h"
#include "engine/animation/Animator.h"
#include "engine/audio/AudioListener.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/PostProcessingBehaviour.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneRegistry.h"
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
namespace Rs = QuorvexVR::Application::Input::ReticleSystem;
namespace Tp = QuorvexVR::Application::Input::Teleport;

constexpr float FloorTop = -1.6f;
constexpr int TeleportSegments = 10;

using Common::Game::HeroRecord;
using Common::Game::HeroTable;

// The launch buttons stand in two rows of three on the console, in the heroes' order.
Vector2 ConsolePlace(const HeroRecord& hero) {
    const auto column = static_cast<float>(hero.Index() % 3);
    const auto row = static_cast<float>(hero.Index() / 3);
    return Vector2(-0.6f + 0.6f * column, 0.3f - 0.6f * row);
}

// The named layer, given the free slot `preferred` when no layer has the name yet.
int LayerNamed(Engine::World& world, const char* name, int preferred) {
    Engine::Layers& layers = world.GetLayers();
    const int found = layers.NameToLayer(name);
    if (found >= 0) return found;
    layers.SetLayerName(preferred, name);
    return preferred;
}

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
    button.showButtonOnSceneStart = shownOnStart;
    button.customDwellTime = dwell;
    button.highlightSpeedMult = 2.0f;
    button.highlightOffset = Vector3(0.0f, 0.0f, -0.05f);
    button.highlightScaleMult = Vector3(1.1f, 1.1f, 1.0f);
    button.highlightContentScaleMult = 1.2f;
    button.highlightColor = Engine::Color{1.0f, 0.85f, 0.3f, 1.0f};
    button.pulseColor = Engine::Color{0.6f, 0.9f, 1.0f, 1.0f};
    button.pulseSpeed = 1.0f;
    button.pulseInterval = 2.0f;
    button.background.Reset(&background);
    GameObject& border = object.CreateChild("Border");
    border.GetTransform().SetLocalPosition(Vector3(0.0f, 0.0f, -0.001f));
    auto& borderImage = AddImage(border, size + Vector2(0.02f), false, "OrviconButtonBorder");
    borderImage.color = Engine::Color{0.3f, 0.7f, 1.0f, 1.0f};
    button.border.Reset(&borderImage);
    GameObject& content = object.CreateChild("Content");
    content.GetTransform().SetLocalPosition(Vector3(0.0f, 0.0f, -0.002f));
    button.content.Reset(&AddImage(content, size * 0.8f, false, name.c_str()));
    return button;
}

UIManageButtonSet& AddButtonSet(GameObject& parent, const char* name) {
    return parent.CreateChild(name).AddComponent<UIManageButtonSet>();
}

void AddToSet(UIManageButtonSet& set, UI::UIOrviconButton& button, float flashDuration) {
    set.buttonSet.push_back({&button, flashDuration, 8.0f});
}

std::shared_ptr<Engine::AnimatorController> PointerController() {
    auto controller = std::make_shared<Engine::AnimatorController>("AnimatedPointer");
    controller->AddBool("Fade");
    controller->AddFloat("Length");
    controller->AddState("Idle");
    return controller;
}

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
    object.SetActive(false);
    auto& teleport = object.AddComponent<Tp::Teleport>();
    // Off until the player has logged in and the console's start sequence turns it on.
    teleport.SetEnabled(false);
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
    floor.SetActive(false);
    floor.SetLayer(teleportLayer);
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
    board.SetActive(false);
    board.GetTransform().SetLocalPosition(place);
    auto& leaderboard = board.AddComponent<UILeaderboard>();
    leaderboard.saveLocation = hero.saveLocation;
    for (std::size_t row = 0; row < UILeaderboard::Rows; ++row) {
        GameObject& line = board.CreateChild("Score " + std::to_string(row + 1));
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
    GameObject& end = manager.GetGameObject().CreateChild(std::string(name) + " Anchor");
    end.GetTransform().SetPosition(endpoint);
    marker.connectorEndpoint.Reset(&end);
    marker.normalColor = Engine::Color{0.8f, 0.9f, 1.0f, 0.8f};
    marker.focusColor = Engine::Color{1.0f, 0.8f, 0.2f, 1.0f};
    marker.activateTimer = 1.5f;
    marker.timerDecay = 1.0f;
    marker.connectorSpeed = 2.0f;
    marker.autoFaceContent = true;
    const std::string label = name;
    marker.activated.AddListener([label] { Engine::Log::InfoFormat("Varnhold: information {0} opened.", label); });
    return marker;
}

}  // namespace

std::string VarnholdScene::LaunchButtonName(int gameIndex) {
    const HeroRecord* hero = HeroTable::Find(gameIndex);
    return hero ? std::string("Launch ") + hero->name : std::string();
}

void VarnholdScene::Register(Engine::SceneRegistry& registry) { registry.Register(SceneName, &Build); }

void VarnholdScene::Build(Engine::Scene& scene) {
    Engine::World& world = scene.GetWorld();
    const int teleportLayer = LayerNamed(world, "Teleport", 9);
    const int environmentLayer = LayerNamed(world, "Environment", 8);

    // The player: the rig a teleport moves, the tracked camera with the profile the teleport's fade
    // darkens, and the hub's audio listener.
    GameObject& rig = scene.CreateGameObject("Player Rig");
    GameObject& eye = rig.CreateChild("Main Camera");
    eye.SetTag("MainCamera");
    auto& camera = eye.AddComponent<Engine::Camera>();
    auto& listener = eye.AddComponent<Engine::AudioListener>();
    eye.AddComponent<Engine::PostProcessingBehaviour>().profile = std::make_shared<Engine::PostProcessingProfile>("Varnhold Effects");

    GameObject& managerObject = scene.CreateGameObject("Varnhold Manager");
    managerObject.SetActive(false);
    auto& manager = managerObject.AddComponent<VarnholdManager>();
    auto& login = managerObject.AddComponent<UI::LoginController>();
    auto& opener = managerObject.AddComponent<UI::OpenURL>();
    manager.audioListener.Reset(&listener);
    // In the hub the app button quits, as it does on the headset's home screen.
    manager.pauseSettings.AllowPauseMenu = false;
    manager.playerCamera.Reset(&camera);
    manager.playerObject.Reset(&rig);
    opener.gameManager.Reset(&manager);
    opener.AppUnfocused.AddListener([] { Engine::Log::Info("Varnhold: leaving for the link."); });

    // The hub's pointer is an animated one: it blocks the teleport arc while it points at something.
    QuorvexVR::Application::UI::Content::ReticleTemplates::Build(managerObject, PointerController()).HandTo(manager);

    GameObject& teleportHolder = managerObject.CreateChild("Teleport Holder");
    auto& teleport = BuildTeleport(teleportHolder, teleportLayer, environmentLayer);
    manager.teleport.Reset(&teleport);
    login.teleport.Reset(&teleport);

    GameObject& instructions = scene.CreateGameObject("Teleport Instructions");
    instructions.SetActive(false);
    instructions.GetTransform().SetPosition(Vector3(0.0f, -1.0f, 1.5f));
    instructions.AddComponent<UIShowTeleportInstructions>();
    manager.freeTeleport.emplace_back(
        &BuildFloor(scene, "Floor", Vector3(0.0f, FloorTop - 0.05f, 0.0f), Vector3(12.0f, 0.1f, 12.0f), teleportLayer, &instructions));
    manager.freeTeleport.emplace_back(
        &BuildFloor(scene, "Balcony", Vector3(0.0f, FloorTop + 0.45f, -9.0f), Vector3(6.0f, 0.1f, 4.0f), teleportLayer, &instructions));
    GameObject& walls = scene.CreateGameObject("Walls");
    walls.SetLayer(environmentLayer);
    walls.GetTransform().SetPosition(Vector3(0.0f, 0.0f, 6.5f));
    walls.AddComponent<Engine::BoxCollider>().SetSize(Vector3(14.0f, 6.0f, 0.2f));
    GameObject& teleportPlane = scene.CreateGameObject("Teleport Plane");
    teleportPlane.SetActive(false);

    // The console, a world-space canvas ahead of the player.
    GameObject& console = scene.CreateGameObject("Orvicon");
    console.GetTransform().SetPosition(Vector3(0.0f, 0.0f, 2.5f));
    console.AddComponent<Engine::Canvas>().SetWorldCamera(&camera);
    console.AddComponent<Engine::GraphicRaycaster>();
    auto& consoleGroup = console.AddComponent<Engine::CanvasGroup>();
    auto& consoleTimeline = console.AddComponent<Engine::Timeline>();
    consoleTimeline.SetMode(Engine::TimelineMode::Global);
    consoleTimeline.SetGlobalClockKey("UI");
    auto& rayOpening = console.AddComponent<UI::UIDisableBlockRaycastsTemporarily>();
    rayOpening.timeline.Reset(&consoleTimeline);
    rayOpening.canvasGroup.Reset(&consoleGroup);
    rayOpening.blockDurationOnAwake = 0.5f;
    console.AddComponent<Common::UI::UIOrviconBackground>();
    GameObject& screen = console.CreateChild("Screen Background");
    screen.GetTransform().SetLocalPosition(Vector3(0.0f, 0.0f, 0.05f));
    screen.AddComponent<Engine::MeshRenderer>().SetSharedMaterial(
        std::make_shared<Engine::Material>("VarnholdScreenBackground_Console"));
    GameObject& consoleLights = console.CreateChild("Console Lights");
    consoleLights.SetActive(false);
    console.AddComponent<UIActivateObjectsOnAwake>().objectsToActivateOnAwake.emplace_back(&consoleLights);

    GameObject& screenSaver = console.CreateChild("Screen Saver");
    screenSaver.GetTransform().SetLocalPosition(Vector3(0.0f, 0.0f, 0.02f));
    AddImage(screenSaver, Vector2(0.3f, 0.2f), false, "VarnholdLogo");
    auto& saver = screenSaver.AddComponent<UI::UIOrviconScreenSaver>();
    saver.maxBounds = Vector2(0.6f, 0.35f);
    saver.speed = 0.1f;

    GameObject& loginPanel = console.CreateChild("Gaze Login Panel");
    loginPanel.SetActive(false);
    loginPanel.GetTransform().SetLocalPosition(Vector3(0.0f, 0.0f, 0.01f));
    AddImage(loginPanel, Vector2(0.9f, 0.6f), false, "GazeLoginPanel");
    auto& startupSet = AddButtonSet(console, "Start-up Buttons");
    auto& loginButton = AddButton(startupSet.GetGameObject(), LoginButtonName, Vector2(0.0f, -0.1f), Vector2(0.5f, 0.25f),
                                  LoginDwellSeconds, false);
    AddToSet(startupSet, loginButton, 0.5f);

    auto& homeSet = AddButtonSet(console, "Home Buttons");
    float flash = 0.3f;
    for (const HeroRecord& hero : HeroTable::All()) {
        auto& button = AddButton(homeSet.GetGameObject(), LaunchButtonName(static_cast<int>(hero.game)), ConsolePlace(hero),
                                 Vector2(0.4f, 0.4f), LaunchDwellSeconds, false);
        AddToSet(homeSet, button, flash);
        flash += 0.1f;
        VarnholdManager* target = &manager;
        const VarnholdManager::LaunchOperation launch = VarnholdManager::LaunchFor(hero);
        button.onClickAction.AddListener([target, launch] { (target->*launch)(); });
    }
    auto& newsButton = AddButton(homeSet.GetGameObject(), LinkButtonName, Vector2(-0.6f, -0.8f), Vector2(0.3f, 0.2f),
                                 LaunchDwellSeconds, false);
    AddToSet(homeSet, newsButton, 1.0f);
    UI::OpenURL* link = &opener;
    newsButton.onClickAction.AddListener([link] { link->openURL(Link); });
    auto& signalButton = AddButton(homeSet.GetGameObject(), "Signal", Vector2(0.6f, -0.8f), Vector2(0.3f, 0.2f),
                                   LaunchDwellSeconds, false);
    AddToSet(homeSet, signalButton, 1.0f);

    GameObject& sideScreens = console.CreateChild("Side Screens");
    sideScreens.SetActive(false);
    std::vector<Engine::Handle<Engine::Animator>> sideAnimators;
    const std::pair<const char*, float> sides[] = {{"Side Screen Left", -1.3f}, {"Side Screen Right", 1.3f}};
    for (const auto& [side, x] : sides) {
        GameObject& panel = sideScreens.CreateChild(side);
        panel.GetTransform().SetLocalPosition(Vector3(x, 0.0f, -0.3f));
        sideAnimators.emplace_back(&panel.AddComponent<Engine::Animator>(OpenCloseController("SideScreen")));
    }

    // The heroes' tables, three on each side screen.
    for (const HeroRecord& hero : HeroTable::All()) {
        const std::size_t i = hero.Index();
        GameObject& side = *sideScreens.Children()[i < 3 ? 0 : 1];
        BuildLeaderboard(side, hero, Vector3(0.0f, 0.6f - 0.6f * static_cast<float>(i % 3), 0.0f));
    }

    GameObject& popup = console.CreateChild("Please Activate Controller");
    popup.SetActive(false);
    AddImage(popup, Vector2(0.8f, 0.3f), false, "ActivateControllerPopup");
    manager.pleaseActivateControllerPopup.Reset(&popup);

    // The turntable with its hologram: the spin reverses while a reticle rests on its grip.
    GameObject& turntableObject = console.CreateChild("Turntable");
    turntableObject.GetTransform().SetLocalPosition(Vector3(1.3f, -0.8f, -0.2f));
    auto& turntable = turntableObject.AddComponent<UI::UIVarnholdInteractiveTurntable>();
    turntable.speed = 0.5f;
    GameObject& grip = turntableObject.CreateChild("Turntable Grip");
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

    // The signal lamp beside the console.
    GameObject& lampObject = scene.CreateGameObject("Lumerisk");
    lampObject.GetTransform().SetPosition(Vector3(-2.5f, -0.6f, 2.0f));
    auto& lamp = lampObject.AddComponent<UIVarnholdInteractiveLumerisk>();
    GameObject& lever = lampObject.CreateChild("Switch");
    lever.GetTransform().SetLocalRotation(Engine::Quat::Euler(-60.0f, 0.0f, 0.0f));
    GameObject& shaft = lampObject.CreateChild("Light Shaft");
    shaft.SetActive(false);
    lamp.switchObject.Reset(&lever);
    lamp.lightShaft.Reset(&shaft);
    UIVarnholdInteractiveLumerisk* lampTarget = &lamp;
    signalButton.onClickAction.AddListener([lampTarget] { lampTarget->toggleSignal(); });

    // The information layer: markers on the room's objects, shown with the home screen.
    GameObject& arLayer = scene.CreateGameObject("AR Layer");
    arLayer.SetActive(false);
    auto& arManager = arLayer.AddComponent<AR::AR_Manager>();
    BuildMarker(arManager, eye, "Orvicon Console", Vector3(0.0f, 0.75f, 2.4f), Vector3(0.0f, 0.4f, 2.5f));
    BuildMarker(arManager, eye, "Lumerisk Lamp", Vector3(-2.5f, 0.3f, 2.0f), Vector3(-2.5f, -0.3f, 2.0f));
    BuildMarker(arManager, eye, "Suit Gallery", Vector3(3.0f, 0.3f, 0.0f), Vector3(3.0f, -0.5f, 0.0f));
    BuildMarker(arManager, eye, "Observation Window", Vector3(0.0f, 0.8f, -4.0f), Vector3(0.0f, 0.2f, -4.5f));

    // The suits the heroes' high scores unlocked, in the gallery to the right.
    GameObject& gallery = scene.CreateGameObject("Suit Gallery");
    gallery.GetTransform().SetPosition(Vector3(3.5f, FloorTop, 0.0f));
    auto& suits = gallery.AddComponent<VarnholdSuitUnlocking>();
    float z = -1.5f;
    for (const HeroRecord& hero : HeroTable::All()) {
        GameObject& suit = gallery.CreateChild(std::string("Suit ") + hero.name);
        suit.GetTransform().SetLocalPosition(Vector3(0.0f, 0.0f, z));
        suit.SetActive(false);
        suits.enableDisableSuitObjects.push_back({hero.saveLocation, &suit});
        z += 0.6f;
    }
    manager.varnholdSuitUnlocking.Reset(&suits);

    // The console's start sequence, run when the player logs in and on every later hub load.
    GameObject& lightsObject = scene.CreateGameObject("Hub Lights");
    auto& lights = lightsObject.AddComponent<Engine::Animation>();
    lights.clip = std::make_shared<Engine::AnimationClip>("LightsOn", 1.0f);
    lights.playAutomatically = false;
    auto& start = console.AddComponent<UIStartOrvicon>();
    start.orviconStartScreen.Reset(&homeSet.GetGameObject());
    start.ARLayer.Reset(&arLayer);
    start.teleportPlane.Reset(&teleportPlane);
    start.teleportInstructions.Reset(&instructions);
    start.lights.Reset(&lights);
    start.sideScreens = sideAnimators;
    start.teleportScript.Reset(&teleport);
    UIStartOrvicon* startSteps = &start;

    login.startupScreenButtonSet.Reset(&startupSet);
    login.homeScreenButtonSet.Reset(&homeSet);
    login.screenSaveObject.Reset(&screenSaver);
    login.gazeLoginPanelObject.Reset(&loginPanel);
    login.sideScreensObject.Reset(&sideScreens);
    login.ARLayerObject.Reset(&arLayer);

    // The intro, then the gaze log-in: the log-in button's dwell ends the log-in.
    GameObject& intro = scene.CreateGameObject("Varnhold Intro");
    intro.SetActive(false);
    auto introClip = std::make_shared<Engine::AnimationClip>("VarnholdIntro", IntroSeconds);
    introClip->AddEvent(IntroSeconds, "IntroFinished");
    intro.AddComponent<Engine::Animation>().clip = introClip;
    auto& introSteps = intro.AddComponent<VarnholdIntro>();
    introSteps.gazeLoginPanel.Reset(&loginPanel);
    introSteps.startupButtons.Reset(&startupSet);
    login.varnholdIntroObject.Reset(&intro);
    VarnholdManager* hub = &manager;
    UI::LoginController* panels = &login;
    loginButton.onClickAction.AddListener([hub, panels, startSteps] {
        hub->HasLoggedIn();
        panels->ShowHomeScreen();
        startSteps->ShowStartScreen();
        startSteps->TurnLightsOn();
    });
    manager.hasLoggedInEvent.AddListener([startSteps] {
        startSteps->ShowStartScreen();
        startSteps->TurnLightsOn();
    });

    // A shadow that follows the player around the room.
    GameObject& shadow = scene.CreateGameObject("Player Shadow");
    auto& follow = shadow.AddComponent<UIInheritPosRot>();
    follow.targetObject.Reset(&rig);
    follow.inheritRotation = false;

    // Welcomes the hero back after a won episode.
    GameObject& listenerObject = scene.CreateGameObject("Recent Scene Listener");
    auto& recent = listenerObject.AddComponent<Common::Game::RecentSceneListener>();
    for (const HeroRecord& hero : HeroTable::All()) {
        const std::string name = hero.name;
        GameObject& banner = gallery.CreateChild("Welcome Back " + name);
        banner.SetActive(false);
        Engine::Handle<GameObject> shown(&banner);
        recent.EventOf(hero).returnToVarnholdEvent.AddListener([name, shown] {
            if (GameObject* b = shown.Get()) b->SetActive(true);
            Engine::Log::InfoFormat("Varnhold: welcome back, {0}.", name);
        });
    }

    managerObject.SetActive(true);
}

}  // namespace Varnhold::Content
