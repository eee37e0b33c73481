/*
 * Each handler drops the event data and invokes its own list at once, so listeners learn that the
 * pointer entered, left or clicked, but not which pointer did it.
 */
#pragma once
// Relays the pointer events a reticle sends to its object to three scene-bound lists.
#include "engine/core/BindableEvent.h"
#include "engine/core/Component.h"
#include "engine/ui/IPointerClickHandler.h"
#include "engine/ui/IPointerEnterHandler.h"
#include "engine/ui/IPointerExitHandler.h"

namespace Varnhold::UI {

// Keeps no hover or click state and filters nothing: two clicks in a row invoke onClickAction
// twice, so a listener that must run once has to guard itself.
class GenericButtonEventHandler : public Engine::Component,
                                  public Engine::IPointerEnterHandler,
                                  public Engine::IPointerExitHandler,
                                  public Engine::IPointerClickHandler {
public:
    Engine::BindableEvent<> onPointerEnterAction;
    Engine::BindableEvent<> onClickAction;
    Engine::BindableEvent<> onPointerExitAction;

    void OnPointerEnter(Engine::PointerEventData&) override { onPointerEnterAction.Invoke(); }
    void OnPointerExit(Engine::PointerEventData&) override { onPointerExitAction.Invoke(); }
    void OnPointerClick(Engine::PointerEventData&) override { onClickAction.Invoke(); }
};

}  // namespace Varnhold::UI
