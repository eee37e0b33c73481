/*
 * Pins down who sees a write to a material. The first GetMaterial on a renderer replaces the
 * shared material in its slot with a copy the renderer owns, and later reads return that copy,
 * while SharedMaterial returns whatever the slot holds without copying. The tests tell the two
 * apart by pointer, by the "(Instance)" suffix and by writing on one side and reading on the
 * other. Post-processing profiles, checked last, make no such copy: their holders share one
 * profile and change it by writing back a whole settings record.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/PostProcessingBehaviour.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "tests/engine/support/EngineFixture.h"

using namespace EngineTest;
using Engine::Material;
using Engine::MaterialPtr;

namespace {

using MaterialTest = WorldTest;

// An unset property reads as a neutral value, such as offset 0 and scale 1, so only HasProperty
// can tell it from one that was set to that value.
TEST_F(MaterialTest, UnsetPropertiesReadNeutralAndSetOnesReadBack) {
    Material m("Glow");
    EXPECT_FALSE(m.HasProperty("_RimPower"));
    EXPECT_EQ(m.GetFloat("_RimPower"), 0.0f);
    EXPECT_EQ(m.GetColor("_RimColor"), Engine::Color::Clear());
    EXPECT_EQ(m.GetTextureOffset("_MainTex"), Engine::Vector2(0.0f, 0.0f));
    EXPECT_EQ(m.GetTextureScale("_MainTex"), Engine::Vector2(1.0f, 1.0f));

    m.SetFloat("_RimPower", 30.0f);
    m.SetColor("_RimColor", {1, 0, 0, 1});
    m.SetTextureOffset("_MainTex", {0.25f, 0.5f});
    m.SetTextureScale("_MainTex", {5.0f, 1.0f});
    m.EnableKeyword("_EMISSION");
    // Enabled twice but disabled once below: a keyword is either on or off, not counted.
    m.EnableKeyword("_EMISSION");
    EXPECT_TRUE(m.HasProperty("_RimPower"));
    EXPECT_EQ(m.GetFloat("_RimPower"), 30.0f);
    EXPECT_EQ(m.GetColor("_RimColor"), (Engine::Color{1, 0, 0, 1}));
    EXPECT_EQ(m.GetTextureOffset("_MainTex"), Engine::Vector2(0.25f, 0.5f));
    EXPECT_EQ(m.GetTextureScale("_MainTex"), Engine::Vector2(5.0f, 1.0f));
    EXPECT_TRUE(m.IsKeywordEnabled("_EMISSION"));
    m.DisableKeyword("_EMISSION");
    EXPECT_FALSE(m.IsKeywordEnabled("_EMISSION"));
}

// Two enemies share one material; the first animates its own copy, the second writes the shared one.
TEST_F(MaterialTest, AnObjectsOwnCopyAndTheSharedMaterialNeverSeeEachOthersWrites) {
    auto shared = std::make_shared<Material>("Skarnid");
    shared->SetFloat("_DissolveAmount", 0.0f);
    auto& a = world.CreateGameObject("A").AddComponent<Engine::SkinnedMeshRenderer>();
    auto& b = world.CreateGameObject("B").AddComponent<Engine::SkinnedMeshRenderer>();
    a.SetSharedMaterial(shared);
    b.SetSharedMaterial(shared);

    // This read makes the copy and puts it in a's slot; b's slot still holds the shared material.
    MaterialPtr own = a.GetMaterial();
    EXPECT_EQ(own->Name(), "Skarnid (Instance)");
    EXPECT_NE(own, shared);
    EXPECT_EQ(a.GetMaterial(), own) << "a second read returns the same copy";
    EXPECT_EQ(a.SharedMaterial(), own) << "the copy now sits in the slot";

    own->SetFloat("_DissolveAmount", 0.5f);
    EXPECT_EQ(shared->GetFloat("_DissolveAmount"), 0.0f);
    EXPECT_EQ(b.SharedMaterial()->GetFloat("_DissolveAmount"), 0.0f);

    // Written through b's slot without copying, so the shared material shows it. The property was
    // set after a's copy was made, so that copy must not have it.
    b.SharedMaterial()->SetFloat("_DissolveColorAmount", -1.0f);
    EXPECT_EQ(shared->GetFloat("_DissolveColorAmount"), -1.0f);
    EXPECT_FALSE(own->HasProperty("_DissolveColorAmount"));
}

TEST_F(MaterialTest, PuttingBackItsOwnCopyKeepsItOwnedAndAForeignMaterialIsCopiedAgain) {
    auto fx = std::make_shared<Material>("FX");
    auto original = std::make_shared<Material>("Body");
    auto& r = world.CreateGameObject("Enemy").AddComponent<Engine::MeshRenderer>();
    r.SetMaterial(fx);
    MaterialPtr fxOwn = r.GetMaterial();
    r.SetMaterial(original);
    // The renderer must still know this material as its own copy, although another one sat in the
    // slot in between; otherwise the next read would copy the copy and return a different pointer.
    r.SetMaterial(fxOwn);
    EXPECT_EQ(r.GetMaterial(), fxOwn);
    EXPECT_EQ(r.GetMaterial()->Name(), "FX (Instance)");

    // This material is not one of the renderer's own copies, so the next read makes one and leaves
    // the name of the source alone.
    r.SetMaterial(original);
    EXPECT_EQ(r.GetMaterial()->Name(), "Body (Instance)");
    EXPECT_EQ(original->Name(), "Body");
}

TEST_F(MaterialTest, ACopyRenewedFromItsOriginalReadsAsAFreshCopyAndKeepsItsName) {
    // What a copy gained, changed or lost since it was made (every kind of property and keyword)
    // must read as in the original again; nothing of the original is touched.
    Material original("Dissolve");
    original.SetFloat("_DissolveAmount", 0.0f);
    original.SetColor("_RimColor", Engine::Color{1, 0, 0, 1});
    original.SetTextureOffset("_MainTex", Engine::Vector2(0.5f, 0.0f));
    original.EnableKeyword("_EMISSION");
    const MaterialPtr copy = Material::InstanceOf(original);
    // The copy drifts in several ways: values are changed, properties are added (_Extra, _Tint,
    // _Noise) and keywords are switched both ways. A renewal that merely wrote the original's
    // values over the copy would leave the added ones behind.
    copy->SetFloat("_DissolveAmount", 0.7f);
    copy->SetFloat("_Extra", 3.0f);
    copy->SetColor("_RimColor", Engine::Color{0, 1, 0, 1});
    copy->SetColor("_Tint", Engine::Color{0, 0, 1, 1});
    copy->SetTextureOffset("_MainTex", Engine::Vector2(0.1f, 0.2f));
    copy->SetTextureScale("_Noise", Engine::Vector2(2.0f, 2.0f));
    copy->DisableKeyword("_EMISSION");
    copy->EnableKeyword("_DISSOLVE");
    copy->CopyPropertiesFrom(original);
    EXPECT_EQ(copy->Name(), "Dissolve (Instance)");
    EXPECT_FLOAT_EQ(copy->GetFloat("_DissolveAmount"), 0.0f);
    EXPECT_FALSE(copy->HasProperty("_Extra"));
    EXPECT_EQ(copy->GetColor("_RimColor"), (Engine::Color{1, 0, 0, 1}));
    EXPECT_FALSE(copy->HasProperty("_Tint"));
    EXPECT_EQ(copy->GetTextureOffset("_MainTex"), Engine::Vector2(0.5f, 0.0f));
    EXPECT_FALSE(copy->HasProperty("_Noise"));
    EXPECT_TRUE(copy->IsKeywordEnabled("_EMISSION"));
    EXPECT_FALSE(copy->IsKeywordEnabled("_DISSOLVE"));
    EXPECT_FALSE(original.HasProperty("_Extra"));
    EXPECT_EQ(original.Name(), "Dissolve");
}

TEST_F(MaterialTest, MaterialsCopiesEverySlotAndAnEmptyRendererHasNone) {
    auto& r = world.CreateGameObject("Two").AddComponent<Engine::MeshRenderer>();
    EXPECT_EQ(r.GetMaterial(), nullptr);
    EXPECT_TRUE(r.GetMaterials().empty());
    auto m0 = std::make_shared<Material>("Inner");
    auto m1 = std::make_shared<Material>("Outer");
    r.SetSharedMaterials({m0, m1});
    const auto own = r.GetMaterials();
    ASSERT_EQ(own.size(), 2u);
    EXPECT_EQ(own[0]->Name(), "Inner (Instance)");
    EXPECT_EQ(own[1]->Name(), "Outer (Instance)");
    // Comparing the vectors compares pointers, so the second read must return the same copies in
    // the same slot order.
    EXPECT_EQ(r.GetMaterials(), own);
}

TEST_F(MaterialTest, AnInstantiatedCopyMakesItsOwnCopyOnFirstRead) {
    auto shared = std::make_shared<Material>("Segment");
    auto& original = world.CreateGameObject("Segment");
    original.AddComponent<Engine::MeshRenderer>().SetSharedMaterial(shared);
    Engine::GameObject* clone = world.Instantiate(original);
    ASSERT_NE(clone, nullptr);
    auto* cloned = clone->GetComponent<Engine::MeshRenderer>();
    ASSERT_NE(cloned, nullptr);
    EXPECT_EQ(cloned->SharedMaterial(), shared);
    // The first read through the clone makes its copy, so the write reaches neither the shared
    // material nor the slot of the object it was cloned from.
    cloned->GetMaterial()->SetFloat("_RimPower", 3.0f);
    EXPECT_EQ(shared->GetFloat("_RimPower"), 0.0f);
    EXPECT_EQ(original.GetComponent<Engine::MeshRenderer>()->SharedMaterial(), shared);
}

TEST_F(MaterialTest, LineRenderersHoldMaterialsLikeAnyRenderer) {
    auto& line = world.CreateGameObject("Line").AddComponent<Engine::LineRenderer>();
    line.SetSharedMaterial(std::make_shared<Material>("Bolt"));
    line.GetMaterial()->SetTextureScale("_MainTex", {5.0f, 1.0f});
    EXPECT_EQ(line.SharedMaterial()->Name(), "Bolt (Instance)");
    EXPECT_FLOAT_EQ(line.widthCurve.Evaluate(0.5f), 1.0f);
}

TEST_F(MaterialTest, ProfileSettingsAreWrittenWholeAndSharedByEveryHolder) {
    auto profile = std::make_shared<Engine::PostProcessingProfile>("Player");
    auto& camera = world.CreateGameObject("Camera").AddComponent<Engine::PostProcessingBehaviour>();
    camera.profile = profile;

    // GetSettings hands back a copy of the record. Start from it to change a single field, because
    // SetSettings replaces the record as a whole.
    auto settings = camera.profile->vignette.GetSettings();
    settings.intensity = 1.0f;
    settings.mode = Engine::VignetteModel::Mode::Masked;
    EXPECT_NE(profile->vignette.GetSettings(), settings) << "a copied record changes nothing until written";
    camera.profile->vignette.SetSettings(settings);
    EXPECT_EQ(profile->vignette.GetSettings(), settings);
    EXPECT_EQ(profile->vignette.WriteCount(), 1);
    // Writing the settings does not switch the effect on; enabled is kept apart from the record.
    EXPECT_FALSE(profile->vignette.enabled);

    auto depth = profile->depthOfField.GetSettings();
    // Only the aperture is edited, so the focus distance of 10 that came with the record survives
    // the write.
    depth.aperture = 32.0f;
    profile->depthOfField.SetSettings(depth);
    EXPECT_EQ(camera.profile->depthOfField.GetSettings().aperture, 32.0f);
    EXPECT_EQ(camera.profile->depthOfField.GetSettings().focusDistance, 10.0f);
}

}  // namespace
