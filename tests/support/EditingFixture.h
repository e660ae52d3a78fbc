#pragma once
#include <string>

#include "editing/AddDelCubes.h"
#include "editing/MyBuilder.h"
#include "tests/support/PlayerWorldFixture.h"

namespace by {
class Chunk;
}

namespace by::test {

// The running world scene, flat at kGround, every chunk of the patch around the player made,
// the player standing at (12.5, kSurface, 12.5). The view is turned with AimAt.
class EditingTest : public PlayerWorldTest {
  protected:
    void SetUp() override;

    // Turns the view so the crosshair lies on this world point (applied by the next frame).
    void AimAt(Vector3 point);
    // Aims at the middle of one face of a cell: (0, 1, 0) is the top face.
    void AimAtFace(Vector3Int cell, Vector3Int normal);
    // The block id and rotation in a world cell of a loaded chunk (255 when not loaded).
    uint8_t BlockAt(int x, int y, int z) const;
    uint8_t RotAt(int x, int y, int z) const;
    Chunk* ChunkAt(int x, int z) const;
    uint8_t Id(const std::string& name) const;
    void Press(KeyCode k);

    AddDelCubes* editor = nullptr;
    MyBuilder* builder = nullptr;
};

}  // namespace by::test
