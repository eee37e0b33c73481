// Tyre marks behind the player's rear wheels on the test track: a zero-length first piece, pieces
// joined end to end, each gone after its lifetime, and none while the wheel is off the ground.
#include <gtest/gtest.h>

#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "episodes/corvane/WheelTracks.h"
#include "tests/episodes/corvane/support/TrackWorld.h"

namespace CorvaneTest {
namespace {

using Corvane::WheelTracks;
using Engine::Vector3;

class TyreMarks : public TrackWorld {
protected:
    TyreMarks() {
        tuning.enemies = 0;
        setUp = [this](Engine::Scene&) { marks = track.player.wheels[2]->GetGameObject().GetComponent<WheelTracks>(); };
    }
    const std::vector<Vector3>& Corners(std::size_t newest) const {
        return marks->PieceObject(newest)->GetComponent<Engine::MeshFilter>()->mesh->vertices;
    }
    // Runs frames until the physics has stepped `steps` more times.
    void PhysicsSteps(int steps) {
        const std::size_t before = marks->LivePieces();
        world.RunUntil([&] { return marks->LivePieces() >= before + static_cast<std::size_t>(steps); }, steps * 2 + 2);
    }
    WheelTracks* marks = nullptr;
};

TEST_F(TyreMarks, TheFirstPieceHasNoLengthAndEachNextOneStartsWhereTheLastEnded) {
    world.GetSceneManager().LoadScene(TestTrack::SceneName);
    PhysicsSteps(1);
    ASSERT_EQ(marks->LivePieces(), 1u);
    const std::vector<Vector3> first = Corners(0);
    EXPECT_EQ(first[0], first[3]);
    EXPECT_EQ(first[1], first[2]);
    EXPECT_NEAR(Engine::Vector::Distance(first[0], first[1]), 2.0f * marks->markWidth, 1e-4f);
    EXPECT_EQ(marks->Skidding(), 1);

    RunSeconds(1.0);  // the stand-in driver pulls away
    const std::vector<Vector3> older = Corners(1), newer = Corners(0);
    EXPECT_EQ(newer[0], older[3]);
    EXPECT_EQ(newer[1], older[2]);
    const auto* piece = marks->PieceObject(0);
    EXPECT_EQ(piece->Name(), "Marks");
    EXPECT_FALSE(piece->GetComponent<Engine::MeshRenderer>()->castShadows);
    EXPECT_FALSE(piece->GetComponent<Engine::MeshRenderer>()->receiveShadows);
}

TEST_F(TyreMarks, PiecesLastTheirLifetimeAndNoneIsLaidWhileTheWheelIsInTheAir) {
    Load();
    RunSeconds(4.0);
    // Two seconds of pieces at 50 steps a second.
    EXPECT_NEAR(static_cast<double>(marks->LivePieces()), 2.0 * 50.0, 2.0);

    track.playerDriver->SetEnabled(false);
    Engine::Transform& car = track.player.root->GetTransform();
    car.SetPosition(car.Position() + Vector3(0, 30, 0));
    PlayerBody().SetVelocity(Vector3(0, 0, 0));
    world.RunFrames(3);
    EXPECT_EQ(marks->Skidding(), 0);
    RunSeconds(2.1);  // still falling
    EXPECT_EQ(marks->LivePieces(), 0u);
    // Down again, the strip starts afresh with a piece of no length.
    ASSERT_TRUE(world.RunUntil([&] { return marks->LivePieces() > 0; }, 300));
    EXPECT_EQ(Corners(0)[0], Corners(0)[3]);
}

}  // namespace
}  // namespace CorvaneTest
