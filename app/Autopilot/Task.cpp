/*
 * Reads the live reticle into a plain view, makes the task that suits a target's kind and words
 * the failures that the tasks report.
 */
#include "app/Autopilot/Task.h"

#include <fmt/format.h>

#include "app/Autopilot/MarkerLook.h"
#include "app/Autopilot/Selection.h"
#include "app/Autopilot/TeleportTrip.h"
#include "framework/app/ApplicationManager.h"
#include "framework/input/ReticleSystem/PointerReticle.h"
#include "framework/input/ReticleSystem/ReticleInputModule.h"
#include "framework/input/ReticleSystem/UIReticle.h"

namespace Velmora::App::Autopilot {

namespace Rs = QuorvexVR::Application::Input::ReticleSystem;

ReticleView ReticleView::See(const QuorvexVR::Application::ApplicationManager* application) {
    ReticleView view;
    const Rs::ReticleInputModule* module = application ? application->ReticleInputModule() : nullptr;
    if (!module) return view;
    for (Rs::Reticle* reticle : module->Reticles()) {
        const bool pointer = reticle->As<Rs::PointerReticle>() != nullptr;
        const bool gaze = !pointer && reticle->As<Rs::UIReticle>() != nullptr;
        // A gaze reticle is taken only while nothing has been found, whereas a pointer replaces it
        // and ends the search. The result therefore does not depend on which of the two kinds is
        // registered first.
        if (!pointer && !(gaze && view.kind == Kind::None)) continue;
        view.kind = pointer ? Kind::Pointer : Kind::Gaze;
        view.target = reticle->Target();
        view.dwellAmount = reticle->DwellAmount();
        if (pointer) break;
    }
    return view;
}

// The task copies the target but keeps a reference to random, which must outlive it.
std::unique_ptr<Task> Task::For(const Target& target, Engine::RandomStream& random) {
    switch (target.kind) {
        case Target::Kind::Button: return std::make_unique<Selection>(target, random);
        case Target::Kind::Marker: return std::make_unique<MarkerLook>(target, random);
        case Target::Kind::Floor: return std::make_unique<TeleportTrip>(target, random);
    }
    return nullptr;
}

Task::Status Task::Fail(std::string_view why, std::string_view seen) {
    // Reads like: could not point at "play" in Hub (no reticle shows). The bracketed part is left
    // out when seen is empty.
    trouble = fmt::format("{0} \"{1}\" in {2}", why, target.label, target.scene);
    if (!seen.empty()) trouble += fmt::format(" ({0})", seen);
    return Status::Failed;
}

}  // namespace Velmora::App::Autopilot
