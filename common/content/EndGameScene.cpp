/*
 * Assembles the scoring scene in code: a menu camera, a canvas with result views, score panel,
 * leaderboard and buttons, the sounds and the transition cube. Build calls one helper per part,
 * then adds the UIScoringMenu to the root and connects the parts to it through handles. The
 * animator from Controller shows the score panel first and the buttons after it, and raises the
 * events that pace the tally. Its clips address objects by path or by component name on the root,
 * so names and placement in the helpers must match them.
 */
#include "common/content/EndGameScene.h"

#include <algorithm>
#include <array>
#include <string>

#include "common/AnimatorBoolSwitch.h"
#include "common/UILeaderboard.h"
#include "common/content/MenuCamera.h"
#include "common/content/MenuParts.h"
#include "common/content/TransitionCubeContent.h"
#include "common/game/HeroTable.h"
#include "common/scripts/audio/PlayWinLoseAudio.h"
#include "common/transitioneffect/TransitionCube.h"
#include "common/ui/UIScoringMenu.h"
#include "common/ui/endgame/SetupScoreScreen.h"
#include "common/ui/endgame/WinLooseView.h"
#include "engine/animation/Animator.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneRegistry.h"
#include "engine/math/Color.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/ui/PlayerSpace.h"

namespace Common::Content {

namespace {

using Common::UI::UIScoringMenu;
using Common::Scripts::Audio::PlayWinLoseAudio;

constexpr const char* CanvasPath = "Canvas";
constexpr const char* ScorePanelPath = "Canvas/Score Panel";
constexpr const char* ButtonsPanelPath = "Canvas/Buttons";

// Result views are stored by hero index in an array of ViewCount slots and then copied to the
// menu, so the two counts have to be equal.
static_assert(UIScoringMenu::ViewCount == static_cast<int>(Game::HeroTable::Count));

// Makes one state's clip with a track for both panels, so that no state leaves either alpha to
// what the previous state wrote. With a length of zero both keys fall at time 0, which is why the
// still states pass the same value as start and end.
std::shared_ptr<Engine::AnimationClip> Panels(const char* name, float seconds, float scoreFrom, float scoreTo,
                                              float buttonsFrom, float buttonsTo) {
    auto clip = std::make_shared<Engine::AnimationClip>(name, seconds);
    clip->AddTrack(ScorePanelPath, "CanvasGroup", "alpha", {{0.0f, scoreFrom}, {seconds, scoreTo}});
    clip->AddTrack(ButtonsPanelPath, "CanvasGroup", "alpha", {{0.0f, buttonsFrom}, {seconds, buttonsTo}});
    return clip;
}

// Adds a label centred horizontally on its parent at the given height, and returns it for the
// caller to keep a handle to.
Engine::Text& AddLine(Engine::GameObject& parent, const std::string& name, const std::string& text, float y) {
    Engine::Text& label = MenuParts::AddLabel(parent, name, text);
    label.GetTransform().SetLocalPosition(Engine::Vector3(0.0f, y, 0.0f));
    return label;
}

// Pictures are decoration, so they are taken out of raycasting. The image comes back without a
// sprite or size set, which the caller may add.
Engine::Image& AddPicture(Engine::GameObject& parent, const std::string& name, const Engine::Vector3& at) {
    Engine::GameObject& object = parent.CreateChild(name);
    object.GetTransform().SetLocalPosition(at);
    auto& image = object.AddComponent<Engine::Image>();
    image.raycastTarget = false;
    return image;
}

// A single state that fades in the image on the animator's own object over one second; the empty
// path means that object. Nothing leads out of the state, so the picture keeps its final alpha.
std::shared_ptr<const Engine::AnimatorController> SuitUnlockController() {
    auto unlock = std::make_shared<Engine::AnimationClip>("Unlock", 1.0f);
    unlock->AddTrack("", "Image", "color.a", {{0.0f, 0.0f}, {1.0f, 1.0f}});
    auto controller = std::make_shared<Engine::AnimatorController>("SuitUnlock");
    controller->AddState("Unlock", unlock);
    return controller;
}

// Gives an animator one parameter to be set and one state without a clip, so that code which
// writes the parameter finds it there. The name serves for both the controller and the parameter.
std::shared_ptr<const Engine::AnimatorController> SingleParameter(const char* name, bool isFloat) {
    auto controller = std::make_shared<Engine::AnimatorController>(name);
    if (isFloat) controller->AddFloat(name);
    else controller->AddBool(name);
    controller->AddState("Idle");
    return controller;
}

// The hero's table: five rows best first with a highlight behind each, the unlock threshold, and the
// suit unlock picture.
UILeaderboard& AddLeaderboard(Engine::GameObject& canvas) {
    Engine::GameObject& object = canvas.CreateChild("Leaderboard");
    object.GetTransform().SetLocalPosition(Engine::Vector3(0.6f, 0.1f, 0.0f));
    auto& board = object.AddComponent<UILeaderboard>();
    board.endScreenHighscores = true;
    for (std::size_t row = 0; row < UILeaderboard::Rows; ++row) {
        // Rows step down by 0.08: the first stands at 0.2 and the fifth at 0.2 - 0.32 = -0.12,
        // which leaves room above the threshold line at -0.25. More rows or a wider step would run
        // into that line.
        const float y = 0.2f - 0.08f * static_cast<float>(row);
        Engine::Image& highlight = AddPicture(object, "Highlight " + std::to_string(row + 1), Engine::Vector3(0.0f, y, 0.01f));
        highlight.rectSize = {0.3f, 0.07f};
        // Highlights start switched off, so a row is unmarked until something activates its
        // picture.
        highlight.GetGameObject().SetActive(false);
        board.highlightBg[row].Reset(&highlight);
        Engine::Text& score = AddLine(object, "Score " + std::to_string(row + 1), "0", y);
        score.color = Engine::Color::White();
        board.scoreText[row].Reset(&score);
    }
    board.suitUnlockThreshold.Reset(&AddLine(object, "Unlock Threshold", "0", -0.25f));
    Engine::Image& suit = AddPicture(object, "Suit Unlock", Engine::Vector3(0.0f, -0.35f, 0.0f));
    auto& unlock = suit.GetGameObject().AddComponent<Engine::Animator>(SuitUnlockController());
    // The animator has one state and would begin the fade as soon as it ran, so it stays disabled
    // until the suit unlock is to be shown.
    unlock.SetEnabled(false);
    board.suitUnlock.Reset(&unlock);
    return board;
}

// Each hero's win, perfect-win and lose lines, raised by the result audio.
void AddResultAudio(Engine::GameObject& root, PlayWinLoseAudio& audio) {
    Engine::GameObject& voices = root.CreateChild("Result Audio");
    // Connects an event to a sound through a handle, so an event raised after the source is gone
    // plays nothing.
    auto bind = [](Engine::BindableEvent<>& event, Engine::AudioSource& source) {
        Engine::Handle<Engine::AudioSource> handle(&source);
        event.AddListener([handle] {
            if (auto* s = handle.Get()) s->Play();
        });
    };
    for (const Game::HeroRecord& hero : Game::HeroTable::All()) {
        // This has to be a reference: listeners added to a copy of the events would be lost when
        // the loop moves on.
        PlayWinLoseAudio::WinLoseEvents& events = audio.EventsOf(hero);
        bind(events.winEvent, MenuParts::AddSound(voices, hero.winSound, EndGameScene::ResultAudioSeconds));
        bind(events.perfectWinEvent, MenuParts::AddSound(voices, hero.perfectWinSound, EndGameScene::ResultAudioSeconds));
        bind(events.loseEvent, MenuParts::AddSound(voices, hero.loseSound, EndGameScene::ResultAudioSeconds));
    }
}

// The level behind the menu takes its camera along when it unloads; this one stays for the menu, and
// steps aside while the next scene with a camera of its own loads beside it.
void AddMenuCamera(Engine::Scene& scene) {
    Engine::GameObject& rig = scene.CreateGameObject("Menu Rig");
    Engine::GameObject& eye = rig.CreateChild("Main Camera");
    eye.SetTag("MainCamera");
    eye.AddComponent<Engine::Camera>();
    eye.AddComponent<MenuCamera>();
}

// Each hero's result view: a win line and a fail line.
std::array<Engine::Handle<UI::EndGame::WinLooseView>, UIScoringMenu::ViewCount> AddResultViews(Engine::GameObject& panel) {
    Engine::GameObject& views = panel.CreateChild("Views");
    views.GetTransform().SetLocalPosition(Engine::Vector3(0.0f, 0.4f, 0.0f));
    std::array<Engine::Handle<UI::EndGame::WinLooseView>, UIScoringMenu::ViewCount> handles{};
    for (const Game::HeroRecord& hero : Game::HeroTable::All()) {
        Engine::GameObject& object = views.CreateChild(std::string(hero.name) + " Result");
        auto& view = object.AddComponent<UI::EndGame::WinLooseView>();
        view.winView.Reset(&MenuParts::AddLabel(object, "Win", hero.winText).GetGameObject());
        view.failView.Reset(&MenuParts::AddLabel(object, "Fail", hero.failText).GetGameObject());
        // Filed by hero index rather than creation order, so that the menu's array can be searched
        // the same way.
        handles[hero.Index()].Reset(&view);
    }
    return handles;
}

// The score panel, run by the menu's animator, with the heroes' logos, the trade-show sequence and
// the hero's leaderboard beside it.
UILeaderboard& AddScorePanel(Engine::GameObject& root, Engine::GameObject& panel, Engine::Animator& animator) {
    // The name is part of ScorePanelPath, so renaming the object would leave the clips' alpha
    // track without a target.
    Engine::GameObject& scorePanel = panel.CreateChild("Score Panel");
    scorePanel.GetTransform().SetLocalPosition(Engine::Vector3(-0.4f, 0.1f, 0.0f));
    scorePanel.AddComponent<Engine::CanvasGroup>().alpha = 0.0f;
    // The component goes on the root, not on the panel, because the score clip drives its lerpTime
    // through an empty path, which means the object that carries the animator.
    auto& screen = root.AddComponent<UI::EndGame::SetupScoreScreen>();
    screen.animator.Reset(&animator);
    screen.syncLevelText.Reset(&AddLine(scorePanel, "Sync Level", "0", 0.2f));
    screen.syncFaultsText.Reset(&AddLine(scorePanel, "Sync Faults", "0", 0.12f));
    screen.performanceFeatsText.Reset(&AddLine(scorePanel, "Performance Feats", "0", 0.04f));
    screen.temporalEfficiencyText.Reset(&AddLine(scorePanel, "Temporal Efficiency", "0", -0.04f));
    screen.totalScoreText.Reset(&AddLine(scorePanel, "Total Score", "0", -0.14f));
    screen.scoreText.Reset(&AddLine(scorePanel, "Score", "", -0.22f));
    screen.logoObject.Reset(&AddPicture(scorePanel, "Logo", Engine::Vector3(0.0f, 0.32f, 0.0f)).GetGameObject());
    screen.smallLogoObject.Reset(&AddPicture(scorePanel, "Small Logo", Engine::Vector3(-0.2f, -0.3f, 0.0f)).GetGameObject());
    // Logo returns the hero's slot by reference, so the assignment fills the screen's own table.
    for (const Game::HeroRecord& hero : Game::HeroTable::All()) screen.Logo(hero) = hero.logo;
    Engine::GameObject& sequence = scorePanel.CreateChild("PXKF Sequence");
    screen.pxkfScoringAnimator.Reset(&sequence.AddComponent<Engine::Animator>(SingleParameter("animSpeed", true)));
    UILeaderboard& board = AddLeaderboard(panel);
    screen.uiLeaderboard.Reset(&board);
    return board;
}

// Carries the buttons from the helper that makes them to the one that binds them. The pointers own
// nothing and serve during Build; what lasts longer is held through handles.
struct MenuButtons {
    Engine::Button* replay = nullptr;
    Engine::Button* home = nullptr;
    Engine::Button* next = nullptr;
};

// The buttons panel: Replay, Home and Next.
MenuButtons AddButtonsPanel(Engine::GameObject& panel) {
    // The name has to match the last part of ButtonsPanelPath, through which the clips fade this
    // panel.
    Engine::GameObject& buttons = panel.CreateChild("Buttons");
    // Starts transparent, as in the Hidden state, so the buttons do not show ahead of the score.
    buttons.AddComponent<Engine::CanvasGroup>().alpha = 0.0f;
    const float dwell = EndGameScene::ButtonDwellSeconds;
    MenuButtons made;
    made.replay = &MenuParts::AddButton(buttons, "Replay", {-0.45f, -0.45f}, {0.3f, 0.15f}, dwell);
    made.home = &MenuParts::AddButton(buttons, "Home", {0.0f, -0.45f}, {0.3f, 0.15f}, dwell);
    made.next = &MenuParts::AddButton(buttons, "Next", {0.45f, -0.45f}, {0.3f, 0.15f}, dwell);
    return made;
}

// The menu's sounds: the ambience it toggles on leaving, and the sounds its leaves wait for.
void AddMenuSounds(UIScoringMenu& menu, Engine::GameObject& sounds, AnimatorBoolSwitch& ambient) {
    menu.scoreAudioSource.Reset(&MenuParts::AddSound(sounds, "Score Tally", EndGameScene::ScorePanelSeconds));
    menu.buttonClick.Reset(&MenuParts::AddSound(sounds, "Button Click", EndGameScene::ButtonClickSeconds));
    menu.returnHome.Reset(&MenuParts::AddSound(sounds, "Return Home", EndGameScene::ReturnHomeSeconds));
    menu.restarting.Reset(&MenuParts::AddSound(sounds, "Restarting", EndGameScene::RestartingSeconds));
    menu.ambient.Reset(&ambient);
}

AnimatorBoolSwitch& AddAmbience(Engine::GameObject& sounds) {
    Engine::GameObject& ambience = sounds.CreateChild("Ambience");
    ambience.AddComponent<Engine::Animator>(SingleParameter("ambient", false));
    auto& ambient = ambience.AddComponent<AnimatorBoolSwitch>();
    // This has to be the name of the bool declared two lines earlier, or the switch would address
    // a parameter that its animator lacks.
    ambient.parameter = "ambient";
    return ambient;
}

// Expects all three pointers to be set, since they are dereferenced without a test. The callbacks
// share one menu handle by copy and do nothing once the menu is gone.
void BindButtons(const MenuButtons& buttons, UIScoringMenu& menu) {
    menu.replayButton.Reset(buttons.replay);
    menu.homeButton.Reset(buttons.home);
    menu.nextButton.Reset(buttons.next);
    Engine::Handle<UIScoringMenu> handle(&menu);
    buttons.replay->onClick.AddListener([handle] {
        if (auto* m = handle.Get()) m->Retry();
    });
    buttons.home->onClick.AddListener([handle] {
        if (auto* m = handle.Get()) m->Home();
    });
    buttons.next->onClick.AddListener([handle] {
        if (auto* m = handle.Get()) m->NextGame();
    });
}

// The hero's result sounds once the tally has settled whether the suit was unlocked.
void AddHeroResult(Engine::GameObject& root, UIScoringMenu& menu, UILeaderboard& board) {
    // Needs the menu and the leaderboard to exist already, because it keeps handles to both and
    // listens to the board.
    auto& result = root.AddComponent<PlayWinLoseAudio>();
    result.scoringMenu.Reset(&menu);
    result.leaderboard.Reset(&board);
    result.delay = EndGameScene::ResultAudioDelay;
    AddResultAudio(root, result);
    Engine::Handle<PlayWinLoseAudio> resultHandle(&result);
    // One callback serves both board events, so the hero's sound is asked for whether the board
    // reports an unlock or the end of the tally.
    auto heroAudio = [resultHandle] {
        if (auto* r = resultHandle.Get()) r->HeroSpecificAudio();
    };
    board.suitUnockedEvent.AddListener(heroAudio);
    board.afterScoreTallyEvent.AddListener(heroAudio);
}

}  // namespace

// Builds the state machine. "scoreOn" leads Hidden to ScorePanel, and "on" then brings in the
// buttons, passing through ButtonsIn to Shown; clearing it leads through ButtonsOut to Closed. No
// transition returns to Hidden or ScorePanel, so the score sequence plays once for each run of the
// animator, while the buttons can go in and out repeatedly.
std::shared_ptr<const Engine::AnimatorController> EndGameScene::Controller() {
    auto score = Panels("ScorePanel", ScorePanelSeconds, 1.0f, 1.0f, 0.0f, 0.0f);
    // The count-up value rests at 0 until ScoreSetSeconds and then climbs to 1 over
    // CountUpSeconds. The sum of the two has to fit within ScorePanelSeconds for the climb to
    // finish inside the clip.
    score->AddTrack("", "SetupScoreScreen", "lerpTime",
                    {{0.0f, 0.0f}, {ScoreSetSeconds, 0.0f}, {ScoreSetSeconds + CountUpSeconds, 1.0f}});
    score->AddEvent(0.0f, "StartPXKFScoringSequence");
    // Two events share this moment, the same one at which the count-up begins, so changing
    // ScoreSetSeconds moves all three together.
    score->AddEvent(ScoreSetSeconds, "ScoreAnimFinished");
    score->AddEvent(ScoreSetSeconds, "showTotalScore");
    score->AddEvent(UnlockSeconds, "PlayUnlock");
    score->AddEvent(ScorePanelSeconds, "TurnOffScorePanel");
    score->AddEvent(ScorePanelSeconds, "ScoringMenuDone");
    auto buttonsIn = Panels("ButtonsIn", ButtonsPanelSeconds, 1.0f, 1.0f, 0.0f, 1.0f);
    buttonsIn->AddEvent(ButtonsPanelSeconds, "TransitionPoint(1)");
    auto buttonsOut = Panels("ButtonsOut", ButtonsPanelSeconds, 1.0f, 1.0f, 1.0f, 0.0f);
    buttonsOut->AddEvent(ButtonsPanelSeconds, "TransitionPoint(0)");

    auto controller = std::make_shared<Engine::AnimatorController>("EndGame");
    controller->AddBool("on");
    controller->AddBool("scoreOn");
    controller->AddBool("scoreSet");
    controller->AddBool("turnOffScorePanel");
    controller->AddState("Hidden", Panels("Hidden", 0.0f, 0.0f, 0.0f, 0.0f, 0.0f));
    controller->AddState("ScorePanel", score);
    controller->AddState("ButtonsIn", buttonsIn);
    controller->AddState("Shown", Panels("Shown", 0.0f, 1.0f, 1.0f, 1.0f, 1.0f));
    controller->AddState("ButtonsOut", buttonsOut);
    // Closed differs from Hidden in keeping the score panel at full alpha, so taking the buttons
    // away leaves the score on view.
    controller->AddState("Closed", Panels("Closed", 0.0f, 1.0f, 1.0f, 0.0f, 0.0f));
    controller->AddTransition("Hidden", "ScorePanel").If("scoreOn");
    // This waits for "on" and has no exit time. Setting "on" before the clip ends would cut it
    // short, and the events still ahead, such as "ScoringMenuDone", would not be reached.
    controller->AddTransition("ScorePanel", "ButtonsIn").If("on");
    controller->AddTransition("ButtonsIn", "ButtonsOut").IfNot("on");
    controller->AddTransition("ButtonsIn", "Shown").ExitTime(1.0f);
    controller->AddTransition("Shown", "ButtonsOut").IfNot("on");
    // Lets the buttons turn back while they are still fading out, without first reaching Closed.
    controller->AddTransition("ButtonsOut", "ButtonsIn").If("on");
    controller->AddTransition("ButtonsOut", "Closed").ExitTime(1.0f);
    controller->AddTransition("Closed", "ButtonsIn").If("on");
    return controller;
}

void EndGameScene::Build(Engine::Scene& scene) {
    AddMenuCamera(scene);

    Engine::GameObject& root = scene.CreateGameObject(MenuName);
    auto& space = root.AddComponent<QuorvexVR::Application::UI::PlayerSpace>();
    // Created before the panels because AddScorePanel gives the score screen a handle to it.
    auto& animator = root.AddComponent<Engine::Animator>(Controller());
    Engine::GameObject& panel = MenuParts::AddCanvas(root, CanvasPath, Engine::Vector3(0.0f, 0.0f, 2.0f)).GetGameObject();
    const auto views = AddResultViews(panel);
    // Takes both objects, since the score screen component belongs on the root while its texts and
    // pictures belong under the canvas.
    UILeaderboard& board = AddScorePanel(root, panel, animator);
    const MenuButtons buttons = AddButtonsPanel(panel);
    Engine::GameObject& sounds = root.CreateChild("Sounds");
    AnimatorBoolSwitch& ambient = AddAmbience(sounds);
    const ReticleTemplates templates = ReticleTemplates::Build(root);
    Engine::AudioListener& listener = root.CreateChild("Listener").AddComponent<Engine::AudioListener>();
    Engine::GameObject& cubeObject = scene.CreateGameObject(TransitionCubeContent::ObjectName);
    auto& cube = TransitionCubeContent::Build(cubeObject);

    // From here on the parts exist and the remaining lines connect them; the helpers below take
    // the menu by reference, so it has to be added first.
    auto& menu = root.AddComponent<UIScoringMenu>();
    MenuParts::AttachMenuInput(menu, listener, space, templates);
    // Copies by position, so the hero index order of the views carries over. winLooseViews must
    // have room for ViewCount handles, as std::copy does not check.
    std::copy(views.begin(), views.end(), menu.winLooseViews.begin());
    menu.transitionCube.Reset(&cube);
    AddMenuSounds(menu, sounds, ambient);
    BindButtons(buttons, menu);
    AddHeroResult(root, menu, board);
}

void EndGameScene::Register(Engine::SceneRegistry& registry) { registry.Register(SceneName, &Build); }

}  // namespace Common::Content
