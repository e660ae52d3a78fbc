#include "scenes/GameStructures.h"

#include <sstream>
#include <string>
#include <vector>

#include "editing/BuilderCube.h"
#include "persistence/CubesBuilder.h"
#include "persistence/Structures.h"
#include "platform/app/Assets.h"
#include "platform/app/Debug.h"
#include "platform/core/GameObject.h"

namespace by {

namespace {

// The castle's gate stands 18 cells ahead of the start point (the player faces +z), its
// middle on the player's line of sight; its back wall stays inside the flat centre, which
// ends 50 cells out.
constexpr int kCastleXOff = -14;
constexpr int kCastleZOff = 20;

struct Cube {
    std::string name;
    Vector3 at;
};

}  // namespace

Template MakeBuilderTemplate(std::string_view text) {
    std::vector<Cube> cubes;
    std::istringstream in{std::string(text)};
    std::string line;
    for (int n = 1; std::getline(in, line); ++n) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream fields(line);
        Cube c;
        if (fields >> c.name >> c.at.x >> c.at.y >> c.at.z)
            cubes.push_back(c);
        else
            Debug::Log("builder template line " + std::to_string(n) + " is not name x y z");
    }
    return Template("cubes_builder", [cubes](GameObject& root) {
        for (const Cube& c : cubes) {
            GameObject* cube = GameObject::Create(c.name, &root.transform());
            cube->transform().SetLocalPosition(c.at);
            cube->AddComponent<BuilderCube>();
        }
    });
}

void BuildStructures(GameObject& world) {
    Structures* structures = world.AddComponent<Structures>();
    structures->qef_u_data_file = "structures/castle.txt";
    structures->x_off = kCastleXOff;
    structures->z_off = kCastleZOff;
    Template plot = MakeBuilderTemplate(Assets::ReadText("structures/builder.txt").value_or(""));
    structures->cubesBuilderPfb = plot;
    world.AddComponent<CubesBuilder>()->cubesBuilderPfb = plot;
}

}  // namespace by
