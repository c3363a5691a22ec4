#include "handlers/entry_events.h"

#include "entry/evaluate_entry.h"

namespace qalcor {

void onMainWindowCreated(CalculatorSession& session) {
    session.freshEntry = 0;
    session.ans = 0.0;
    session.ansOfEntry = 0.0;
    session.entryReadsAnswer = false;
    session.ansBeforeEmptied.reset();
}

namespace {

// Evaluates the entry's text, read once, and shows the result.
void evaluateText(CalculatorSession& session, const Text& text, EntryEditor& entry,
                  ResultBox& result) {
    session.freshEntry = 0;
    // A text that referred to ANS, emptied in one edit and brought back by undo (Ctrl+Z
    // after C), reads ANS as it did: after 3, "ANS+40" came back as 83. Undo from the empty
    // entry can only bring back the text it was emptied from. Typed or keyed in afresh, the
    // same text goes on from the last answer.
    if (text.empty()) {
        if (session.entryReadsAnswer) session.ansBeforeEmptied = session.ansOfEntry;
    } else {
        if (session.ansBeforeEmptied && entry.changeWasUndo()) {
            session.ansOfEntry = *session.ansBeforeEmptied;
        }
        session.ansBeforeEmptied.reset();
    }
    const EntryEvaluation evaluation =
        evaluateEntry(text, session.variableStore, session.ansOfEntry);
    result.setText(evaluation.display);
    if (evaluation.succeeded) session.ans = evaluation.ans;
    session.entryReadsAnswer = evaluation.refersToAnswer;
    // Each result is the last answer, but an entry that refers to ANS reads the one from
    // before it did: "ANS+4" and then "ANS+40" after 3 showed 47. A text with a value and
    // no ANS, or the emptied entry of a clear, takes the last answer up for what follows;
    // a half-typed "AN+1" on the way back to "ANS+1" does not.
    if ((evaluation.succeeded && !evaluation.refersToAnswer) || text.empty()) {
        session.ansOfEntry = session.ans;
    }
    // Highlighted, never selected: a selection made after every keystroke would be
    // overwritten by the next one.
    entry.markMalformedLogarithm(evaluation.selection);
}

}  // namespace

void onEntryTextChanged(CalculatorSession& session, EntryEditor& entry, ResultBox& result) {
    evaluateText(session, entry.text(), entry, result);
}

bool onVariablesChanged(CalculatorSession& session, EntryEditor& entry, ResultBox& result) {
    // One conversion of the widget's text, which may be a long paste, serves both.
    const Text text = entry.text();
    if (text.empty()) return false;
    evaluateText(session, text, entry, result);
    return true;
}

void onEntryGotFocus(CalculatorSession& session) {
    session.freshEntry = 0;
}

}  // namespace qalcor
