/*
 * Writes the course of an arena match to the log and reports its end. Dashes, form changes and
 * cleared waves arrive as events, while kills and area attacks are found in Tick by comparing the
 * score's counters with those of the previous frame. Tick also watches for the end of the match
 * and passes the result with a reason to LevelEnd.
 */
#include "episodes/orthelle/transcript/ArenaTranscript.h"

#include "common/game/HeroTable.h"
#include "common/game/LevelEnd.h"
#include "common/game/VelmoraScore.h"
#include "engine/core/Log.h"
#include "episodes/orthelle/OrthelleManager.h"
#include "episodes/orthelle/prototype/DashArc.h"
#include "episodes/orthelle/qx/DemiGoddess.h"
#include "episodes/orthelle/qx/PlayerHealth.h"
#include "episodes/orthelle/qx/ScoreManager.h"
#include "episodes/orthelle/qx/SpawnManager.h"

namespace Orthelle::Transcript {

namespace {

using Orthelle::QX::ScoreManager;

}  // namespace

void ArenaTranscript::OnBegin() {
    dashStarted = Orthelle::Prototype::DashArc::DashStarted.In(GetWorld()).Subscribe(
        Engine::Delegate<>::Make(this, &dashStarted, [] { Engine::Log::Info("Arena: dash."); }));
    formTaken = Orthelle::QX::DemiGoddess::TransformComplete.In(GetWorld()).Subscribe(
        Engine::Delegate<>::Make(this, &formTaken, [] { Engine::Log::Info("Arena: goddess form."); }));
    formEnded = Orthelle::QX::DemiGoddess::DemiGoddessEnded.In(GetWorld()).Subscribe(
        Engine::Delegate<>::Make(this, &formEnded, [] { Engine::Log::Info("Arena: human form again."); }));
    // The event carries the number of the new wave, so the cleared one is one less: 2 logs wave 1.
    wave = Orthelle::QX::SpawnManager::newWave.In(GetWorld()).Subscribe(
        Engine::Delegate<int>::Make(this, &wave, [](int next) { Engine::Log::InfoFormat("Arena: wave {0} cleared.", next - 1); }));
}

// The score keeps its counters without events; they are read once a frame.
void ArenaTranscript::Tick() {
    const ScoreManager* score = ScoreManager::Instance();
    // With no score manager both flags are cleared, so that the next one gets a fresh baseline and
    // can have its own end reported.
    if (!score) {
        following = false;
        over = false;
        return;
    }
    // The match is won when its time is up and the last enemy is gone; it is lost when the player or
    // the tower falls.
    if (OrthelleManager* manager = score->GameManagerRef.Get(); manager && manager->MatchEnded() && !over) {
        // Set so that the end is told once, although the condition is tested every frame.
        over = true;
        const bool won = manager->GetScore<Common::Game::VelmoraScore>().Win;
        const QX::PlayerHealth* player = QX::PlayerHealth::Instance();
        // On a loss the player's health decides. If it is above zero, or there is no PlayerHealth,
        // the tower is named; if both have fallen, the player is.
        const char* why = won                                  ? "time is up, every enemy is beaten and the tower stands"
                          : player && player->CurrentHealth <= 0 ? "the enemies brought the player down"
                                                                 : "the enemies brought the tower down";
        Common::Game::LevelEnd::TellPlayOver(Common::Game::HeroTable::Get(Common::Game::VelmoraGame::Orthelle), won, why);
    }
    // The values are matched to Counts by position, so their order here matters.
    const Counts now{score->EnemiesKilled,          score->EnemiesKilledBySword,     score->EnemiesKilledByShield,
                     score->EnemiesKilledBySwordDash, score->EnemiesKilledByShieldDash, score->NumBooshPerformed};
    // The first reading only sets the baseline: if 7 kills are already counted, none of them is
    // logged as new.
    if (!following) {
        following = true;
        last = now;
        return;
    }
    // The killing blow lands first; the enemy leaves the match once it has dissolved.
    auto blows = [](int before, int after, const char* with) {
        // One line for each step of the counter: from 2 to 4 gives two lines. A counter that is
        // unchanged or has gone down gives none.
        for (int i = before; i < after; ++i) Engine::Log::InfoFormat("Arena: killing blow with {0}.", with);
    };
    blows(last.bySword, now.bySword, "the sword");
    blows(last.byShield, now.byShield, "the shield");
    blows(last.bySwordDash, now.bySwordDash, "a sword dash");
    blows(last.byShieldDash, now.byShieldDash, "a shield dash");
    for (int blast = last.blasts; blast < now.blasts; ++blast) Engine::Log::Info("Arena: area attack.");
    // Starts one above the old total so that each line shows the running count: from 4 to 6 it
    // logs 5 and then 6.
    for (int kill = last.killed + 1; kill <= now.killed; ++kill) Engine::Log::InfoFormat("Arena: enemy killed; {0} killed.", kill);
    // Must come after all the comparisons, which need the previous frame's values.
    last = now;
}

// The subscriptions made in OnBegin last until here, not just while the component is active.
void ArenaTranscript::OnTeardown() {
    dashStarted.Reset();
    formTaken.Reset();
    formEnded.Reset();
    wave.Reset();
}

}  // namespace Orthelle::Transcript
