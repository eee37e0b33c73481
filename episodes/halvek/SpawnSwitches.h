#pragma once
// The level script's switches that drive the enemies: each does its one thing when its object is
// switched on (or on the first frame after) and switches the object off again, so the script can
// fire it again later. One makes chosen shooters fire, one starts a drone group, three change a
// setting of the shot director, and a watcher shows the next stage once every shooter is gone.
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace Halvek {

class ShotController;

// Makes each of its shooters fire: turning and telegraphing first with `useTelegraph`, at once
// otherwise.
class ShotManual : public Engine::Component {
public:
    std::vector<Engine::Ref<Engine::GameObject>> shooter;
    bool useTelegraph = false;

    void OnActivate() override;
};

// Starts one of its drone groups, drawn at random.
class SpawnFlockingDrone : public Engine::Component {
public:
    std::vector<int> useID;

    void OnActivate() override;
    int SelectedID() const { return selectedID; }

private:
    int selectedID = 0;
};

// The base of the three that set one value of the shot director on the first frame after they are
// switched on.
class ShotSettingSwitch : public Engine::Component {
public:
    void OnActivate() override { due = true; }
    void Tick() override;

protected:
    // The director to set, or none.
    virtual ShotController* Director() const = 0;
    virtual void Apply(ShotController& director) = 0;

private:
    bool due = false;
};

class SetRangeDroneLimit : public ShotSettingSwitch {
public:
    int newInt = 0;
    Engine::Ref<Engine::GameObject> shotController;

protected:
    ShotController* Director() const override;
    void Apply(ShotController& director) override;
};

class DroneShootingToggle : public ShotSettingSwitch {
public:
    bool newState = false;
    Engine::Ref<Engine::GameObject> shotController;

protected:
    ShotController* Director() const override;
    void Apply(ShotController& director) override;
};

class WatchSpawnLimit : public ShotSettingSwitch {
public:
    bool active = false;

    void OnBegin() override;

protected:
    ShotController* Director() const override;
    void Apply(ShotController& director) override;

private:
    Engine::Ref<ShotController> shotControllerRef;
};

// Waits for the frame on which no shooter is listed, then hides and shows its objects.
class WatchForClear : public Engine::Component {
public:
    std::vector<Engine::Ref<Engine::GameObject>> hideObjects;
    std::vector<Engine::Ref<Engine::GameObject>> showObjects;

    void OnBegin() override;
    void Tick() override;

private:
    Engine::Ref<ShotController> shotControllerRef;
};

}  // namespace Halvek
