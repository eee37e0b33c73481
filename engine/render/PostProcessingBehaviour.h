#pragma once
// The post-processing component of a camera: the profile its image passes through. Copies (for
// Instantiate) hold the same profile.
#include "engine/core/Component.h"
#include "engine/render/PostProcessingProfile.h"

namespace Engine {

class PostProcessingBehaviour : public Component {
public:
    PostProcessingBehaviour() = default;

    PostProcessingProfilePtr profile;
};

}  // namespace Engine
