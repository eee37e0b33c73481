/*
 * Assembles the briefing scene in code and wires it to a CountDown menu. Build creates the canvas,
 * hero pages, buttons, sounds and transition cube first, then adds the menu component and hands it
 * handles to them. Controller supplies the state machine that drives the same object tree. Its
 * clips find their targets by path, so the object names given in Build and the paths in the clips
 * have to agree.
 */
#include "common/content/BriefingScene.h"

#include <algorithm>
#include <array>
#include <string>

#include "common/audio/AutoPlayMissionVO.h"
#include "common/content/MenuParts.h"
#include "common/content/TransitionCubeContent.h"
#include "common/game/HeroTable.h"
#include "common/loadgame/LoadGameMuteSettings.h"
#include "common/scripts/audio/PlayRandomAudioClip.h"
#include "common/ui/loading/DwellTimeSetting.h"
#include "common/ui/loading/PreferenceToggle.h"
#include "common/ui/loading/ToggleZephranInstructions.h"
#include "common/ui/pausing/CountDown.h"
#include "engine/animation/Animator.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "framework/ui/PlayerSpace.h"

namespace Common::Content {

namespace {

using Common::UI::Pausing::CountDown;

constexpr const char* PanelPath = "Canvas";

// Pages are stored by hero index in an array of PageCount slots, so a hero table of another size
// has to stop the build here rather than write outside the array.
static_assert(CountDown::PageCount == static_cast<int>(Game::HeroTable::Count));

// Makes one state's clip: a fade of the canvas group's alpha between two values, or a fixed value
// when the length is zero. PanelIn, for example, runs 0 to 1 over 0.5 seconds, while Hidden gets a
// single key of 0, since two keys would both fall at time 0.
std::shared_ptr<Engine::AnimationClip> PanelClip(const char* name, float from, float to, float seconds) {
    auto clip = std::make_shared<Engine::AnimationClip>(name, seconds);
    if (seconds > 0.0f) clip->AddTrack(PanelPath, "CanvasGroup", "alpha", {{0.0f, from}, {seconds, to}});
    else clip->AddTrack(PanelPath, "CanvasGroup", "alpha", {{0.0f, to}});
    // Every panel state writes the countdown label inactive, which undoes what the CountDown clip
    // switched on once the animator has moved to another state.
    clip->AddTrack(std::string(PanelPath).append("/CountDown"), "GameObject", "active", {{0.0f, 0.0f}});
    return clip;
}

// Builds one labelled toggle on a page and appends a handle to its preference component to the
// list, which Build later passes to the menu. The toggle itself is returned so that the caller can
// listen to it.
Engine::Toggle& AddToggle(Engine::GameObject& page, const char* name, const Engine::Vector2& at, const char* key,
                          std::vector<Engine::Handle<UI::Loading::PreferenceToggle>>& toggles) {
    Engine::GameObject& object = page.CreateChild(name);
    object.GetTransform().SetLocalPosition(Engine::Vector3(at, 0.0f));
    object.AddComponent<Engine::Image>().rectSize = {0.3f, 0.15f};
    auto& toggle = object.AddComponent<Engine::Toggle>();
    object.AddComponent<UI::Loading::DwellTimeSetting>().customDwellTime = BriefingScene::ToggleDwellSeconds;
    auto& preference = object.AddComponent<UI::Loading::PreferenceToggle>();
    preference.preferenceKey = key;
    MenuParts::AddLabel(object, "Label", name);
    toggles.emplace_back(&preference);
    return toggle;
}

// The running episode's page: two control toggles, and the instruction picture that follows the
// yaw toggle.
void AddZephranControls(Engine::GameObject& page, std::vector<Engine::Handle<UI::Loading::PreferenceToggle>>& toggles) {
    Engine::Toggle& yaw = AddToggle(page, "Inverted Yaw", {0.45f, 0.1f}, BriefingScene::InvertedYawKey, toggles);
    AddToggle(page, "Inverted Roll", {0.45f, -0.1f}, BriefingScene::InvertedRollKey, toggles);
    // Both pictures take the same place on the page, opposite the toggles, because they are two
    // versions of one instruction. The object's name doubles as the sprite name.
    auto picture = [&](const char* name) -> Engine::GameObject& {
        Engine::GameObject& object = page.CreateChild(name);
        object.GetTransform().SetLocalPosition(Engine::Vector3(-0.45f, 0.0f, 0.0f));
        auto& image = object.AddComponent<Engine::Image>();
        image.rectSize = {0.4f, 0.3f};
        image.raycastTarget = false;
        image.sprite = name;
        return object;
    };
    auto& instructions = page.AddComponent<UI::Loading::ToggleZephranInstructions>();
    instructions.instruction.Reset(&picture("Instruction"));
    instructions.instructionInverted.Reset(&picture("Instruction Inverted"));
    instructions.toggle.Reset(&yaw);
    // The listener captures a handle instead of the reference, so a change of the toggle after the
    // component is gone does nothing.
    Engine::Handle<UI::Loading::ToggleZephranInstructions> handle(&instructions);
    yaw.onValueChanged.AddListener([handle](bool) {
        if (auto* i = handle.Get()) i->ToggleAnimation();
    });
}

}  // namespace

// Builds the state machine. Setting "on" leads Hidden to PanelIn and, when that clip ends after
// 0.5 seconds, to Shown; clearing it leads through PanelOut back to Hidden. If "on" changes during
// a fade, the opposite fade takes over without passing through Shown or Hidden.
std::shared_ptr<const Engine::AnimatorController> BriefingScene::Controller() {
    auto countDown = std::make_shared<Engine::AnimationClip>("CountDown", CountDownSeconds);
    countDown->AddTrack(PanelPath, "CanvasGroup", "alpha", {{0.0f, 0.0f}});
    countDown->AddTrack(std::string(PanelPath).append("/CountDown"), "GameObject", "active", {{0.0f, 1.0f}});
    // The event sits on the clip's last moment, 3 seconds in, the same point at which the
    // exit-time transition to Hidden becomes due.
    countDown->AddEvent(CountDownSeconds, "Go");
    auto panelIn = PanelClip("PanelIn", 0.0f, 1.0f, PanelSeconds);
    panelIn->AddEvent(PanelSeconds, "TransitionPoint(1)");
    auto panelOut = PanelClip("PanelOut", 1.0f, 0.0f, PanelSeconds);
    panelOut->AddEvent(PanelSeconds, "TransitionPoint(0)");

    auto controller = std::make_shared<Engine::AnimatorController>("Briefing");
    controller->AddBool("on");
    controller->AddTrigger("showCountDown");
    controller->AddState("Hidden", PanelClip("Hidden", 0.0f, 0.0f, 0.0f));
    controller->AddState("PanelIn", panelIn);
    controller->AddState("Shown", PanelClip("Shown", 1.0f, 1.0f, 0.0f));
    controller->AddState("PanelOut", panelOut);
    controller->AddState("CountDown", countDown);
    // The countdown can start from any state, so it need not wait for the panel to finish fading.
    controller->AddAnyStateTransition("CountDown").If("showCountDown");
    controller->AddTransition("Hidden", "PanelIn").If("on");
    controller->AddTransition("PanelIn", "PanelOut").IfNot("on");
    controller->AddTransition("PanelIn", "Shown").ExitTime(1.0f);
    controller->AddTransition("Shown", "PanelOut").IfNot("on");
    controller->AddTransition("PanelOut", "PanelIn").If("on");
    controller->AddTransition("PanelOut", "Hidden").ExitTime(1.0f);
    // The countdown ends in Hidden, which leads on to PanelIn while "on" is set, so "on" has to be
    // cleared by then or the panel comes back.
    controller->AddTransition("CountDown", "Hidden").ExitTime(1.0f);
    return controller;
}

void BriefingScene::Build(Engine::Scene& scene) {
    Engine::GameObject& root = scene.CreateGameObject(MenuName);
    auto& space = root.AddComponent<QuorvexVR::Application::UI::PlayerSpace>();
    root.AddComponent<Engine::Animator>(Controller());

    Engine::Canvas& canvas = MenuParts::AddCanvas(root, PanelPath, Engine::Vector3(0.0f, 0.0f, 2.0f));
    Engine::GameObject& panel = canvas.GetGameObject();
    // Starts at the same alpha that the Hidden state holds, so the panel is not visible before the
    // animator first writes to it.
    panel.AddComponent<Engine::CanvasGroup>().alpha = 0.0f;

    std::vector<Engine::Handle<UI::Loading::PreferenceToggle>> toggles;
    // Slots follow HeroRecord::Index, not the order of creation, so that the menu can find a page
    // by hero.
    std::array<Engine::Handle<Engine::GameObject>, CountDown::PageCount> pages{};
    for (const Game::HeroRecord& hero : Game::HeroTable::All()) {
        Engine::GameObject& object = panel.CreateChild(std::string(hero.name) + " Briefing");
        MenuParts::AddLabel(object, "Title", hero.name).GetTransform().SetLocalPosition(Engine::Vector3(0.0f, 0.35f, 0.0f));
        MenuParts::AddLabel(object, "Briefing", hero.briefing);
        // The toggle list is filled here only, and stays empty if no hero has inverted controls.
        if (hero.invertedControls) AddZephranControls(object, toggles);
        pages[hero.Index()].Reset(&object);
    }
    Engine::Button& play = MenuParts::AddButton(panel, "Play", {0.0f, -0.35f}, {0.4f, 0.15f}, PlayDwellSeconds);
    Engine::Button& go = MenuParts::AddButton(panel, "Go", {0.45f, -0.35f}, {0.3f, 0.15f}, PlayDwellSeconds);
    Engine::Button& home = MenuParts::AddButton(panel, "Home", {-0.45f, -0.35f}, {0.3f, 0.15f}, HomeDwellSeconds);
    // The name has to stay "CountDown" directly under the canvas, because the clips switch this
    // object by the path "Canvas/CountDown".
    MenuParts::AddLabel(panel, "CountDown", "3 2 1").GetGameObject().SetActive(false);

    Engine::GameObject& sounds = root.CreateChild("Sounds");
    // Both countdown sounds take the constant that times the countdown clip, so a change to it
    // reaches the sounds and the clip together.
    Engine::AudioSource& countdownAudio = MenuParts::AddSound(sounds, "Countdown", CountDownSeconds);
    Engine::AudioSource& countdownAudioAI = MenuParts::AddSound(sounds, "Countdown AI", CountDownSeconds);
    Engine::GameObject& voices = sounds.CreateChild("Mission VO");
    auto& missionVO = voices.AddComponent<Audio::AutoPlayMissionVO>();
    missionVO.delay = MissionVODelay;
    // Gives each hero a player with a single source, filed under the hero's index like the pages.
    for (const Game::HeroRecord& hero : Game::HeroTable::All()) {
        Engine::AudioSource& line = MenuParts::AddSound(voices, hero.missionVoiceOver, 4.0f);
        auto& player = line.GetGameObject().AddComponent<Scripts::Audio::PlayRandomAudioClip>();
        player.source.emplace_back(&line);
        missionVO.playMissionVO[hero.Index()].Reset(&player);
    }

    const ReticleTemplates templates = ReticleTemplates::Build(root);
    Engine::AudioListener& listener = root.CreateChild("Listener").AddComponent<Engine::AudioListener>();

    Engine::GameObject& cubeObject = scene.CreateGameObject(TransitionCubeContent::ObjectName);
    auto& cube = TransitionCubeContent::Build(cubeObject);

    // The menu is added after the parts it refers to, since the lines below need references to
    // them.
    auto& menu = root.AddComponent<CountDown>();
    MenuParts::AttachMenuInput(menu, listener, space, templates);
    // std::copy does not check the destination, so gameMenus has to have room for PageCount
    // handles.
    std::copy(pages.begin(), pages.end(), menu.gameMenus.begin());
    menu.autoPlayMissionVO.Reset(&missionVO);
    menu.preferenceToggles.assign(toggles.begin(), toggles.end());
    menu.goButton.Reset(&go);
    menu.nextPageButton.Reset(&play);
    menu.homeButton.Reset(&home);
    menu.SetTransitionCube(&cube);
    menu.countdownAudio.Reset(&countdownAudio);
    menu.countdownAudioAI.Reset(&countdownAudioAI);

    // Each page says all there is, so the next-page button leaves the briefing; the hidden go button
    // does the same should anything show it.
    Engine::Handle<CountDown> handle(&menu);
    // Play and Go share this callback, each keeping its own copy of the handle, and a click after
    // the menu is gone is ignored.
    auto pressedPlay = [handle] {
        if (auto* m = handle.Get()) m->PressedPlay();
    };
    play.onClick.AddListener(pressedPlay);
    go.onClick.AddListener(pressedPlay);
    home.onClick.AddListener([handle] {
        if (auto* m = handle.Get()) m->Home();
    });

    auto& mute = root.AddComponent<LoadGame::LoadGameMuteSettings>();
    mute.muted.name = "LoadGame Muted";
    mute.notMuted.name = "LoadGame";
    mute.transitionMenu.Reset(&menu);
}

void BriefingScene::Register(Engine::SceneRegistry& registry) { registry.Register(SceneName, &Build); }

}  // namespace Common::Content
