/*
 * Owns the input controls and the arm model, and drives them from the application manager's
 * events. Construction subscribes, registers the controls, links them to their statuses and then
 * picks out the active ones for the update lists. Each frame refreshes the shared controller
 * state, then the arm model, then the controls, so later stages read fresh data from earlier ones.
 * Teardown runs once, from the manager's destroy event or from the destructor, whichever comes
 * first.
 */
#include "framework/input/Providers/Provider.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/ControllerProvider.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "framework/app/ApplicationManager.h"
#include "framework/input/ControllerInputs/ControllerInputs.h"
#include "framework/input/KeyCodeInputs/BackKeyInput.h"
#include "framework/input/Providers/ArmModelDefault.h"
#include "framework/input/Providers/ArmModelShoot.h"
#include "framework/input/Providers/ArmModelSwing.h"
#include "framework/input/Providers/ArmModelThrow.h"

namespace QuorvexVR::Application::Input::Providers {

using namespace ControllerInputs;

Provider::Provider(ApplicationManager& applicationManager)
    : applicationManager(&applicationManager),
      inputSystem(Engine::Input::System()),
      headTracker(&inputSystem->Head()) {
    // 1.
    ControllerProvider = inputSystem->Controller().CreateProvider();
    ControllerState = Engine::ControllerState();

    // 2.
    frameSubscriptions.push_back(
        applicationManager.DoOnDestroy.Subscribe(Engine::Delegate<>::Bind<&Provider::ApplicationManagerOnDestroy>(this)));
    frameSubscriptions.push_back(applicationManager.OnUpdate.Subscribe(Engine::Delegate<>::Bind<&Provider::OnUpdate>(this)));
    frameSubscriptions.push_back(
        applicationManager.OnFixedUpdate.Subscribe(Engine::Delegate<>::Bind<&Provider::OnFixedUpdate>(this)));

    // 3. The catalogue, in this order.
    Register<StatusRight>();
    Register<StatusLeft>();
    Register<KeyCodeInputs::BackKeyInput>();
    Register<MenuButtonA>();
    Register<MenuButtonB>();
    Register<ButtonOne>();
    Register<ButtonTwo>();
    Register<ButtonThree>();
    Register<ButtonFour>();
    Register<TriggerA>();
    Register<TriggerB>();
    Register<TouchpadA>();
    Register<TouchpadB>();
    Register<GripA>();
    Register<GripB>();
    Register<HeadTransform>();
    Register<RightHandTransform>();
    Register<LeftHandTransform>();
    Register<HapticA>();
    Register<HapticB>();

    // 4.
    AdditionalSetup();

    // 5.
    for (const auto& [type, control] : input) {
        // Activity is tested once, here: a control that is inactive now never enters the update
        // lists.
        if (!control->InputActive()) continue;
        updateInputs.push_back(control);
        // Poses are also stepped with physics. Both lists borrow their pointers from controls.
        if (auto* pose = dynamic_cast<InputTransform*>(control)) fixedUpdateInputs.push_back(pose);
    }
}

Provider::~Provider() {
    // A null manager means teardown has already run, and there is nothing left to release.
    if (applicationManager) ApplicationManagerOnDestroy();
}

template <class T>
void Provider::Register() {
    // The control is owned through controls, while the lookup entry holds a plain pointer. Growth
    // of the vector moves the owning pointers but not the controls, so those plain pointers stay
    // valid.
    controls.push_back(std::make_unique<T>(*this));
    input.emplace_back(std::type_index(typeid(T)), controls.back().get());
}

// Needs the whole catalogue registered first, because it looks controls up by type. The B controls
// and the left hand share the left status, the A controls and the right hand the right one;
// without a status they report no press or pose.
void Provider::AdditionalSetup() {
    auto& right = GetInput<StatusRight>();
    auto& left = GetInput<StatusLeft>();
    GetInput<LeftHandTransform>().SetStatus(&left);
    GetInput<TriggerB>().SetStatus(&left);
    GetInput<TouchpadB>().SetStatus(&left);
    GetInput<RightHandTransform>().SetStatus(&right);
    GetInput<TriggerA>().SetStatus(&right);
    GetInput<TouchpadA>().SetStatus(&right);
    headset = HeadsetNamed(applicationManager->GetWorld().GetApplication().headset);
    applicationPause = applicationManager->ApplicationPause.Subscribe(
        Engine::Delegate<bool>::Bind<&Provider::ApplicationManagerOnApplicationPause>(this));
    shouldUseMobileOffset = true;
    UpdateMovementType();
    armModel = std::make_unique<ArmModelDefault>(*this);
}

// An unknown name is logged and replaced by a default, so a bad setting doesn't stop start-up.
TargetHeadset Provider::HeadsetNamed(const std::string& name) {
    if (auto headset = TargetHeadsetNamed(name)) return *headset;
    Engine::Log::ErrorFormat("Unknown headset \"{0}\"; using GoogleDaydream.", name);
    return TargetHeadset::GoogleDaydream;
}

void Provider::ShowQuitUI() { ++applicationManager->GetWorld().GetApplication().quitInterfaceRequests; }

// Preferring a hand also makes it the only supported one, as the mask is overwritten, not added
// to. A hand with value 1 gives the mask 2, so IsHandSupported is true for 1 and false for 0.
void Provider::PreferredHandSetter(ReticleSystem::Hand value) {
    preferredHand = value;
    supportedHands = 1 << static_cast<int>(value);
}

bool Provider::IsHandSupported(ReticleSystem::Hand hand) const {
    const int bit = static_cast<int>(hand);
    // Keeps the shift defined: a negative count or one past the width of int is undefined
    // behaviour, and bit 31 is the sign.
    if (bit < 0 || bit > 30) return false;
    return (supportedHands & (1 << bit)) != 0;
}

void Provider::SetMobileMovement(MobileMovementType value) {
    if (value == mobileMovement) return;
    // Checked before storing, so a refused value leaves the stored one and the arm model as they were.
    if (value != MobileMovementType::Default && value != MobileMovementType::Shoot && value != MobileMovementType::Swing &&
        value != MobileMovementType::Throw) {
        throw std::out_of_range("MobileMovement");
    }
    mobileMovement = value;
    UpdateMovementType();
}

void Provider::UpdateMovementType() {
    // Keeps a model that already matches, along with the pose state it has built up. A replacement
    // starts from the initial pose, and pointers to the old model dangle.
    if (armModel && armModel->MobileMovement() == mobileMovement) return;
    switch (mobileMovement) {
        case MobileMovementType::Default: armModel = std::make_unique<ArmModelDefault>(*this); return;
        case MobileMovementType::Shoot: armModel = std::make_unique<ArmModelShoot>(*this); return;
        case MobileMovementType::Swing: armModel = std::make_unique<ArmModelSwing>(*this); return;
        case MobileMovementType::Throw: armModel = std::make_unique<ArmModelThrow>(*this); return;
    }
    // Each case returns, so only a value outside the four enumerators gets here, and the current
    // arm model is left in place.
    throw std::out_of_range("MobileMovement");
}

void Provider::OnUpdate() {
    // Read first, since buttons and triggers take their level from this state.
    ControllerProvider->ReadState(ControllerState);
    // Runs before the controls, so the hand transforms copy this frame's pose and not the previous
    // one.
    if (armModel) armModel->Update();
    for (InputType* control : updateInputs) control->OnUpdate();
}

void Provider::OnFixedUpdate() {
    // Uses the pose from the latest frame update; neither the controller state nor the arm model
    // is refreshed on a physics step.
    for (InputTransform* pose : fixedUpdateInputs) pose->OnFixedUpdate();
}

void Provider::ApplicationManagerOnApplicationPause(bool paused) {
    if (paused) ControllerProvider->Pause();
    else ControllerProvider->Resume();
}

void Provider::ApplicationManagerOnDestroy() {
    // Makes a second call harmless, as when the destructor follows the manager's destroy event.
    if (!applicationManager) return;
    applicationPause.Reset();
    // From here the hand getters find no arm model and report no new pose.
    armModel.reset();
    frameSubscriptions.clear();
    // Cleared only after the subscriptions are dropped; it is also the mark that teardown is done.
    applicationManager = nullptr;
    // These lists hold borrowed pointers only. The controls themselves stay alive in controls
    // until the provider is destroyed.
    updateInputs.clear();
    fixedUpdateInputs.clear();
    input.clear();
}

}  // namespace QuorvexVR::Application::Input::Providers
