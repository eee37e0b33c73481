/*
 * Checks at begin that an ApplicationManager is found among the parents; a miss is only logged and
 * the controller carries on.
 */
#include "framework/app/ClockController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "framework/app/ApplicationManager.h"

namespace QuorvexVR::Application::Time {

void ClockController::OnBegin() {
    if (!GetComponentInParent<ApplicationManager>(true)) Engine::Log::Error("Expected ApplicationManager to be parent.");
}

}  // namespace QuorvexVR::Application::Time
