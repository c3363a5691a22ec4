/*
 * Carries out the list's commands against the session's store by mapping the selected list row to
 * a live slot. Slot 0 means no row is selected, and the guarded commands stop there.
 */
#include "handlers/variable_table.h"

#include "text/number_text.h"
#include "variables/variable_names.h"

namespace qalcor {

int findRow(const VariableStore& store, TextView name) {
    return findName(store.liveNames(), name);
}

bool VariableTable::guardPasses() const {
    return selectedSlot() != 0;
}

void VariableTable::onDeleteClicked() {
    if (!guardPasses()) return;
    const int row = list_.selectedRow();
    // The slot is read while the row is still selected: deleteRow clears the selection, after
    // which selectedSlot would give 0.
    session_.variableStore.tombstone(selectedSlot());
    list_.deleteRow(row);
}

void VariableTable::onUpdateChosen() {
    // The menu opens only on a row, but a command without one must not reach the store's
    // slot check, whose failure ends the program.
    if (!guardPasses()) return;
    const int row = list_.selectedRow();
    VariableRecord* record = session_.variableStore.recordAt(selectedSlot());
    if (record == nullptr) return;
    // The stored value is the answer itself; the list shows only its text from numberToText.
    record->value = session_.ans;
    record->shownValue = numberToText(session_.ans);
    list_.setCellText(row, 1, record->shownValue);
}

int VariableTable::selectedSlot() const {
    return session_.variableStore.liveSlot(list_.selectedRow());
}

void VariableTable::onDoubleClick() {
    if (guardPasses()) insertVariableReference();
}

void VariableTable::insertVariableReference() {
    // As with a keypad insert, the first reference after a clear starts a new entry.
    if (session_.freshEntry == 1) {
        entry_.setText("");
        session_.freshEntry = 0;
    }
    const VariableRecord* record = session_.variableStore.recordAt(selectedSlot());
    if (record != nullptr) entry_.replaceSelection(joinText({"var_", record->name}));
}

}  // namespace qalcor
