/*
 * Checks what settings that apply to the whole renderer do with the values they are given. The
 * quality setters return false and keep the old value for what they cannot take; the render scales
 * refuse some values too, but cap those that are too large and still return true. The shader test
 * shows that a static count belongs to the world in force, not to the process.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/render/QualitySettings.h"
#include "engine/render/RenderScale.h"
#include "engine/render/ShaderVariantCollection.h"
#include "tests/engine/support/EngineFixture.h"

using namespace EngineTest;

namespace {

using RenderSettingsTest = WorldTest;

TEST_F(RenderSettingsTest, WarmingIsRecordedPerCollectionAndWarmAllPerWorld) {
    Engine::ShaderVariantCollection pack("Orthelle");
    EXPECT_FALSE(pack.IsWarmedUp());
    pack.Warm();
    pack.Warm();
    EXPECT_TRUE(pack.IsWarmedUp());
    EXPECT_EQ(pack.WarmCount(), 2);
    EXPECT_EQ(Engine::ShaderVariantCollection::WarmAllShadersCount(), 0);
    Engine::ShaderVariantCollection::WarmAllShaders();
    EXPECT_EQ(Engine::ShaderVariantCollection::WarmAllShadersCount(), 1);
    {
        // A new world becomes the current one, so the static count reads 0 inside this block; when
        // the block ends, the outer world's count is back.
        Engine::World other;
        EXPECT_EQ(Engine::ShaderVariantCollection::WarmAllShadersCount(), 0);
    }
    EXPECT_EQ(Engine::ShaderVariantCollection::WarmAllShadersCount(), 1);
}

TEST_F(RenderSettingsTest, QualitySettersRefuseValuesTheRendererCannotTake) {
    auto& quality = Engine::QualitySettings::Current();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    EXPECT_TRUE(quality.SetShadowDistance(250.0f));
    EXPECT_FALSE(quality.SetShadowDistance(-1.0f));
    EXPECT_FALSE(quality.SetShadowDistance(nan));
    EXPECT_FLOAT_EQ(quality.shadowDistance, 250.0f);
    // The last accepted value stays after a refusal: 4 for the cascades, and 8 for the samples
    // below.
    for (int cascades : {0, 2, 4}) EXPECT_TRUE(quality.SetShadowCascades(cascades));
    EXPECT_FALSE(quality.SetShadowCascades(3));
    EXPECT_EQ(quality.shadowCascades, 4);
    for (int samples : {0, 2, 4, 8}) EXPECT_TRUE(quality.SetAntiAliasing(samples));
    EXPECT_FALSE(quality.SetAntiAliasing(16));
    EXPECT_EQ(quality.antiAliasing, 8);
    EXPECT_FALSE(quality.SetPixelLightCount(-1));
    EXPECT_FALSE(quality.SetLodBias(0.0f));
    EXPECT_TRUE(Engine::Log::Contains("Anti-aliasing sample count 16 refused; use 0, 2, 4 or 8."));
}

TEST_F(RenderSettingsTest, RenderScaleKeepsItsRangesAndCountsTextureReallocations) {
    auto& scale = Engine::RenderScale::Current();
    // Setting 1.0 changes nothing, so no reallocation is counted. 1.5 is the first; 5.0 is capped
    // at 2.0, which still differs from 1.5, and is the second.
    EXPECT_TRUE(scale.SetEyeTextureResolutionScale(1.0f));
    EXPECT_EQ(scale.EyeTextureReallocations(), 0);
    EXPECT_TRUE(scale.SetEyeTextureResolutionScale(1.5f));
    EXPECT_TRUE(scale.SetEyeTextureResolutionScale(5.0f));
    EXPECT_FLOAT_EQ(scale.EyeTextureResolutionScale(), 2.0f);
    EXPECT_EQ(scale.EyeTextureReallocations(), 2);
    EXPECT_FALSE(scale.SetEyeTextureResolutionScale(0.0f));
    EXPECT_TRUE(scale.SetRenderViewportScale(1.5f));
    EXPECT_FLOAT_EQ(scale.RenderViewportScale(), 1.0f);
    EXPECT_FALSE(scale.SetRenderViewportScale(std::nanf("")));
}

}  // namespace
