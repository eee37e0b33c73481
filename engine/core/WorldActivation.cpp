// Activation: OnCreate and OnActivate down a hierarchy made active, OnDeactivate down one made inactive,
// and a component turning live or not as its own flag and its object's change.
#include "engine/core/World.h"

#include "engine/core/ObjectWalk.h"

namespace Engine {

namespace {

// Fills the shared walkStack with the objects concerned before a hook runs, then visits that list
// by index, so hooks that change children do not alter which objects are visited. Activation goes
// over the whole list for OnCreate before it starts on OnActivate. Both directions change a
// component's live flag through SetLive just before its hook. A component that is created but not
// live is handed to ComponentEnabledChanged, which decides from its own flag and its object's
// state.
void CollectActive(GameObject& root, std::vector<GameObject*>& out) {
    if (!root.ActiveInHierarchy()) return;
    out.push_back(&root);
    for (GameObject* child : root.Children()) CollectActive(*child, out);
}

// The objects a deactivation of `root` turned off: root, and below it those whose own flag is set.
void CollectDeactivated(GameObject& root, std::vector<GameObject*>& out) {
    out.push_back(&root);
    for (GameObject* child : root.Children())
        if (child->ActiveSelf()) CollectDeactivated(*child, out);
}

}  // namespace

// Compares the wanted state with the live flag, so a call that changes nothing runs no hook. The
// flag is set before the hook: an OnActivate that disables its own component gets here again with
// live already true and takes the other branch.
void World::ComponentEnabledChanged(Component& c) {
    if (!c.created || c.tornDown) return;
    const bool shouldBeLive = c.enabled && c.gameObject->ActiveInHierarchy();
    if (shouldBeLive && !c.live) {
        SetLive(c, true);
        QueueBegin(c);
        SafeCall(c, "OnActivate", [&] { c.OnActivate(); });
    } else if (!shouldBeLive && c.live) {
        SetLive(c, false);
        SafeCall(c, "OnDeactivate", [&] { c.OnDeactivate(); });
    }
}


void World::ActivateHierarchy(GameObject& root, ActivationStage stage) {
    ObjectWalk walk(walkStack);
    CollectActive(root, walkStack);
    walk.Close();
    // Stage Create runs just this pass, Activate just the one below, and other stages both.
    if (stage != ActivationStage::Activate) {
        for (std::size_t k = walk.Begin(); k < walk.End(); ++k) {
            GameObject* o = walkStack[k];
            for (std::size_t i = 0; i < o->components.size(); ++i) {
                Component& c = *o->components[i];
                // Asked again for each component, since an earlier OnCreate may have switched the
                // object off after it was collected.
                if (c.created || c.tornDown || !o->ActiveInHierarchy()) continue;
                // Set before the hook, so an activation nested in OnCreate does not create the
                // component twice.
                c.created = true;
                SafeCall(c, "OnCreate", [&] { c.OnCreate(); });
            }
        }
    }
    if (stage != ActivationStage::Create) {
        for (std::size_t k = walk.Begin(); k < walk.End(); ++k) {
            GameObject* o = walkStack[k];
            for (std::size_t i = 0; i < o->components.size(); ++i) {
                Component& c = *o->components[i];
                if (c.created && !c.live) ComponentEnabledChanged(c);
            }
        }
    }
}

void World::DeactivateHierarchy(GameObject& root) {
    ObjectWalk walk(walkStack);
    CollectDeactivated(root, walkStack);
    walk.Close();
    for (std::size_t k = walk.Begin(); k < walk.End(); ++k) {
        GameObject* o = walkStack[k];
        for (std::size_t i = 0; i < o->components.size(); ++i) {
            Component& c = *o->components[i];
            if (c.live) {
                SetLive(c, false);
                SafeCall(c, "OnDeactivate", [&] { c.OnDeactivate(); });
            }
        }
        // Comes after the object's OnDeactivate hooks, so routines they start are stopped too, and
        // covers components that were not live.
        for (std::size_t i = 0; i < o->components.size(); ++i) o->components[i]->StopAllRoutines();
    }
}

}  // namespace Engine
