#include "engine/core/Component.h"

#include <set>
#include <string>
#include <typeinfo>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/TypeName.h"
#include "engine/core/World.h"

namespace Engine {

namespace {

// Routine names are the names of operations, a few dozen in a game: each is copied once and kept for
// the run (never freed, as a routine may be stopped by name during static destruction).
std::string_view KeptRoutineName(std::string_view name) {
    if (name.empty()) return {};
    static auto& kept = *new std::set<std::string, std::less<>>;
    auto at = kept.find(name);
    if (at == kept.end()) at = kept.emplace(name).first;
    return *at;
}

}  // namespace

Component::~Component() {
    // Routine frames refer to their owner: none may outlive it.
    for (auto& r : routines) {
        r->stopped = true;
        if (r->coroutine && !r->running) {
            auto c = std::exchange(r->coroutine, nullptr);
            c.destroy();
        }
    }
}

Transform& Component::GetTransform() const { return gameObject->GetTransform(); }
World& Component::GetWorld() const { return gameObject->GetWorld(); }
const std::string& Component::Name() const { return gameObject->Name(); }

std::string Component::TypeName() const { return Engine::TypeName(typeid(*this)); }

void Component::SetEnabled(bool value) {
    if (enabled == value) return;
    enabled = value;
    if (gameObject) gameObject->GetWorld().ComponentEnabledChanged(*this);
}

RoutineHandle Component::StartRoutine(Routine routine) { return Launch(std::move(routine), {}); }

RoutineHandle Component::Launch(Routine routine, std::string_view name) {
    if (!routine.Valid()) return {};
    if (!gameObject || !gameObject->ActiveInHierarchy() || tornDown) {
        Log::Error(fmt::format("Routine couldn't be started because the game object '{0}' is inactive!",
                               gameObject ? gameObject->Name() : std::string()));
        return {};
    }
    auto handle = routine.Take();
    auto state = MakeRoutineState();
    handle.promise().state = state;
    state->coroutine = handle;
    state->world = &gameObject->GetWorld();
    state->owner = this;
    state->name = KeptRoutineName(name);
    // A component rarely runs more than a few at once: room for them from the first start on.
    if (routines.capacity() < 4) routines.reserve(4);
    routines.push_back(state);
    RoutineHandle result(state);
    state->world->ResumeRoutine(state);
    return result;
}

RoutineHandle Component::StartRoutine(std::string_view name) {
    auto routine = NamedRoutine(name);
    if (!routine) {
        Log::Error(fmt::format("{0} has no routine named \"{1}\".", TypeName(), name));
        return {};
    }
    return Launch(std::move(*routine), name);
}

RoutineHandle Component::StartRoutine(std::string_view name, Routine routine) { return Launch(std::move(routine), name); }

void Component::StopRoutine(RoutineHandle& handle) { handle.Stop(); }

void Component::StopRoutine(std::string_view name) {
    if (name.empty()) return;
    // As StopAllRoutines: a stop may release others from the list, so look again after each one.
    for (bool stopped = true; stopped;) {
        stopped = false;
        for (std::size_t i = 0; i < routines.size(); ++i) {
            if (!routines[i]->Alive() || routines[i]->name != name) continue;
            const std::shared_ptr<RoutineState> routine = routines[i];
            GetWorld().StopRoutine(routine);
            stopped = true;
            break;
        }
    }
}

void Component::StopAllRoutines() {
    // Stopping one may release others from the list (its nested routine), so look again from the
    // start after each stop instead of walking a copy; one still on the stack stays listed, stopped.
    for (bool stopped = true; stopped;) {
        stopped = false;
        for (std::size_t i = 0; i < routines.size(); ++i) {
            if (!routines[i]->Alive()) continue;
            const std::shared_ptr<RoutineState> routine = routines[i];
            GetWorld().StopRoutine(routine);
            stopped = true;
            break;
        }
    }
}

std::size_t Component::RunningRoutineCount() const {
    std::size_t n = 0;
    for (const auto& r : routines)
        if (r->Alive()) ++n;
    return n;
}

void Component::Invoke(std::string_view name, float seconds) { GetWorld().AddInvoke(*this, name, seconds, -1.0); }
void Component::InvokeRepeating(std::string_view name, float seconds, float repeatRate) {
    GetWorld().AddInvoke(*this, name, seconds, repeatRate > 0.0f ? repeatRate : 0.0);
}
void Component::CancelInvoke(std::string_view name) { GetWorld().CancelInvokes(*this, name, false); }
void Component::CancelInvoke() { GetWorld().CancelInvokes(*this, {}, true); }
bool Component::IsInvoking(std::string_view name) const { return GetWorld().IsInvoking(*this, name); }

bool Component::CallNamed(std::string_view) { return false; }
bool Component::CallNamedInt(std::string_view name, int) { return CallNamed(name); }
bool Component::CallNamedWith(std::string_view name, const NamedCallArguments& arguments) {
    return CallNamedInt(name, arguments.intParameter);
}
std::optional<Routine> Component::NamedRoutine(std::string_view) { return std::nullopt; }

}  // namespace Engine
