// The destroy pass at the end of a frame: teardown hooks, then objects and components freed; and the
// objects of an unloaded scene freed.
#include "engine/core/World.h"

#include <algorithm>

#include "engine/core/Camera.h"
#include "engine/core/HandleTable.h"
#include "engine/core/ObjectStore.h"
#include "engine/core/Scene.h"

namespace Engine {

namespace {

void CollectAll(GameObject& root, std::vector<GameObject*>& out) {
    out.push_back(&root);
    for (GameObject* child : root.Children()) CollectAll(*child, out);
}

}  // namespace

void World::ProcessDestroys() {
    // Teardown hooks may destroy more; those go in the same pass, within reason.
    for (int pass = 0; pass < 8 && !destroys.empty(); ++pass) {
        // The pass's own list, kept between frames (a nested pass gets an empty one and makes its own).
        std::vector<DestroyEntry> due;
        due.swap(dueScratch);
        due.clear();
        const auto isDue = [&](const DestroyEntry& e) { return !(time.time + 1e-9 < e.dueTime); };
        if (std::all_of(destroys.begin(), destroys.end(), isDue)) {
            // Mostly every entry is due: the list itself is the pass's, nothing copied, and the
            // list takes the pass's empty one, keeping its room.
            due.swap(destroys);
        } else {
            // Both the due and the waiting keep their order; done in place, as a stable partition
            // would copy the whole list through a buffer it takes from the heap.
            std::size_t waiting = 0;
            for (DestroyEntry& e : destroys) {
                if (isDue(e)) {
                    due.push_back(e);
                } else {
                    destroys[waiting++] = e;
                }
            }
            destroys.resize(waiting);
        }
        if (due.empty()) {
            dueScratch.swap(due);
            break;
        }
        for (std::size_t i = 0; i < due.size(); ++i) {
            FetchAhead(due, i);
            const DestroyEntry& e = due[i];
            if (GameObject* o = e.object.Get()) {
                DestroyNow(*o);
            } else if (Component* c = e.component.Get()) {
                DestroyNow(*c);
            }
        }
        due.clear();
        dueScratch.swap(due);
    }
}

void World::FetchAhead(const std::vector<DestroyEntry>& due, std::size_t i) {
    // A destroy reads a few lines of the object, of its list of components, of each component and of
    // the lists that hold them, one after another, and a frame freeing thousands of objects would wait
    // on each in turn. Entries further down are fetched in steps, each reading only what the step
    // before fetched, so the waits overlap. Every step looks its object up again: one destroyed in
    // between (a child of an earlier entry, or by a teardown hook) is not read.
    constexpr std::size_t SlotAhead = 16, ObjectAhead = 8, ListAhead = 4, ComponentAhead = 2;
    auto fetch = [](const void* p) { __builtin_prefetch(p, 1, 3); };
    if (i + SlotAhead < due.size()) {
        due[i + SlotAhead].object.Fetch();
        due[i + SlotAhead].component.Fetch();
    }
    if (i + ObjectAhead < due.size())
        if (GameObject* o = due[i + ObjectAhead].object.Get()) {
            const char* base = reinterpret_cast<const char*>(o);
            for (std::size_t at = 0; at < sizeof(GameObject); at += 64) fetch(base + at);
        }
    if (i + ListAhead < due.size())
        if (GameObject* o = due[i + ListAhead].object.Get()) {
            fetch(o->components.data());
            if (o->rootSlot < o->scene->roots.size()) fetch(&o->scene->roots[o->rootSlot]);
            if (o->sceneSlot < o->scene->objects.size()) fetch(&o->scene->objects[o->sceneSlot]);
        }
    if (i + ComponentAhead < due.size())
        if (GameObject* o = due[i + ComponentAhead].object.Get())
            for (const auto& c : o->components) {
                const char* base = reinterpret_cast<const char*>(c.get());
                for (std::size_t at = 0; at < sizeof(Component); at += 64) fetch(base + at);
                allComponents.Fetch(*c);
            }
}

void World::TeardownObjects(const std::vector<GameObject*>& objects) {
    for (GameObject* o : objects)
        for (std::size_t i = 0; i < o->components.size(); ++i) {
            Component& c = *o->components[i];
            if (c.live) {
                SetLive(c, false);
                SafeCall(c, "OnDeactivate", [&] { c.OnDeactivate(); });
            }
        }
    for (GameObject* o : objects)
        for (std::size_t i = 0; i < o->components.size(); ++i) {
            Component& c = *o->components[i];
            c.StopAllRoutines();
            if (c.created && !c.tornDown) {
                c.tornDown = true;
                SafeCall(c, "OnTeardown", [&] { c.OnTeardown(); });
            }
            c.tornDown = true;
        }
}

void World::FreeObjects(const std::vector<GameObject*>& objects) {
    bool camera = false;
    for (GameObject* o : objects) {
        o->life.Expire();
        index.Remove(*o);
        for (auto& c : o->components) {
            Unlist(*c);
            camera |= c->isCamera;
            c->life.Expire();
            for (auto& r : c->routines) StopRoutine(r);
        }
    }
    if (camera) DropTornDownCameras();
}


void World::DestroyNow(GameObject& object) {
    std::vector<GameObject*> subtree;
    subtree.swap(subtreeScratch);
    subtree.clear();
    CollectAll(object, subtree);
    TeardownObjects(subtree);
    // Hooks may have added children; they go too.
    subtree.clear();
    CollectAll(object, subtree);
    FreeObjects(subtree);
    Scene& scene = object.GetScene();
    object.NoteChange();
    if (GameObject* parent = object.parent) {
        parent->RemoveChild(object);
        object.parent = nullptr;
    } else {
        scene.RemoveRoot(object);
    }
    for (auto it = subtree.rbegin(); it != subtree.rend(); ++it) {
        std::unique_ptr<GameObject> owned = (*it)->scene->Release(**it);
        owned.reset();
    }
    subtree.clear();
    subtreeScratch.swap(subtree);
}

void World::DestroyNow(Component& component) {
    GameObject& o = component.GetGameObject();
    if (component.live) {
        component.live = false;
        o.RefreshLiveHooks();
        SafeCall(component, "OnDeactivate", [&] { component.OnDeactivate(); });
    }
    component.StopAllRoutines();
    if (component.created && !component.tornDown) {
        component.tornDown = true;
        SafeCall(component, "OnTeardown", [&] { component.OnTeardown(); });
    }
    Unlist(component);
    component.life.Expire();
    if (component.isCamera) DropTornDownCameras();
    auto it = std::find_if(o.components.begin(), o.components.end(), [&](const auto& c) { return c.get() == &component; });
    if (it != o.components.end()) {
        // Off the list first: what its destructor looks up on the object does not meet it.
        std::unique_ptr<Component> owned = std::move(*it);
        o.components.erase(it);
        GameObject::Free(std::move(owned));
    }
    o.NoteChange();
    o.RefreshLiveHooks();
}

void World::NotifySceneUnloading(Scene& scene) {
    RunSubsystems("SceneUnloading", [&](Subsystem& s) { s.SceneUnloading(*this, scene); });
}

void World::FreeScene(Scene& scene) {
    std::vector<GameObject*> objects;
    scene.GetAllObjects(objects);
    FreeObjects(objects);
    scene.roots.clear();
    scene.rootGaps = 0;
    scene.objects.clear();
    scene.objectGaps = 0;
    scene.NoteChange();
    scene.life.Expire();
    // The next scene's objects are cut in address order from what this one gave back, and take their
    // handle slots in order.
    ObjectStore::Tidy();
    HandleTable::SortFree();
}

}  // namespace Engine
