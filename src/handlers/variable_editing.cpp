#include "handlers/variable_editing.h"

#include <vector>

#include "handlers/variable_table.h"
#include "text/gbk_texts.h"
#include "variables/dialog_input.h"
#include "variables/variable_names.h"

namespace qalcor {

void VariableEditor::onAddClicked() {
    session_.dialogMode = kDialogAdds;
    host_.openVariableDialog();
}

void VariableEditor::onModifyClicked() {
    const int row = list_.selectedRow();
    if (session_.variableStore.liveSlot(row) == 0) return;
    session_.dialogMode = kDialogModifies;
    session_.editedItem = row;
    host_.openVariableDialog();
}

void VariableEditor::onDialogCreated(VariableDialogView& dialog) {
    if (session_.dialogMode != kDialogModifies) return;
    session_.editedSlot = session_.variableStore.liveSlot(session_.editedItem);
    const VariableRecord* record = session_.variableStore.recordAt(session_.editedSlot);
    if (record == nullptr) return;
    dialog.setNameText(record->name);
    dialog.setValueText(record->shownValue);
}

bool VariableEditor::nameIsAcceptable(TextView name) {
    // The edited row may keep (or re-case) its own name; an added row has no own row yet.
    const int ownRow = session_.dialogMode == kDialogModifies ? session_.editedItem : -1;
    const NameProblem problem = checkVariableName(name, session_.variableStore.liveNames(), ownRow);
    if (problem == NameProblem::None) return true;
    messages_.showMessage(nameProblemMessage(problem), kIconWarning, texts::kWarningCaption);
    return false;
}

void VariableEditor::onConfirm(VariableDialogView& dialog) {
    const Text name = dialog.nameText();
    if (!nameIsAcceptable(name)) return;
    if (compareText(dialog.valueText(), "") == 0) dialog.setValueText("0");
    const Text value = dialog.valueText();
    if (session_.dialogMode == kDialogModifies) {
        modifyEditedRow(name, value);
    } else {
        appendNewRow(name, value);
    }
    session_.dialogMode = kDialogAdds;
    dialog.closeDialog();
}

void VariableEditor::modifyEditedRow(TextView name, TextView value) {
    // A value text left as the dialog showed it keeps the whole value behind it: 更新 stores
    // the answer with more digits than its 13 shown (1/3), and a new name must not round it.
    const VariableRecord* record = session_.variableStore.recordAt(session_.editedSlot);
    const bool untouched = record != nullptr && compareText(value, record->shownValue) == 0;
    list_.setCellText(session_.editedItem, 0, name);
    list_.setCellText(session_.editedItem, 1, value);
    storeRecord(name, value, untouched);
}

void VariableEditor::appendNewRow(TextView name, TextView value) {
    // The name was checked against the same live names: the add succeeds.
    session_.editedSlot = session_.variableStore.add(name, 0.0).slot;
    list_.appendRow();
    session_.editedItem = list_.rowCount() - 1;
    list_.setCellText(session_.editedItem, 0, name);
    list_.setCellText(session_.editedItem, 1, value);
    storeRecord(name, value, false);
}

void VariableEditor::storeRecord(TextView name, TextView value, bool keepValue) {
    VariableRecord* record = session_.variableStore.recordAt(session_.editedSlot);
    if (record == nullptr) return;
    record->name.assign(name);
    // The dialog's value box never holds a text without a number; treat one as zero.
    if (!keepValue) record->value = storedValueOf(value).value_or(0.0);
    record->shownValue.assign(value);
}

}  // namespace qalcor
