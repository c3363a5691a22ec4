#pragma once
// The table of named values. Slots are numbered from 1, never move and are never
// reused; deleting a variable leaves a tombstone named `deletedMarker` in its slot.
#include <functional>
#include <string_view>
#include <vector>

#include "text/gbk_texts.h"
#include "text/text_operations.h"
#include "variables/variable_names.h"

namespace qalcor {

inline constexpr TextView deletedMarker = texts::kDeletedMarker;

struct VariableRecord {
    Text name;  // empty only between the creation of a slot and the end of its add
    double value = 0.0;
    Text shownValue;  // the value as the list shows it: the dialog's text, or ANS's

    bool isLive() const { return compareText(name, deletedMarker) != 0; }
};

// A slot outside 1 ... count: code 4 below 1, code 1 above the count.
struct SlotFailure {
    int code;
    TextView message;  // GBK
};
inline constexpr SlotFailure kSlotBelowOne{4, texts::kSlotBelowOneMessage};
inline constexpr SlotFailure kSlotAboveCount{1, texts::kSlotAboveCountMessage};

// Called when a slot check fails. The program's reporter shows the failure and ends the
// process; a reporter that returns makes the access yield nothing.
using SlotFailureReporter = std::function<void(const SlotFailure&)>;

class VariableStore {
  public:
    explicit VariableStore(SlotFailureReporter reporter = {}) : reporter_(std::move(reporter)) {}

    int count() const { return static_cast<int>(records_.size()); }
    // The record at `slot`, or nullptr after the reporter returned from a failed check.
    VariableRecord* recordAt(int slot);
    const VariableRecord* recordAt(int slot) const;
    // Appends a slot holding an unnamed record of value 0; returns the new slot number.
    int appendSlot();
    // Adds a live variable under the naming rules: not empty, not the deleted-variable
    // marker, no live name equal to it ignoring the case of ASCII letters. The slot, or 0
    // with the problem when the name breaks a rule.
    struct Added {
        int slot = 0;
        NameProblem problem = NameProblem::None;
    };
    Added add(TextView name, double value);
    // The live names in slot order: the rows of the variable list.
    std::vector<Text> liveNames() const;
    // The slot of the row-th live variable (rows count from 0), or 0 when there is none.
    int liveSlot(int row) const;
    // Turns the record into a tombstone; its value stays.
    void tombstone(int slot);

  private:
    const SlotFailure* checkSlot(int slot) const;
    std::vector<VariableRecord> records_;
    SlotFailureReporter reporter_;
};

}  // namespace qalcor
