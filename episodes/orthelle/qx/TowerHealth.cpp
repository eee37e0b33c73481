/*
 * Keeps the tower's health, its nearby enemies and its distance to the player, each fed by its own
 * source. Blows come in through TakeDamage, which updates the state and the display and, at zero,
 * raises TowerDied and starts the outro routine. Volume callbacks maintain enemiesNearby and
 * publish each change, and a new wave empties that list. Tick measures the distance to the camera
 * every frame.
 */
#include "episodes/orthelle/qx/TowerHealth.h"

#include <algorithm>
#include <string>

#include "common/TakeTimeline.h"
#include "common/game/VelmoraScore.h"
#include "engine/core/Camera.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "episodes/orthelle/OrthelleManager.h"
#include "episodes/orthelle/qx/ArenaRules.h"
#include "episodes/orthelle/qx/DemiGoddess.h"
#include "episodes/orthelle/qx/EnemyMove.h"
#include "episodes/orthelle/qx/QXManager.h"
#include "episodes/orthelle/qx/SpawnManager.h"

namespace Orthelle::QX {

// Each activation gives a whole tower again: full health, state 0 and the destroyed flag cleared.
void TowerHealth::OnActivate() {
    currentHealth = MaxHealth;
    ShowText(std::to_string(currentHealth));
    UpdateTowerState(0);
    towerDestroyed = false;
    newWave = SpawnManager::newWave.In(GetWorld()).Subscribe(Engine::Delegate<int>::Bind<&TowerHealth::ResetEnemyCount>(this));
}

void TowerHealth::OnDeactivate() { newWave.Reset(); }

void TowerHealth::OnBegin() {
    timeline.Reset(Common::TakeTimeline(*this, Common::MissingTimeline::Named));
    soundCueEvent.Reset(GetComponent<Common::Scripts::Audio::SoundCueEvent>());
    qxManagerRef.Reset(QXManager::Instance());
    demiGoddessRef.Reset(DemiGoddess::Instance());
}

void TowerHealth::ShowText(const std::string& text) {
    if (auto* display = HealthDisplay.Get()) display->text = text;
}

void TowerHealth::PlaySound(std::string_view eventName) {
    if (auto* cue = soundCueEvent.Get()) cue->Play(eventName);
}

void TowerHealth::TakeDamage(int amount) {
    // Once health is used up further blows do nothing, so the steps of the destruction run once.
    if (currentHealth <= 0) return;
    const QXManager* qx = qxManagerRef.Get();
    const DemiGoddess* goddess = demiGoddessRef.Get();
    // The two reductions are never added: in goddess form hers replaces the tower's own.
    const float reduction = qx && goddess && qx->CurrentForm() == PlayerForm::goddess ? goddess->DamageReduction : DamageReduction;
    currentHealth -= ArenaRules::ReducedDamage(amount, reduction);
    // Has to run before the test for destruction: at zero health it picks state 3, which
    // DestroyedState then replaces.
    CheckCurrentTowerState();
    ShowText(std::to_string(currentHealth));
    PlaySound("QX_Tower_Damaged");
    if (currentHealth <= 0 && !towerDestroyed) {
        towerDestroyed = true;
        UpdateTowerState(DestroyedState);
        PlaySound("QX_Tower_Explosion");
        ShowText("Crystal Dead");
        TowerDied.In(GetWorld()).Raise();
        StartRoutine(WaitForOutro());
    }
}

void TowerHealth::CheckCurrentTowerState() {
    const float h = static_cast<float>(currentHealth);
    const float m = static_cast<float>(MaxHealth);
    int state = 0;
    const char* voiceOver = nullptr;
    // The lowest threshold is tested first, because a value below it also meets the higher ones.
    // With 1000 health, 250 gives state 3, 500 gives state 2, 750 gives state 1, and 751 changes
    // nothing. One blow from 800 to 400 goes straight to state 2.
    if (h <= 0.25f * m) {
        state = 3;
        voiceOver = "QX_VO_Tower25";
    } else if (h <= 0.5f * m) {
        state = 2;
        voiceOver = "QX_VO_Tower50";
    } else if (h <= 0.75f * m) {
        // State 1 is the one damage state entered here without a voice line.
        if (currentState != 1) UpdateTowerState(1);
        return;
    } else {
        return;
    }
    // Further blows within the same state stop here, so the voice line plays on entry and not on
    // every hit.
    if (currentState == state) return;
    UpdateTowerState(state);
    PlaySound(voiceOver);
}

void TowerHealth::UpdateTowerState(int state) {
    // Recorded even when there are no state objects, since the checks above compare against it.
    currentState = state;
    if (TowerStates.empty()) return;
    for (std::size_t i = 0; i < TowerStates.size(); ++i)
        if (Engine::GameObject* object = TowerStates[i].Get()) object->SetActive(static_cast<int>(i) == state);
}

Engine::Routine TowerHealth::WaitForOutro() {
    co_await Engine::WaitForSeconds{WaitToFireEndWipe, timeline.Get()};
    if (OrthelleManager* manager = ArenaRules::Manager(OrthelleManagerRef)) manager->EndMatch(false);
}

void TowerHealth::ResetEnemyCount(int) {
    // Empties the list without raising EnemiesNearCrystalUpdated.
    enemiesNearby.clear();
    numEnemiesNearby = 0;
}

Engine::GameObject* TowerHealth::EnemyOf(Engine::Collider& other) {
    if (!other.GetGameObject().CompareTag("Enemy")) return nullptr;
    // An enemy's collider may sit on a child object; going up to the movement component makes all
    // its colliders resolve to one object.
    EnemyMove* move = other.GetGameObject().GetComponentInParent<EnemyMove>(true);
    return move ? &move->GetGameObject() : nullptr;
}

void TowerHealth::OnVolumeEnter(Engine::Collider& other) {
    Engine::GameObject* found = EnemyOf(other);
    if (!found) return;
    enemy.Reset(found);
    // A second collider of a listed enemy adds nothing and raises no event, so the count is of
    // enemies, not colliders.
    if (std::any_of(enemiesNearby.begin(), enemiesNearby.end(), [&](const auto& e) { return e.Get() == found; })) return;
    enemiesNearby.emplace_back(found);
    numEnemiesNearby = static_cast<int>(enemiesNearby.size());
    EnemiesNearCrystalUpdated.In(GetWorld()).Raise(enemiesNearby);
}

void TowerHealth::OnVolumeExit(Engine::Collider& other) {
    Engine::GameObject* found = EnemyOf(other);
    if (!found) return;
    enemy.Reset(found);
    auto at = std::find_if(enemiesNearby.begin(), enemiesNearby.end(), [&](const auto& e) { return e.Get() == found; });
    // The enemy may already be off the list, through an earlier collider's exit or a wave's reset;
    // then nothing has changed to report.
    if (at == enemiesNearby.end()) return;
    enemiesNearby.erase(at);
    numEnemiesNearby = static_cast<int>(enemiesNearby.size());
    EnemiesNearCrystalUpdated.In(GetWorld()).Raise(enemiesNearby);
}

void TowerHealth::Tick() {
    const Engine::Camera* camera = GetWorld().MainCamera();
    // Without a camera the last distance and flag stay as they were.
    if (!camera) return;
    // A full three-dimensional distance, so the height of the camera above the tower's origin
    // counts too.
    distance = Engine::Vector::Distance(camera->GetTransform().Position(), GetTransform().Position());
    playerCloseToTower = distance <= PlayerInRangeDistance;
}

}  // namespace Orthelle::QX
