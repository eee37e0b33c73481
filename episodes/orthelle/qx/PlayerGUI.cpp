/*
 * Writes game events into the text meshes: OnBegin subscribes and fills in starting values, and
 * each later event rewrites its own line. The texts are built from the event's numbers, except for
 * the goddess meter, whose goal is read from the QXManager each time.
 */
#include "episodes/orthelle/qx/PlayerGUI.h"

#include <fmt/format.h>

#include "engine/core/PreferenceStore.h"
#include "engine/core/World.h"
#include "episodes/orthelle/qx/QXManager.h"
#include "episodes/orthelle/qx/ScoreManager.h"
#include "episodes/orthelle/qx/SpawnManager.h"

namespace Orthelle::QX {

namespace {

// A display that is not assigned or is already gone is skipped.
void SetText(const Engine::Handle<Engine::TextMesh>& mesh, std::string text) {
    if (auto* t = mesh.Get()) t->text = std::move(text);
}

}  // namespace

void PlayerGUI::OnBegin() {
    newWave = SpawnManager::newWave.In(GetWorld()).Subscribe(Engine::Delegate<int>::Bind<&PlayerGUI::UpdateWaveText>(this));
    scoreUpdated = ScoreManager::ScoreUpdated.In(GetWorld()).Subscribe(Engine::Delegate<int, int>::Bind<&PlayerGUI::UpdateScoreText>(this));
    goddessMeterUpdated =
        QXManager::GoddessMeterUpdated.In(GetWorld()).Subscribe(Engine::Delegate<int>::Bind<&PlayerGUI::UpdateGoddessMeter>(this));
    // Must come before UpdateGoddessMeter(0), which reads the goal through it: a goal of 10 shows
    // "0 / 10", no manager "0 / 0".
    qxManagerRef.Reset(QXManager::Instance());
    SetText(WaveText, "Wave: 1");
    SetText(ScoreText, "Score: 0");
    UpdateGoddessMeter(0);
    // Shows the stored best score, or 0 if none was saved, until the first score event.
    SetText(HighScoreText, fmt::format("High Score: {0}", GetWorld().GetPreferences().GetInt(ScoreManager::HighScoreKey, 0)));
}

void PlayerGUI::OnTeardown() {
    newWave.Reset();
    scoreUpdated.Reset();
    goddessMeterUpdated.Reset();
}

int PlayerGUI::KillsNeeded() const {
    const QXManager* qx = qxManagerRef.Get();
    return qx ? qx->killsNeededForDemiGoddess : 0;
}

void PlayerGUI::UpdateWaveText(int i) { SetText(WaveText, fmt::format("Wave: {0}", i)); }

// The first number is the current score, the second the best.
void PlayerGUI::UpdateScoreText(int i, int j) {
    SetText(ScoreText, fmt::format("Score: {0}", i));
    SetText(HighScoreText, fmt::format("High Score: {0}", j));
}

void PlayerGUI::UpdateGoddessMeter(int i) { SetText(GoddessMeterText, fmt::format("{0} / {1}", i, KillsNeeded())); }

}  // namespace Orthelle::QX
