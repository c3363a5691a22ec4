#pragma once
// The variable list's commands: 删除, the popup menu's 更新 and 插入, the double-click.
#include <vector>

#include "handlers/calculator_session.h"
#include "handlers/views/entry_editor.h"
#include "handlers/views/variable_views.h"

namespace qalcor {

// First row whose name equals `name` ignoring letter case, or -1.
int findRow(const VariableStore& store, TextView name);

class VariableTable {
  public:
    VariableTable(CalculatorSession& session, VariableListView& list, EntryEditor& entry)
        : session_(session), list_(list), entry_(entry) {}

    // Passes exactly when a row is selected (no row has an empty name).
    bool guardPasses() const;

    void onDeleteClicked();
    // Whether the popup menu opens.
    bool onRightClick() const { return guardPasses(); }
    void onUpdateChosen();
    void onInsertChosen() {
        if (guardPasses()) insertVariableReference();
    }
    void onDoubleClick();
    // Puts "var_" + the selected name in place of the entry's selection.
    void insertVariableReference();

  private:
    int selectedSlot() const;  // 0 when no row is selected

    CalculatorSession& session_;
    VariableListView& list_;
    EntryEditor& entry_;
};

}  // namespace qalcor
