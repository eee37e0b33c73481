#pragma once
// The heads-up text: wave, score, best score and the goddess meter. It attaches to the class-level
// events once, at its start, and lets go of them when it is torn down, so a later level never calls a
// display that has gone with its scene.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Subscription.h"
#include "engine/render/TextMesh.h"

namespace Orthelle::QX {

class QXManager;

class PlayerGUI : public Engine::Component {
public:
    Engine::Handle<Engine::TextMesh> WaveText;
    Engine::Handle<Engine::TextMesh> ScoreText;
    Engine::Handle<Engine::TextMesh> HighScoreText;
    Engine::Handle<Engine::TextMesh> GoddessMeterText;

    void UpdateWaveText(int i);
    void UpdateScoreText(int i, int j);
    void UpdateGoddessMeter(int i);

    void OnBegin() override;
    void OnTeardown() override;

private:
    int KillsNeeded() const;

    Engine::Handle<QXManager> qxManagerRef;
    Engine::Subscription newWave, scoreUpdated, goddessMeterUpdated;
};

}  // namespace Orthelle::QX
