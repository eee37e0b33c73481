#pragma once
// The controller and head as a test holds them: every frame the input layer samples the frame the
// test last set. The frame is shared with the test, so it stays the test's to change even after the
// input layer has dropped this source for another; its one-frame events go out once.
#include <memory>
#include <utility>

#include "engine/input/InputFrame.h"
#include "engine/input/InputSource.h"

namespace EpisodeTest {

class HeldInput final : public Engine::InputSource {
public:
    explicit HeldInput(std::shared_ptr<Engine::InputFrame> held) : held(std::move(held)) {}
    void Sample(double, double, Engine::InputFrame& frame) override {
        frame = *held;
        held->ClearEvents();
    }
    bool Finished() const override { return false; }

private:
    std::shared_ptr<Engine::InputFrame> held;
};

}  // namespace EpisodeTest
