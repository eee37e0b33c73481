/*
 * Compares the episode's live state with the copy kept in last, logs a line for each difference
 * and then stores the new values, so a change is told once. The state is only read here, through
 * the hub, its score manager and the player. While one of these three is absent the copy is
 * cleared, and telling starts afresh when all are back.
 */
#include "episodes/halvek/transcript/TurretTranscript.h"

#include "common/game/HeroTable.h"
#include "common/game/LevelEnd.h"
#include "engine/core/Log.h"
#include "episodes/halvek/HalvekGameplayManager.h"
#include "episodes/halvek/HalvekPlayer.h"
#include "episodes/halvek/HalvekScoreManager.h"
#include "episodes/halvek/HalvekWeapon.h"

namespace Halvek::Transcript {

namespace {

const char* WeaponName(int type) {
    switch (static_cast<WeaponType>(type)) {
        case WeaponType::Basic: return "the Basic beam";
        case WeaponType::Sonic: return "the Sonic cannon";
        case WeaponType::Electric: return "the Electric weapon";
        case WeaponType::Heavy: return "the Heavy weapon";
    }
    return "a weapon";
}

// What one arm shows now.
auto ArmNow(const HalvekWeapon* weapon, bool firing) {
    struct Now {
        bool firing, shield;
        int weapon;
    };
    // No weapon component, or one without current stats, gives number 0, the same as a fresh
    // ArmState, so an empty arm logs no weapon change at first.
    const HalvekWeaponStats* stats = weapon ? weapon->CurrentWeapon() : nullptr;
    return Now{firing, weapon && weapon->ShieldActive, stats ? static_cast<int>(stats->weaponType) : 0};
}

template <class Arm, class Now>
void Tell(const char* side, Arm& last, const Now& now) {
    if (now.shield && !last.shield) Engine::Log::InfoFormat("Halvek: the {0} arm raises its shield.", side);
    if (!now.shield && last.shield) Engine::Log::InfoFormat("Halvek: the {0} arm lowers its shield.", side);
    // Told before the firing line, so an arm that changes weapon and opens fire in one frame reads
    // as taking it, then firing it.
    if (now.weapon != last.weapon) Engine::Log::InfoFormat("Halvek: the {0} arm takes {1}.", side, WeaponName(now.weapon));
    if (now.firing && !last.firing) Engine::Log::InfoFormat("Halvek: the {0} arm fires {1}.", side, WeaponName(now.weapon));
    if (!now.firing && last.firing) Engine::Log::InfoFormat("Halvek: the {0} arm stops firing.", side);
    last.firing = now.firing;
    last.shield = now.shield;
    last.weapon = now.weapon;
}

}  // namespace

void TurretTranscript::Tick() {
    const HalvekGameplayManager* hub = HalvekGameplayManager::Instance();
    const HalvekPlayer* player = HalvekPlayer::Instance();
    const HalvekScoreManager* score = hub ? hub->ScoreManager.Get() : nullptr;
    if (!hub || !player || !score) {
        last = State{};
        return;
    }
    // The first frame with everything present takes the hit points as the baseline, so damage from
    // before it is not told.
    if (!last.following) {
        last.following = true;
        last.hitPoints = player->CurrentHp;
    }
    if (hub->GameStarted && !last.started) Engine::Log::Info("Halvek: play begins.");
    // Stays set until the state is cleared, so GameStarted going off and on again does not tell
    // the start twice.
    last.started = last.started || hub->GameStarted;
    Tell("right", last.right, ArmNow(player->RightHalvekWeapon.Get(), player->rightArmFiring));
    Tell("left", last.left, ArmNow(player->LeftHalvekWeapon.Get(), player->leftArmFiring));
    if (player->CurrentHp < last.hitPoints)
        Engine::Log::InfoFormat("Halvek: the player is hit; {0} hit points left.", player->CurrentHp);
    last.hitPoints = player->CurrentHp;
    // Catches up one line per count: going from 2 to 5 within a frame prints three lines. A
    // falling count prints nothing.
    for (; last.blocks < score->currentShieldBlocks; ++last.blocks) Engine::Log::Info("Halvek: a shot is blocked.");
    for (; last.dodges < score->currentProjecticleDodges; ++last.dodges) Engine::Log::Info("Halvek: a shot is dodged.");
    if (hub->GameIsOver && !last.over) {
        const bool standing = player->CurrentHp > 0;
        Common::Game::LevelEnd::TellPlayOver(Common::Game::HeroTable::Get(Common::Game::VelmoraGame::Halvek), standing,
                                             standing ? "the level's last stage is over and the player still stands"
                                                      : "the enemies shot the player down");
    }
    // Follows the flag both ways, unlike started, so a later game over is told again.
    last.over = hub->GameIsOver;
}

}  // namespace Halvek::Transcript
