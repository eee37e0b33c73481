/*
 * Keeps both lists free of duplicates and in order of arrival, which decides the current event
 * system.
 */
#include "engine/ui/UIRegistry.h"

#include <algorithm>

namespace Engine {

namespace {

template <class T>
void AddOnce(std::vector<T*>& list, T& item) {
    if (std::find(list.begin(), list.end(), &item) == list.end()) list.push_back(&item);
}

template <class T>
void RemoveItem(std::vector<T*>& list, T& item) {
    // The rest keep their order, so the next event system becomes current when the first leaves;
    // removing an unlisted item changes nothing.
    list.erase(std::remove(list.begin(), list.end(), &item), list.end());
}

}  // namespace

void UIRegistry::Add(EventSystem& system) { AddOnce(eventSystems, system); }
void UIRegistry::Remove(EventSystem& system) { RemoveItem(eventSystems, system); }
void UIRegistry::Add(BaseRaycaster& raycaster) { AddOnce(raycasters, raycaster); }
void UIRegistry::Remove(BaseRaycaster& raycaster) { RemoveItem(raycasters, raycaster); }

}  // namespace Engine
