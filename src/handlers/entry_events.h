#pragma once
// The main window's own handlers: window created, entry text changed, entry got focus.
#include "handlers/calculator_session.h"
#include "handlers/views/entry_editor.h"

namespace qalcor {

void onMainWindowCreated(CalculatorSession& session);
// Evaluates the entry afresh and shows the result; marks a malformed "log(" (or
// removes the mark).
void onEntryTextChanged(CalculatorSession& session, EntryEditor& entry, ResultBox& result);
void onEntryGotFocus(CalculatorSession& session);
// After a variable was added, modified, deleted or updated: an entry that may refer to it
// is evaluated again, so that its result is the one its text has now. An empty entry keeps
// what the clear key or the start left in the result box. Returns whether it evaluated.
bool onVariablesChanged(CalculatorSession& session, EntryEditor& entry, ResultBox& result);

}  // namespace qalcor
