#pragma once
// Scene content of the "EndGame" scene, every level's scoring scene: the end-of-level menu on a
// world-space canvas in front of the player, with its transition cube, the hero's win and fail views,
// the score panel, the hero's leaderboard with the suit unlock, the win/lose audio, the Replay, Home
// and Next buttons with their sounds, the ambience switch, and a camera of its own for when the level
// behind it has gone.
//
// The menu's animator plays, in turn: the score panel ("scoreOn"; its events start the trade-show
// sequence, set the score, start the count-up of the total, run the unlock step, turn the panel off
// and finally call ScoringMenuDone), the buttons panel coming in ("on"; its end reports the menu in)
// and going out (its end reports through TransitionPoint(0)).
#include <memory>

#include "engine/animation/AnimatorController.h"

namespace Engine {
class Scene;
class SceneRegistry;
}  // namespace Engine

namespace Common::Content {

class EndGameScene {
public:
    static constexpr const char* SceneName = "EndGame";
    static constexpr const char* MenuName = "EndGame Menu";

    // The score panel's timeline, in seconds at animator speed 1.
    static constexpr float ScoreSetSeconds = 1.0f;      // the lines stop following the record; the total starts
    static constexpr float CountUpSeconds = 1.0f;       // the total counts up over this long
    static constexpr float UnlockSeconds = 2.25f;       // the leaderboard's unlock step
    static constexpr float ScorePanelSeconds = 2.5f;    // the panel goes off and the buttons come in
    static constexpr float ButtonsPanelSeconds = 0.5f;  // the buttons panel comes in or goes out
    // Reticle dwell on the buttons.
    static constexpr float ButtonDwellSeconds = 1.0f;
    // The sounds a leave waits for.
    static constexpr float ButtonClickSeconds = 0.25f;
    static constexpr float ReturnHomeSeconds = 1.5f;
    static constexpr float RestartingSeconds = 1.5f;
    // From the unlock step to the hero's result audio.
    static constexpr float ResultAudioDelay = 0.25f;
    static constexpr float ResultAudioSeconds = 2.0f;

    static void Register(Engine::SceneRegistry& registry);
    static void Build(Engine::Scene& scene);
    static std::shared_ptr<const Engine::AnimatorController> Controller();
};

}  // namespace Common::Content
