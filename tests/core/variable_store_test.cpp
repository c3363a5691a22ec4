/*
 * Exercises VariableStore's numbering of slots, its tombstones, its checks on slot ranges and its
 * naming rules. Slots are numbered from 1 and appended one at a time. A tombstone keeps the slot
 * and its value but replaces the name with deletedMarker, so later appends still take new numbers.
 * An out-of-range slot gives nullptr from recordAt, or nothing from tombstone, and reports a
 * SlotFailure through the reporter given to the constructor.
 */
#include "variables/variable_store.h"

#include <gtest/gtest.h>

#include <vector>

namespace qalcor {
namespace {

// Keeps the code of each reported SlotFailure in order. The lambda captures this, so the recorder
// must outlive any store that holds its reporter.
struct RecordingReporter {
    std::vector<int> codes;
    SlotFailureReporter reporter() {
        return [this](const SlotFailure& f) { codes.push_back(f.code); };
    }
};

TEST(VariableStore, SlotsGrowByOneAndTombstonesKeepTheirValues) {
    VariableStore store;
    EXPECT_EQ(store.count(), 0);
    // The first slot handed out is 1, as the later checks on recordAt(1) show; slot 0 is never
    // valid.
    const int a = store.appendSlot();
    store.recordAt(a)->name = "a";
    store.recordAt(a)->value = 1.5;
    const int b = store.appendSlot();
    store.recordAt(b)->name = "b";
    store.tombstone(a);
    // Deleted slots still count, so the count stays at 2 after the tombstone and the next append
    // returns 3.
    EXPECT_EQ(store.count(), 2);
    EXPECT_FALSE(store.recordAt(1)->isLive());
    EXPECT_EQ(store.recordAt(1)->name, deletedMarker);
    EXPECT_EQ(store.recordAt(1)->value, 1.5);
    EXPECT_TRUE(store.recordAt(2)->isLive());
    EXPECT_EQ(store.appendSlot(), 3);
    EXPECT_EQ(store.recordAt(3)->value, 0.0);
    EXPECT_EQ(store.recordAt(3)->name, "");
    // A deleted name's memory goes with it, however long the name was.
    store.recordAt(3)->name.assign(32000, 'n');
    store.tombstone(3);
    EXPECT_EQ(store.recordAt(3)->name, deletedMarker);
    // The tombstone replaces the string's storage and does not only assign to it, so a 32,000-byte
    // name leaves less than 64 bytes of capacity behind.
    EXPECT_LT(store.recordAt(3)->name.capacity(), 64u);
}

TEST(VariableStore, SlotCheckReportsBelowOneFirstThenAboveCount) {
    RecordingReporter recorder;
    VariableStore store(recorder.reporter());
    store.appendSlot();
    EXPECT_EQ(store.recordAt(0), nullptr);
    EXPECT_EQ(store.recordAt(-5), nullptr);
    EXPECT_EQ(store.recordAt(2), nullptr);
    EXPECT_NE(store.recordAt(1), nullptr);
    store.tombstone(7);
    // Slots 0 and -5 each report code 4 (below one); slot 2 with a count of 1, and tombstone(7),
    // each report code 1 (above the count).
    EXPECT_EQ(recorder.codes, (std::vector<int>{4, 4, 1, 1}));
    EXPECT_EQ(kSlotBelowOne.message.size(), 29u);
}

// The store checks the naming rules itself, against its live names only: a deleted name is
// free again, its slot is not reused.
TEST(VariableStore, AddFollowsTheNamingRules) {
    VariableStore store;
    // On success add returns the new slot; on a rejected name it returns the problem, and "R"
    // clashes with "r" because names compare without regard to case.
    EXPECT_EQ(store.add("r", 1).slot, 1);
    EXPECT_EQ(store.add("R", 2).problem, NameProblem::Duplicate);
    EXPECT_EQ(store.add("", 2).problem, NameProblem::Empty);
    EXPECT_EQ(store.add(deletedMarker, 2).problem, NameProblem::ReservedMarker);
    EXPECT_EQ(store.add("s", 2).slot, 2);
    store.tombstone(1);
    // The tombstoned "r" no longer blocks "R", but the new record takes slot 3, not the freed slot
    // 1.
    EXPECT_EQ(store.add("R", 3).slot, 3);
    // liveNames lists the names in slot order and skips every tombstone.
    EXPECT_EQ(store.liveNames(), (std::vector<Text>{"s", "R"}));
    EXPECT_EQ(store.recordAt(3)->value, 3);
}

}  // namespace
}  // namespace qalcor
