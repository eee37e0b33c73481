/*
 * Moves the trident along its local z by letting coroutines step one shared depth value, which the
 * per-frame tick copies into the transform. The bound operations raise a flag and start the
 * matching routine; the routine steps until it reaches its limit, clamps the depth and lowers the
 * flag. The dash and strike ramps then start the retracting routine, which brings the depth back
 * to rest at 0.1.
 */
#include "episodes/thalvor/player/TridentStrike.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collision.h"

namespace Thalvor::Player {

void TridentStrike::OnBegin() { tridentStartPosition = {tridentX, tridentY, tridentZ}; }

void TridentStrike::Tick() {
    // The stored position is applied before it is rebuilt, so the first frame shows the depth from
    // tridentZ set in OnBegin and later frames show tridentPosition.
    GetTransform().SetLocalPosition(tridentStartPosition);
    tridentStartPosition = {tridentX, tridentY, tridentPosition};
}

void TridentStrike::OnContactEnter(const Engine::Collision& contact) {
    if (const Engine::GameObject* other = contact.GetGameObject(); other && other->CompareTag("breakable"))
        Engine::Log::Info("Enemy Hit");
}

void TridentStrike::dash() {
    if (!extendOrDraw) {
        // The flag is the routine's loop condition: it has to be true when the body first tests
        // it, or the routine ends without a step.
        dashBool = true;
        StartRoutine(DashCR());
    }
    // In extend mode there is no ramp; the depth jumps straight to the rest value.
    if (extendOrDraw) tridentPosition = 0.1f;
}

void TridentStrike::holdFunction() {
    if (!extendOrDraw) {
        drawTridentBool = true;
        StartRoutine(DrawTridentCR());
    }
    if (extendOrDraw) {
        extendTridentBool = true;
        StartRoutine(ExtendTridentCR());
    }
}

// tapToDash swaps the long thrust to 2.5 for the shorter dash ramp to 1.5.
void TridentStrike::strike() {
    if (!tapToDash) {
        strikeTridentBool = true;
        StartRoutine(StrikeTridentCR());
    }
    if (tapToDash) {
        dashBool = true;
        StartRoutine(DashCR());
    }
}

Engine::Routine TridentStrike::DashCR() {
    while (dashBool) {
        tridentPosition += 0.3f;
        co_await Engine::WaitForSeconds{0.001};
        // From rest the steps give 0.4, 0.7, 1.0, 1.3 and 1.6, so the fifth passes the limit and
        // is cut back to 1.5. The trident then holds for half a second before retracting.
        if (tridentPosition >= 1.5f) {
            dashBool = false;
            tridentPosition = 1.5f;
            co_await Engine::WaitForSeconds{0.5, timeline.Get()};
            UnstrikeTridentBool = true;
            StartRoutine(UnstrikeTridentCR());
        }
    }
}

Engine::Routine TridentStrike::DrawTridentCR() {
    while (drawTridentBool) {
        tridentPosition -= 0.01f;
        co_await Engine::WaitForSeconds{0.01, timeline.Get()};
        // Drawing pulls the depth below rest: from 0.1 to -0.1 takes about twenty steps of 0.01.
        if (tridentPosition <= -0.1f) {
            drawTridentBool = false;
            tridentPosition = -0.1f;
            Engine::Log::Info("Trident Drawn");
        }
    }
}

Engine::Routine TridentStrike::ExtendTridentCR() {
    while (extendTridentBool) {
        tridentPosition += 0.01f;
        co_await Engine::WaitForSeconds{0.01, timeline.Get()};
        if (tridentPosition >= 1.2f) {
            extendTridentBool = false;
            tridentPosition = 1.2f;
        }
    }
}

Engine::Routine TridentStrike::StrikeTridentCR() {
    while (strikeTridentBool) {
        tridentPosition += 0.4f;
        Engine::Log::Info("Trident Strinke");
        co_await Engine::WaitForSeconds{0.001, timeline.Get()};
        if (tridentPosition >= 2.5f) {
            strikeTridentBool = false;
            tridentPosition = 2.5f;
            UnstrikeTridentBool = true;
            StartRoutine(UnstrikeTridentCR());
        }
    }
}

Engine::Routine TridentStrike::UnstrikeTridentCR() {
    while (UnstrikeTridentBool) {
        tridentPosition -= 0.4f;
        co_await Engine::WaitForSeconds{0.001, timeline.Get()};
        // After a dash the depth runs 1.5, 1.1, 0.7, 0.3, -0.1; the clamp lifts the last value to
        // 0.1, so the next ramp starts from the same place.
        if (tridentPosition <= 0.1f) {
            UnstrikeTridentBool = false;
            tridentPosition = 0.1f;
        }
    }
}

}  // namespace Thalvor::Player
