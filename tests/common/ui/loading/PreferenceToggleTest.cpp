// The briefing's preference toggle: it shows the stored value without writing it back, stores each
// change, and once the application object that keeps the preference is gone it stores nothing.
#include <gtest/gtest.h>

#include "common/ui/loading/PreferenceToggle.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Toggle.h"
#include "framework/app/ApplicationManager.h"
#include "framework/save/PreferencesManager.h"

namespace {

using Common::UI::Loading::PreferenceToggle;

class PreferenceToggleTest : public ::testing::Test {
protected:
    PreferenceToggleTest() {
        appObject = &world.CreateGameObject("ApplicationManager");
        app = &appObject->AddComponent<QuorvexVR::Application::ApplicationManager>();
        Engine::GameObject& object = world.CreateGameObject("Inverted Yaw");
        control = &object.AddComponent<Engine::Toggle>();
        toggle = &object.AddComponent<PreferenceToggle>();
        toggle->preferenceKey = "Zephran.InvertedYaw";
        world.Step();
    }

    Engine::World world;
    Engine::GameObject* appObject = nullptr;
    QuorvexVR::Application::ApplicationManager* app = nullptr;
    Engine::Toggle* control = nullptr;
    PreferenceToggle* toggle = nullptr;
};

TEST_F(PreferenceToggleTest, ShowsTheStoredValueAndStoresEachChange) {
    auto& stored = app->PreferencesManager()->GetPreference<bool>("Zephran.InvertedYaw", false);
    stored.SetValue(true);
    toggle->SetApplicationManager(app);
    EXPECT_TRUE(control->IsOn());
    control->SetIsOn(false);
    EXPECT_FALSE(stored.Value());
    control->SetIsOn(true);
    EXPECT_TRUE(stored.Value());
}

TEST_F(PreferenceToggleTest, AfterTheApplicationObjectIsGoneAChangeStoresNothing) {
    toggle->SetApplicationManager(app);
    ASSERT_NE(toggle->GetPreference(), nullptr);
    world.Destroy(*appObject);
    world.Step();
    EXPECT_EQ(toggle->GetApplicationManager(), nullptr);
    EXPECT_EQ(toggle->GetPreference(), nullptr);
    control->SetIsOn(true);  // would write into the destroyed manager's preference
    EXPECT_TRUE(control->IsOn());
}

}  // namespace
