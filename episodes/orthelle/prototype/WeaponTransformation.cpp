/*
 * Runs the weapon's dissolve and its return as two coroutines, started by the events that begin
 * and end the goddess form. Both go through Scroll, in opposite directions, and share its progress
 * and offset fields. The dissolve leaves the effect material on the renderer and hides the weapon;
 * the return scrolls that same material back and puts the plain one on last.
 */
#include "episodes/orthelle/prototype/WeaponTransformation.h"

#include "episodes/orthelle/qx/DemiGoddess.h"
#include "episodes/orthelle/qx/QXManager.h"

namespace Orthelle::Prototype {

void WeaponTransformation::OnActivate() {
    qxManagerRef.Reset(QX::QXManager::Instance());
    if (auto* renderer = rend.Get(); renderer && origMaterial) renderer->SetMaterial(origMaterial);
    beginTransformation = QX::DemiGoddess::BeginTransformation.In(GetWorld()).Subscribe(Engine::Delegate<>::Bind<&WeaponTransformation::BeginDissolve>(this));
    goddessEnded = QX::DemiGoddess::DemiGoddessEnded.In(GetWorld()).Subscribe(Engine::Delegate<>::Bind<&WeaponTransformation::BeginMaterialize>(this));
}

void WeaponTransformation::OnDeactivate() {
    beginTransformation.Reset();
    goddessEnded.Reset();
}

void WeaponTransformation::BeginDissolve() {
    const Engine::GameObject* object = weapon.Get();
    // Recorded before the dissolve hides the weapon, so that one already hidden stays hidden when
    // the form ends.
    wasShown = object && object->ActiveSelf();
    StartRoutine(DissolveWeapons());
}

void WeaponTransformation::BeginMaterialize() {
    // Only a weapon the form took away comes back: the layout may keep the other one hidden.
    if (Engine::GameObject* object = weapon.Get(); object && wasShown) object->SetActive(true);
    StartRoutine(MaterializeWeapons());
}

Engine::Routine WeaponTransformation::Scroll(float from, float to) {
    const QX::QXManager* qx = qxManagerRef.Get();
    const float duration = qx ? qx->transformationDuration : 1.5f;
    initializationTime = 0.0f;
    while (initializationTime < 1.0f) {
        const Engine::Timeline* clock = timeline.Get();
        // With a duration of 1.5 s, a 0.03 s frame adds 0.02, which moves an offset going from 1
        // to -1 by 0.04. A zero duration or a missing clock adds the whole 1 and finishes in a
        // single pass.
        initializationTime += duration > 0.0f && clock ? static_cast<float>(clock->DeltaTime()) / duration : 1.0f;
        offsetU = Engine::Mathf::Lerp(from, to, initializationTime);
        if (auto* renderer = rend.Get())
            if (auto material = renderer->GetMaterial()) material->SetTextureOffset("_EmissionMap", {offsetU, 0.0f});
        co_await Engine::NextFrame{};
    }
}

Engine::Routine WeaponTransformation::DissolveWeapons() {
    // The swap comes first because Scroll writes to whichever material the renderer holds.
    if (auto* renderer = rend.Get(); renderer && FXMaterial) renderer->SetMaterial(FXMaterial);
    co_await Scroll(maxOffsetX, minOffsetX);
    if (Engine::GameObject* object = weapon.Get()) object->SetActive(false);
}

Engine::Routine WeaponTransformation::MaterializeWeapons() {
    co_await Scroll(minOffsetX, maxOffsetX);
    if (auto* renderer = rend.Get(); renderer && origMaterial) renderer->SetMaterial(origMaterial);
}

}  // namespace Orthelle::Prototype
