#include "handlers/entry_events.h"

#include "entry/evaluate_entry.h"

namespace qalcor {

void onMainWindowCreated(CalculatorSession& session) {
    session.freshEntry = 0;
    session.ans = 0.0;
    session.ansOfEntry = 0.0;
    session.textOfAnswer.clear();
}

namespace {

// Evaluates the entry's text, read once, and shows the result.
void evaluateText(CalculatorSession& session, const Text& text, EntryEditor& entry,
                  ResultBox& result) {
    session.freshEntry = 0;
    // A text that referred to ANS, emptied in one edit and brought back by undo (Ctrl+Z
    // after C), reads ANS as it did: after 3, "ANS+40" came back as 83. Typed or keyed in
    // afresh, the same text goes on from the last answer.
    if (!text.empty() && !session.textOfAnswer.empty()) {
        if (entry.changeWasUndo() && text == session.textOfAnswer) {
            session.ansOfEntry = session.ansOfTextOfAnswer;
        }
        session.textOfAnswer.clear();
    }
    const EntryEvaluation evaluation =
        evaluateEntry(text, session.variableStore, session.ansOfEntry);
    result.setText(evaluation.display);
    if (evaluation.succeeded) session.ans = evaluation.ans;
    if (evaluation.refersToAnswer) {
        session.textOfAnswer = text;
        session.ansOfTextOfAnswer = session.ansOfEntry;
    }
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
