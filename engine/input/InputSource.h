#pragma once
// Where the devices' input comes from in a headless run: a script, a replayed recording, or a test.
// The input system asks its source once per frame, at the start of the frame.
#include "engine/input/InputFrame.h"

namespace Engine {

class InputSource {
public:
    virtual ~InputSource() = default;
    // Updates `frame` in place for the frame that starts at `time` (unscaled seconds since start)
    // and lasts `deltaTime`. The frame holds the previous frame's state with its events cleared.
    virtual void Sample(double time, double deltaTime, InputFrame& frame) = 0;
    // True once the source has nothing more to say (the frame then stays as it is).
    virtual bool Finished() const = 0;
};

}  // namespace Engine
