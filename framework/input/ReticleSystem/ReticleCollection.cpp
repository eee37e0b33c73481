/*
 * Keeps one reticle per Hand slot and matches the slots to the headset and its connected
 * controllers. Initialize only stores the templates; SetActive(true) lets CreateHands choose
 * between both hands, the preferred hand and the UI reticle, and copies the template for each. On
 * preferred-hand devices, connection events go on adding and removing hands afterwards. Slots are
 * filled and cleared through Set, which raises an event before and after the change and keeps
 * firstOrDefault in step.
 */
#include "framework/input/ReticleSystem/ReticleCollection.h"

#include <stdexcept>
#include <string_view>
#include <typeinfo>

#include <fmt/format.h>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "framework/app/ApplicationManager.h"
#include "framework/input/ControllerInputs/StatusLeft.h"
#include "framework/input/ControllerInputs/StatusRight.h"
#include "framework/input/InputManager.h"
#include "framework/input/ReticleSystem/PointerReticle.h"
#include "framework/input/ReticleSystem/UIReticle.h"

namespace QuorvexVR::Application::Input::ReticleSystem {

namespace {

constexpr std::string_view CloneSuffix = "(Clone)";

std::size_t Slot(Hand hand) {
    const auto index = static_cast<std::size_t>(hand);
    // The result indexes both the templates and the reticles, so an unknown hand has to throw
    // here.
    if (index >= ReticleCollection::Slots) throw std::out_of_range("Hand out of range");
    return index;
}

const char* HandName(Hand hand) {
    switch (hand) {
        case Hand::Right: return "Right";
        case Hand::Left: return "Left";
        default: return "";
    }
}

void IgnoreFailed(ReticleCollection&) {}
void IgnoreChange(ReticleCollection&, ReticleCollection::ChangArgs&) {}

}  // namespace

ReticleCollection::ReticleCollection() {
    // Empty handlers give each event a subscriber from the start.
    CreateReticlesFailed += CreateReticlesFailedDelegate::Bind<&IgnoreFailed>();
    ReticleWillChange += ReticleWillChangeDelegate::Bind<&IgnoreChange>();
    ReticleHasChanged += ReticleHasChangedDelegate::Bind<&IgnoreChange>();
}

ReticleCollection::~ReticleCollection() = default;

InputManager* ReticleCollection::Input() const {
    Application::ApplicationManager* app = applicationManager.Get();
    return app ? app->InputManager() : nullptr;
}

void ReticleCollection::Initialize(Application::ApplicationManager* initializingApplicationManager,
                                   UIReticle* uiReticleTemplate, PointerReticle* rightPointerReticleTemplate,
                                   PointerReticle* leftPointerReticleTemplate) {
    applicationManager.Reset(initializingApplicationManager);
    templates[Slot(Hand::None)].Reset(uiReticleTemplate);
    templates[Slot(Hand::Right)].Reset(rightPointerReticleTemplate);
    templates[Slot(Hand::Left)].Reset(leftPointerReticleTemplate);
    initialized = true;
}

void ReticleCollection::UnInitialize() {
    if (!initialized) return;
    DestroyHands();
    for (auto& t : templates) t.Reset();
    applicationManager.Reset();
    initialized = false;
}

void ReticleCollection::SetActive(bool active, Engine::Transform*) {
    if (active == isActive) return;
    count = 0;
    isActive = active;
    if (active) {
        CreateHands();
        for (auto& slot : reticles) {
            if (Reticle* reticle = slot.Get()) {
                // Set gives a new reticle no camera, so it is passed on here once the hands exist.
                // A null camera leaves the choice to Reticle::TargetCamera.
                reticle->SetTargetCamera(targetCamera.Get());
                ++count;
            }
        }
    } else {
        DestroyHands();
        if (UsePreferredHand()) SetRegisterForStatusChanges(false);
    }
}

void ReticleCollection::SetTargetCamera(Engine::Camera* value) {
    if (value == targetCamera.Get()) return;
    targetCamera.Reset(value);
    for (auto& slot : reticles)
        if (Reticle* reticle = slot.Get()) reticle->SetTargetCamera(value);
}

Reticle* ReticleCollection::Get(Hand hand) const { return reticles[Slot(hand)].Get(); }

// The mobile offset outranks the headset: a Vive with the offset on gives false here and true in
// UsePreferredHand, so CreateHands takes the preferred-hand path.
bool ReticleCollection::UseBothHands() const {
    const InputManager* input = Input();
    if (!input || input->ShouldUseMobileOffset()) return false;
    const TargetHeadset headset = input->Headset();
    return headset == TargetHeadset::HtcVive || headset == TargetHeadset::OculusRift || headset == TargetHeadset::KRIV;
}

bool ReticleCollection::UsePreferredHand() const {
    const InputManager* input = Input();
    if (!input) return false;
    const TargetHeadset headset = input->Headset();
    return input->ShouldUseMobileOffset() || headset == TargetHeadset::GoogleDaydream ||
           headset == TargetHeadset::SamsungGearVr;
}

bool ReticleCollection::ApplicationIsEditor() { return Engine::Application::IsEditor(); }

// In the editor this holds even without an input manager, so a reticle can still be created there.
bool ReticleCollection::UseUIReticle() const {
    const InputManager* input = Input();
    return (input && input->Headset() == TargetHeadset::GoogleCardboard) || ApplicationIsEditor();
}

void ReticleCollection::SetRegisterForStatusChanges(bool value) {
    if (value == RegisterForStatusChanges()) return;
    using Changed = ConnectionChangedDelegate;
    if (value) {
        InputManager* input = Input();
        // Without a provider the registration is not made and no status controls are fetched,
        // which is why CreateHands tests both pointers before use.
        if (!input || !input->GetProvider()) return;
        statusLeft = input->GetInput<ControllerInputs::StatusLeft>();
        statusRight = input->GetInput<ControllerInputs::StatusRight>();
        leftChanged = statusLeft->OnConnectionChanged.Subscribe(Changed::Bind<&ReticleCollection::OnConnectionChanged>(this));
        rightChanged = statusRight->OnConnectionChanged.Subscribe(Changed::Bind<&ReticleCollection::OnConnectionChanged>(this));
    } else {
        leftChanged.Reset();
        rightChanged.Reset();
        statusLeft = nullptr;
        statusRight = nullptr;
    }
}

void ReticleCollection::CreateHands() {
    if (UseBothHands()) {
        CreateHand(Hand::Right);
        CreateHand(Hand::Left);
    } else if (UsePreferredHand()) {
        SetRegisterForStatusChanges(true);
        // UsePreferredHand is true only with an input manager, so input cannot be null here.
        const InputManager* input = Input();
        const Hand preferred = input->PreferredHand();
        // A controller that was connected before the subscription may raise no further event, so
        // it is passed to the handler directly. If the preferred one is not connected, its reticle
        // has to wait for a later event; on Gear VR the failure is also raised at once.
        ConnectionChangedArgs connected;
        connected.Connected = true;
        if (preferred == Hand::Left && statusLeft && statusLeft->Connected()) {
            OnConnectionChanged(*statusLeft, connected);
        } else if (preferred == Hand::Right && statusRight && statusRight->Connected()) {
            OnConnectionChanged(*statusRight, connected);
        } else if (input->Headset() == TargetHeadset::SamsungGearVr) {
            CreateReticlesFailed.Raise(*this);
        }
    } else if (UseUIReticle()) {
        CreateHand(Hand::None);
    } else if (Input()) {
        // Reached only outside the editor, for a headset that none of the three tests accept. With
        // no input manager nothing is created and nothing is thrown.
        throw std::logic_error("We do not know how to implement the reticle for the device you have defined");
    }
}

void ReticleCollection::CreateHand(Hand hand) {
    Reticle* reticleTemplate = templates[Slot(hand)].Get();
    // A hand without a template leaves its slot empty and raises no event.
    if (!reticleTemplate) return;
    Engine::GameObject* copy = reticleTemplate->GetWorld().Instantiate(reticleTemplate->GetGameObject());
    Set(hand, copy ? copy->GetComponent<Reticle>() : nullptr);
}

// Clearing through Set raises the change events and switches off the reticle of each filled slot.
void ReticleCollection::DestroyHands() {
    for (Hand hand : {Hand::None, Hand::Right, Hand::Left})
        if (Get(hand)) Set(hand, nullptr);
}

void ReticleCollection::OnConnectionChanged(InputType& inputType, ConnectionChangedArgs& args) {
    // The sender is recognised by its address, with both status controls cast to the base type so
    // that like pointers are compared. A sender that is neither counts as Hand::None.
    const Hand hand = &inputType == static_cast<InputType*>(statusLeft)    ? Hand::Left
                      : &inputType == static_cast<InputType*>(statusRight) ? Hand::Right
                                                                           : Hand::None;
    if (args.Connected) {
        // A repeated connect finds the slot filled and makes no second copy.
        if (!Get(hand)) CreateHand(hand);
    } else if (Get(hand)) {
        Set(hand, nullptr);
    }
}

void ReticleCollection::Set(Hand hand, Reticle* value) {
    const std::size_t slot = Slot(hand);
    Reticle* current = reticles[slot].Get();
    if (!value && !current) return;
    ChangArgs before(hand, current, value != nullptr);
    ReticleWillChange.Raise(*this, before);

    if (!value) {
        // Read again, because a ReticleWillChange handler may have altered the slot since current
        // was taken.
        if (Reticle* leaving = reticles[slot].Get()) {
            // Off at once, so the going reticle takes no further step in this frame.
            Engine::GameObject& object = leaving->GetGameObject();
            object.SetActive(false);
            object.GetWorld().Destroy(object);
        }
        reticles[slot].Reset();
    } else {
        Engine::GameObject& object = value->GetGameObject();
        std::string name = object.Name();
        // Turns "Laser(Clone)" into "LaserRight" for the right hand; for Hand::None just the
        // suffix goes.
        if (name.size() >= CloneSuffix.size() && std::string_view(name).substr(name.size() - CloneSuffix.size()) == CloneSuffix)
            name.resize(name.size() - CloneSuffix.size());
        object.SetName(fmt::format("{0}{1}", name, HandName(hand)));
        if (hand == Hand::Right || hand == Hand::Left) {
            auto* pointer = dynamic_cast<PointerReticle*>(value);
            // Thrown before the slot is written, so the slot keeps its former content.
            if (!pointer) throw std::bad_cast();
            pointer->SetHand(hand);
        }
        reticles[slot].Reset(value);
        // Reticle::SetInitialized needs this handle. It is set after SetHand, so that once the
        // pointer can register, it already knows whose controls to take.
        value->ApplicationManager.Reset(applicationManager.Get());
    }
    // Refreshed before ReticleHasChanged is raised, so its handlers find the new first reticle.
    firstOrDefault.Reset(FindFirstOrDefaultHand());

    ChangArgs after(hand, reticles[slot].Get(), value != nullptr);
    ReticleHasChanged.Raise(*this, after);
}

// The order of the slots decides: the filled slot with the lowest Hand value wins, and null means
// that all are empty.
Reticle* ReticleCollection::FindFirstOrDefaultHand() const {
    for (const auto& slot : reticles)
        if (Reticle* reticle = slot.Get()) return reticle;
    return nullptr;
}

}  // namespace QuorvexVR::Application::Input::ReticleSystem
