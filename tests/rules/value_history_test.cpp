// The ten-entry histories behind rewind.
#include <gtest/gtest.h>

#include <cstdint>

#include "rules/droid_values.hpp"
#include "rules/ninja_values.hpp"

namespace quon {
namespace {

TEST(ValueHistory, AddKeepsTheLastTenAndRewindStepsBack) {
    DroidValuesStorage droid;
    NinjaValuesStorage hero;
    for (std::int32_t turn = 1; turn <= 11; ++turn) {
        DroidValues dv;
        dv.XPos = turn;
        droid.Add(dv, -1);
        NinjaValues nv;
        nv.currentX = turn;
        // The first hero record is given step 0 and the later ones -1, so eleven adds leave the
        // hero's count at 10 while the droid's reaches 11. The count is not capped at the ten
        // records kept.
        hero.Add(nv, turn == 1 ? 0 : -1);
    }
    EXPECT_EQ(droid.steps, 11);
    EXPECT_EQ(hero.steps, 10);
    EXPECT_EQ(droid.valArray[0].XPos, 2);  // the first one has fallen out
    EXPECT_EQ(droid.valArray[9].XPos, 11);
    EXPECT_EQ(hero.valArray[0].currentX, 2);

    // Rewind drops the newest record, turn 11, and returns the one before it, turn 10. The rest
    // move up one slot, so turn 2 goes from slot 0 to slot 1.
    EXPECT_EQ(droid.Rewind().XPos, 10);
    EXPECT_EQ(hero.Rewind().currentX, 10);
    EXPECT_EQ(droid.steps, 10);
    EXPECT_EQ(droid.valArray[0], DroidValues{});  // refilled with a default record
    EXPECT_EQ(droid.valArray[1].XPos, 2);
    EXPECT_EQ(hero.valArray[0].stealSteps, -1);
}

TEST(ValueHistory, RewindPastTheStoredTurnsYieldsDefaults) {
    DroidValuesStorage storage;
    DroidValues moved;
    moved.XPos = 5;
    storage.Add(moved, -1);
    const DroidValues back = storage.Rewind();
    // The only stored record is dropped, so what comes back is an unfilled slot: a default record,
    // active and facing right, not a zeroed one.
    EXPECT_EQ(back, DroidValues{});
    EXPECT_TRUE(back.isActive);
    EXPECT_TRUE(back.lookRight);
}

TEST(ValueHistory, HeroCopiesForgetTheAllCollectedMessage) {
    NinjaValues nv;
    nv.AllResourcesCollected = true;
    nv.QuonMetals = 4;
    NinjaValuesStorage storage;
    storage.Add(nv, 0);
    // The newest record sits in the last slot, 9. Storing it clears this flag but keeps the metal
    // count.
    EXPECT_FALSE(storage.valArray[9].AllResourcesCollected);
    EXPECT_EQ(storage.valArray[9].QuonMetals, 4);
    EXPECT_FALSE(NinjaValues::Duplicate(nv).AllResourcesCollected);
}

}  // namespace
}  // namespace quon
