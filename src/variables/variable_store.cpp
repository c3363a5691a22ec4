/*
 * Keeps variable records in a vector whose index plus 1 is the slot number. Records are only
 * appended, and deleting one renames it to the marker, so slot numbers stay valid. Every slot
 * access goes through checkSlot, which hands a failure to the optional reporter and then yields
 * nullptr. liveSlot maps a row of the live list back to its slot.
 */
#include "variables/variable_store.h"

#include <utility>

namespace qalcor {

const SlotFailure* VariableStore::checkSlot(int slot) const {
    // Widening to long long keeps slot - 1 from overflowing for the lowest int.
    if (static_cast<long long>(slot) - 1 < 0) return &kSlotBelowOne;
    if (static_cast<long long>(slot) - 1 >= count()) return &kSlotAboveCount;
    return nullptr;
}

const VariableRecord* VariableStore::recordAt(int slot) const {
    if (const SlotFailure* failure = checkSlot(slot)) {
        if (reporter_) reporter_(*failure);
        return nullptr;
    }
    return &records_[static_cast<std::size_t>(slot - 1)];
}

VariableRecord* VariableStore::recordAt(int slot) {
    // The non-const overload reuses the const check; the cast only removes the const that the
    // shared overload added.
    return const_cast<VariableRecord*>(std::as_const(*this).recordAt(slot));
}

int VariableStore::appendSlot() {
    records_.emplace_back();
    return count();
}

VariableStore::Added VariableStore::add(TextView name, double value) {
    // The name is checked against live names only, so a tombstoned name can be added again. The -1
    // means there is no own row to exclude.
    const NameProblem problem = checkVariableName(name, liveNames(), -1);
    // Slot 0 never holds a record, so it marks the refusal.
    if (problem != NameProblem::None) return {0, problem};
    records_.push_back({Text(name), value, {}});
    return {count(), NameProblem::None};
}

std::vector<Text> VariableStore::liveNames() const {
    std::vector<Text> names;
    for (const VariableRecord& record : records_) {
        if (record.isLive()) names.push_back(record.name);
    }
    return names;
}

int VariableStore::liveSlot(int row) const {
    if (row < 0) return 0;
    for (std::size_t i = 0; i < records_.size(); ++i) {
        // row is counted down at each live record only, and the post-decrement matches when it was
        // 0 before that record. Row 1 over live, dead, live returns slot 3.
        if (records_[i].isLive() && row-- == 0) return static_cast<int>(i) + 1;
    }
    return 0;
}

void VariableStore::tombstone(int slot) {
    // The marker takes the name's place and its memory goes: an assignment kept the old
    // buffer, so that adding and deleting long names grew the store without bound.
    if (VariableRecord* record = recordAt(slot)) Text(deletedMarker).swap(record->name);
}

}  // namespace qalcor
