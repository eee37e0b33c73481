#include "episodes/orthelle/qx/QXManager.h"

#include <algorithm>
#include <cmath>

#include "common/TakeTimeline.h"
#include "common/game/VelmoraScore.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/physics/Physics.h"
#include "episodes/orthelle/DamageType.h"
#include "episodes/orthelle/OrthelleManager.h"
#include "episodes/orthelle/qx/ArenaRules.h"
#include "episodes/orthelle/qx/EnemyHealth.h"
#include "episodes/orthelle/qx/ScoreManager.h"
#include "episodes/orthelle/qx/SpawnManager.h"

namespace Orthelle::QX {

namespace {

// The wall check's rays all leave from this point, whatever `checkOrigin` says: the origin only sets
// their direction.
constexpr Engine::Vector3 WallRayOrigin{0.0f, 20.0f, 0.0f};
// How far beyond a wall an enemy must be before it counts as stranded.
constexpr float StrandedMargin = 6.0f;
// Enough to end any enemy.
constexpr int StrandedDamage = 10000;

}  // namespace

void QXManager::OnActivate() {
    gameTimer = 0.0f;
    gameTimerFinished = false;
    beginGameTimer = false;
    canTransition = false;
    currentForm = PlayerForm::human;
    currentHumanKillCount = 0;
    enemies = EnemyList();
    introActive = !SkipIntro;
}

void QXManager::OnBegin() {
    soundCueEvent.Reset(GetComponent<Common::Scripts::Audio::SoundCueEvent>());
    timeline.Reset(Common::TakeTimeline(*this, Common::MissingTimeline::Named));
    scoreManager.Reset(ScoreManager::Instance());
}

void QXManager::addEnemy(Engine::GameObject& go) {
    enemies.emplace_back(&go);
    if (!introActive) EnemiesUpdated.In(GetWorld()).Raise(enemies);
}

void QXManager::removeEnemy(Engine::GameObject& go, bool dyingFromBoosh, bool dyingFromPunch) {
    auto found = std::find_if(enemies.begin(), enemies.end(), [&](const auto& e) { return e.Get() == &go; });
    if (found != enemies.end()) enemies.erase(found);
    // Destroyed enemies read as gone; drop them so "none remain" means none.
    std::erase_if(enemies, [](const auto& e) { return e.Get() == nullptr; });

    // After the match has ended, or while the level unloads, an enemy leaving is no kill: it must not
    // win a lost match, advance the statistics of saved scores or schedule a wave.
    OrthelleManager* manager = ArenaRules::Manager(OrthelleManagerRef);
    if ((manager && manager->MatchEnded()) || !GetGameObject().GetScene().IsLoaded()) return;

    if (gameTimerFinished) {
        if (!enemies.empty()) {
            EnemiesUpdated.In(GetWorld()).Raise(enemies);
        } else {
            GameEnding.In(GetWorld()).Raise();
            if (manager) manager->EndMatch(true);
        }
    } else if (!introActive) {
        EnemiesUpdated.In(GetWorld()).Raise(enemies);
        if (!dyingFromBoosh && !dyingFromPunch) FillDemiGoddessMeter();
    } else if (enemies.empty()) {
        introActive = false;
        beginGameTimer = true;
        ScheduleFirstWave();
    }

    if (ScoreManager* score = scoreManager.Get()) {
        score->UpdateEnemiesKilled();
        score->UpdateSkarnidsKilledWithoutTakingDamage();
    }
}

void QXManager::ScheduleFirstWave() {
    if (SpawnManager* spawns = SpawnManager::Instance())
        spawns->spawnRoutine = spawns->StartRoutine(spawns->startNextWave(spawns->firstSpawnDelay));
}

void QXManager::EnableIntroEnemies() { StartRoutine(SpawnIntroEnemies()); }

Engine::Routine QXManager::SpawnIntroEnemies() {
    // A copy: enemies activated here register, and the scene may edit its list meanwhile.
    const EnemyList intro = IntroEnemies;
    for (const auto& enemy : intro) {
        if (Engine::GameObject* object = enemy.Get()) object->SetActive(true);
        co_await Engine::WaitForSeconds{0.2, timeline.Get()};
    }
}

void QXManager::FillDemiGoddessMeter() {
    if (currentForm == PlayerForm::goddess || currentHumanKillCount >= killsNeededForDemiGoddess) return;
    ++currentHumanKillCount;
    GoddessMeterUpdated.In(GetWorld()).Raise(currentHumanKillCount);
    if (currentHumanKillCount == killsNeededForDemiGoddess) {
        canTransition = true;
        TransformationReady.In(GetWorld()).Raise();
    }
}

void QXManager::ResetDemiGoddessMeter() {
    if (currentForm == PlayerForm::goddess) return;
    canTransition = false;
    currentHumanKillCount = 0;
    GoddessMeterUpdated.In(GetWorld()).Raise(0);
}

void QXManager::beginAmbientSound() {
    if (auto* cue = soundCueEvent.Get()) cue->Play("QX_Ambience");
}

void QXManager::Tick() {
    const Engine::Timeline* clock = timeline.Get();
    if (!clock) return;
    const float delta = static_cast<float>(clock->DeltaTime());
    if (beginGameTimer) {
        gameTimer = std::clamp(gameTimer + delta, 0.0f, static_cast<float>(GameWinTimer));
        if (gameTimer >= static_cast<float>(GameWinTimer)) {
            gameTimerFinished = true;
            beginGameTimer = false;
        }
    }
    if (enemies.empty()) return;
    t += delta;
    if (t < enemyCheckInterval) return;
    t = 0.0f;
    CheckForStrandedEnemy();
}

bool QXManager::IsStranded(const Engine::Vector3& position) const {
    const Engine::Vector3 direction(position.x - checkOrigin.x, 0.0f, position.z - checkOrigin.z);
    const float length = std::sqrt(direction.x * direction.x + 20.0f * 20.0f + direction.z * direction.z);
    const auto hit = Engine::Physics::Raycast(WallRayOrigin, direction, length + 1.0f);
    if (!hit) return false;
    const Engine::GameObject* object = hit->GetGameObject();
    return object && object->CompareTag("Wall") && hit->distance <= length && length - hit->distance > StrandedMargin;
}

void QXManager::CheckForStrandedEnemy() {
    // The blow may end the enemy and change the list, so nothing reads the list after it.
    for (const auto& enemy : enemies) {
        Engine::GameObject* object = enemy.Get();
        EnemyHealth* health = object ? object->GetComponent<EnemyHealth>() : nullptr;
        if (!health || health->Dying()) continue;
        if (!IsStranded(object->GetTransform().Position())) continue;
        // At most one a check, so a crowd pushed out leaves one by one.
        health->TakeDamage(StrandedDamage, DamageType::none);
        return;
    }
}

}  // namespace Orthelle::QX
