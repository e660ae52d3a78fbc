#pragma once
#include <array>
#include <cstddef>

// The placeable things of the world scene, in catalogue order. An object's number is its place
// here counted from 1, and saves store that number: append, never reorder or remove.
namespace by::object_catalogue {

enum class Kind {
    Furniture,  // stands where placed, turned to face the player
    Ball,       // rolls when pushed
    Character,  // walks about and talks
    Car,        // wanders slowly and can be ridden
};

struct Item {
    const char* name;  // the model in assets/models/objects/ and the icon in assets/ui/objects/
    Kind kind;
};

constexpr std::array<Item, 14> kItems = {{
    {"chair", Kind::Furniture},
    {"table", Kind::Furniture},
    {"sofa", Kind::Furniture},
    {"lamp", Kind::Furniture},
    {"crate", Kind::Furniture},
    {"barrel", Kind::Furniture},
    {"potted_tree", Kind::Furniture},
    {"ball", Kind::Ball},
    {"farmer", Kind::Character},
    {"builder", Kind::Character},
    {"explorer", Kind::Character},
    {"kid", Kind::Character},
    {"car_red", Kind::Car},
    {"car_blue", Kind::Car},
}};

// How many objects may stand in one world at a time.
constexpr int kObjectsLimit = 60;

}  // namespace by::object_catalogue
