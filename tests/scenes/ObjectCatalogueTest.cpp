#include <gtest/gtest.h>

#include "editing/ObjectManager.h"
#include "scenes/ObjectCatalogue.h"
#include "tests/support/TestEngine.h"
#include "tests/support/WorldScene.h"

namespace by {
namespace {

using ObjectCatalogueTest = test::EngineTest;

// Saves name placed things by their number: the world scene's catalogue must be the table's,
// in its order, every entry buildable.
TEST_F(ObjectCatalogueTest, TheWorldScenePlacesTheTableInItsOrder) {
    test::LoadWorldScene(*engine);
    ObjectManager* objects = ObjectManager::instance;
    ASSERT_NE(objects, nullptr);
    const auto& items = object_catalogue::kItems;
    ASSERT_EQ(objects->standalone_objects.size(), items.size());
    for (size_t i = 0; i < items.size(); ++i) {
        const ObjectManager::Entry& e = objects->standalone_objects[i];
        SCOPED_TRACE(items[i].name);
        EXPECT_EQ(e.object.name(), items[i].name);
        EXPECT_FALSE(e.object.empty());
        EXPECT_NE(e.img, nullptr);
        bool walks = items[i].kind == object_catalogue::Kind::Character ||
                     items[i].kind == object_catalogue::Kind::Car;
        EXPECT_EQ(e.npc, walks);
    }
    EXPECT_EQ(objects->objects_limit, object_catalogue::kObjectsLimit);
}

}  // namespace
}  // namespace by
