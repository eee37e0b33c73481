// Named calls (Invoke): due after a delay, once or repeating, made by name on their component.
#include "engine/core/World.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace Engine {

// Holds calls in the invokes list, each with a handle to its target and the time it is due.
// Cancelling just marks an entry, and RunInvokes erases marked ones after its loop, so indexes
// hold while called operations add or cancel others.
void World::AddInvoke(Component& component, std::string_view name, double delay, double repeatRate) {
    invokes.push_back({Handle<Component>(&component), std::string(name), time.time + std::max(0.0, delay), repeatRate});
}

void World::CancelInvokes(Component& component, std::string_view name, bool all) {
    for (auto& e : invokes)
        if (e.target.Get() == &component && (all || e.name == name)) e.cancelled = true;
}

bool World::IsInvoking(const Component& component, std::string_view name) const {
    for (const auto& e : invokes)
        if (!e.cancelled && e.target.Get() == &component && e.name == name) return true;
    return false;
}

void World::RunInvokes() {
    if (invokes.empty()) return;
    // Calls added during the pass lie beyond this count and wait for the next, even with no delay.
    const std::size_t count = invokes.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (invokes[i].cancelled) continue;
        Component* target = invokes[i].target.Get();
        if (!target) {
            invokes[i].cancelled = true;
            continue;
        }
        if (time.time + 1e-9 < invokes[i].dueTime) continue;
        // Copied, because the operation may add an invoke and move the entries in memory.
        invokeName.assign(invokes[i].name);
        const std::string& name = invokeName;
        // A negative rate means once. Marked before the call, so IsInvoking no longer counts this
        // entry inside it.
        if (invokes[i].repeatRate < 0.0) {
            invokes[i].cancelled = true;
        } else {
            // Counts from the due time, not from now, with one call a pass: due at 1.0 with rate
            // 0.5, a pass at 2.2 calls once and leaves 1.5, already due for the next pass.
            invokes[i].dueTime += std::max(invokes[i].repeatRate, 1e-6);
        }
        bool known = false;
        SafeCall(*target, "Invoke", [&] { known = target->CallNamed(name); });
        if (!known) Log::Error(fmt::format("{0} has no operation named \"{1}\" to call.", target->TypeName(), name));
    }
    invokes.erase(std::remove_if(invokes.begin(), invokes.end(), [](const InvokeEntry& e) { return e.cancelled; }),
                  invokes.end());
}

}  // namespace Engine
