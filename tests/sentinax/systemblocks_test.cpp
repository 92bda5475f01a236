#include "sentinax/model/systemblocks.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "sentinax/model/system.h"
#include "sentinax/record_edit.h"

// Systems made together share their blocks' storage, yet each is its own: a
// system still held keeps working after every other one of its block and of
// the blocks made after it has been let go, and nothing lies where another
// system is.
TEST(SystemBlocksTest, EachSystemLivesAsLongAsItIsHeld) {
    const size_t count = 2 * CSystemBlocks::kMostPerBlock + 3;
    std::vector<SystemPtr> systems;
    {
        CSystemBlocks blocks;
        for (size_t i = 0; i < count; ++i) {
            systems.push_back(blocks.Make());
            EditRecord(*systems.back(), [&](CSystemRecord& record) { record.name = "Customer " + std::to_string(i); });
        }
    }
    for (size_t i = 0; i < count; ++i) ASSERT_EQ(systems[i]->Snapshot().name, "Customer " + std::to_string(i)) << i;
    const SystemPtr first = systems.front();
    const SystemPtr last = systems.back();
    systems.clear();
    EditRecord(*first, [](CSystemRecord& record) { record.name = std::string(100, 'a'); });
    EditRecord(*last, [](CSystemRecord& record) { record.name = std::string(100, 'b'); });
    EXPECT_EQ(first->Snapshot().name, std::string(100, 'a'));
    EXPECT_EQ(last->Snapshot().name, std::string(100, 'b'));
    EXPECT_EQ(last->Snapshot().statusText, CSystemRecord().statusText);
}
