#include <gtest/gtest.h>

#include <cmath>

#include "editing/AddDelCubes.h"
#include "editing/ObjectManager.h"
#include "platform/core/GameObject.h"
#include "platform/math/Random.h"
#include "platform/render/Camera.h"
#include "player/FPController.h"
#include "player/Wander.h"
#include "tests/support/PlayerScreenFixture.h"
#include "world/GameCore.h"

namespace by {
namespace {

constexpr int kGround = 16;

class ObjectsScreenTest : public test::PlayerScreenTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        Open(1280, 720);
        StartFlat(kGround);
        Random::InitState(7);  // the walkers' first headings, so the picture is the same each run
        manager = ObjectManager::instance;
        ASSERT_NE(manager, nullptr);
    }
    int Number(const char* name) {
        for (size_t i = 0; i < manager->standalone_objects.size(); ++i)
            if (manager->standalone_objects[i].object.name() == name)
                return static_cast<int>(i) + 1;
        ADD_FAILURE() << "no " << name << " in the catalogue";
        return 0;
    }
    GameObject* Place(const char* name, Vector3 at) {
        GameObject* go = manager->Spawn(Number(name), at, Quaternion::identity(), true);
        if (go)
            if (auto* w = go->GetComponent<Wander>()) w->speed = 0;  // hold still for the picture
        return go;
    }
    // Far from any colour of the world: how many pixels of the picture show it.
    static int Count(const Texture& f, Rect r, bool (*match)(Color)) {
        int n = 0;
        for (int y = static_cast<int>(r.yMin()); y < r.yMax(); ++y)
            for (int x = static_cast<int>(r.xMin()); x < r.xMax(); ++x)
                if (x >= 0 && y >= 0 && x < f.width() && y < f.height() && match(f.GetPixel(x, y)))
                    ++n;
        return n;
    }
    ObjectManager* manager = nullptr;
};

TEST_F(ObjectsScreenTest, CharactersCarsAndFurnitureStandInTheWorld) {
    Vector3 p = core->player->transform().position();
    Vector3 feet{std::floor(p.x), static_cast<float>(kGround + 1), std::floor(p.z)};
    GameObject* farmer = Place("farmer", feet + Vector3(-1, 0, 5));
    GameObject* car = Place("car_red", feet + Vector3(3, 0, 7));
    Place("chair", feet + Vector3(-3.5f, 0, 4.5f));
    Place("table", feet + Vector3(-4.5f, 0, 6.5f));
    Place("ball", feet + Vector3(0.5f, 0, 3.5f));
    ASSERT_NE(farmer, nullptr);
    ASSERT_NE(car, nullptr);
    Step(30, 0.02f);  // placed a little above the ground, they land
    Texture f = Frame();
    Shot("objects");

    // Each stands where it was put, on the ground (nothing fell through or floats).
    EXPECT_NEAR(farmer->transform().position().y, kGround + 1, 0.05f);
    EXPECT_NEAR(car->transform().position().y, kGround + 1, 0.05f);
    // Drawn: around each one's middle on the screen, pixels unlike grass and sky.
    Camera* cam = Camera::main();
    auto notGrassOrSky = [](Color c) {
        bool grass = c.g > c.r * 1.15f && c.g > c.b * 1.3f;
        bool sky = c.b > c.r * 1.2f && c.b > 0.6f;
        return !grass && !sky;
    };
    for (GameObject* go : {farmer, car}) {
        Vector3 s = cam->WorldToScreenPoint(go->transform().position() + Vector3(0, 0.8f, 0));
        int n = Count(f, Rect(s.x - 20, s.y - 20, 40, 40), notGrassOrSky);
        EXPECT_GT(n, 250) << go->name();  // a fifth of the square at least
    }
}

}  // namespace
}  // namespace by
