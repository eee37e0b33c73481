/*
 * Fills one entry with two tables and returns it by value: scene names paired with the functions
 * that build them, and scene names paired with a priority and a factory for the autopilot's
 * player. Only function addresses and lambdas are stored, so making the entry builds no scene and
 * no player.
 */
#include "common/content/Entry.h"

#include "common/autopilot/ScenePlayer.h"
#include "common/autopilot/ScoringPlayer.h"
#include "common/autopilot/WordsPlayer.h"
#include "common/content/ApplicationScene.h"
#include "common/content/BriefingScene.h"
#include "common/content/EndGameScene.h"
#include "framework/ui/content/TransitionScenes.h"

namespace Common::Content {

ContentEntry Entry() {
    namespace Framework = QuorvexVR::Application::UI::Content;
    using Autopilot::ScenePlayer;
    ContentEntry entry;
    // Both player factories below ignore their integer argument, so each call makes a new player
    // set up the same way.
    entry.name = "the shared layer";
    // The framework's own stand-ins for the briefing and the scoring screen are not the game's.
    entry.scenes = {{ApplicationScene::SceneName, &ApplicationScene::Build},
                    {Framework::TransitionScenes::LoadingSceneName, &Framework::TransitionScenes::BuildLoading},
                    {BriefingScene::SceneName, &BriefingScene::Build},
                    {EndGameScene::SceneName, &EndGameScene::Build}};
    // The briefing's Play, then the pause menu's start button.
    entry.players = {{BriefingScene::SceneName, ScenePlayer::MenuPriority,
                      [](std::uint64_t) { return std::make_unique<Autopilot::WordsPlayer>(std::vector<std::string>{"play", "start"}); }},
                     {EndGameScene::SceneName, ScenePlayer::MenuPriority,
                      [](std::uint64_t) { return std::make_unique<Autopilot::ScoringPlayer>(); }}};
    return entry;
}

}  // namespace Common::Content
