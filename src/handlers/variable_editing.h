#pragma once
// Adding and modifying a variable through the dialog: opening it, filling it in modify
// mode, and the confirm procedure with its three warnings.
#include "handlers/calculator_session.h"
#include "handlers/views/message_sink.h"
#include "handlers/views/variable_views.h"

namespace qalcor {

class VariableEditor {
  public:
    VariableEditor(CalculatorSession& session, VariableListView& list, VariableDialogHost& host,
                   MessageSink& messages)
        : session_(session), list_(list), host_(host), messages_(messages) {}

    void onAddClicked();
    void onModifyClicked();
    void onDialogCreated(VariableDialogView& dialog);
    void onConfirm(VariableDialogView& dialog);

  private:
    bool nameIsAcceptable(TextView name);
    void modifyEditedRow(TextView name, TextView value);
    void appendNewRow(TextView name, TextView value);
    // The record's name and shown value, and the value the text stands for unless `keepValue`.
    void storeRecord(TextView name, TextView value, bool keepValue);

    CalculatorSession& session_;
    VariableListView& list_;
    VariableDialogHost& host_;
    MessageSink& messages_;
};

}  // namespace qalcor
