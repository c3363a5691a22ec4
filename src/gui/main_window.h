#pragma once
// The main window: entry, result, keypad and the variable table, wired to the handlers.
#include <QPointer>
#include <QWidget>
#include <memory>
#include <vector>

#include "caret_rest.h"
#include "click_guard.h"
#include "entry_box.h"
#include "entry_editor_adapter.h"
#include "handlers/calculator_session.h"
#include "handlers/keypad.h"
#include "handlers/variable_editing.h"
#include "handlers/variable_table.h"
#include "handlers/views/message_sink.h"
#include "result_box.h"
#include "variable_dialog.h"
#include "variable_list.h"

class QKeyEvent;
class QMenu;
class QPushButton;

namespace qalcor {

class MainWindow : public QWidget, public VariableDialogHost {
    Q_OBJECT
  public:
    // Messages go to `messages`: message boxes in the program, a recorder in tests.
    MainWindow(CalculatorSession& session, MessageSink& messages);
    ~MainWindow() override;

    void openVariableDialog() override;
    // The open variable dialog, or nullptr.
    VariableDialog* variableDialog() const {
        return dialog_ && dialog_->isVisible() ? dialog_.data() : nullptr;
    }
    QMenu* contextMenu() const { return contextMenu_; }
    // The entry as the handlers see it.
    const EntryEditorAdapter& entryEditor() const { return entry_; }
    CaretRest& caretRest() { return caretRest_; }

    // A keypad key, a variable button or the list with the focus passes typed characters,
    // Backspace, Delete and the editing shortcuts to the entry box, as if the box had the
    // focus: it takes the focus and then the key.
    bool eventFilter(QObject* watched, QEvent* event) override;

  signals:
    // After each run of the entry's text-changed handler.
    void entryEvaluated();

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    void createKeypad();
    void createVariableArea();
    void setReadingTabOrder();
    void onEntryTextChanged();
    void onVariablesChanged();
    int entryBoxLength() const;
    void onListRightClicked(const QPoint& globalPosition);
    bool passesToEntry(const QObject* watched, const QKeyEvent& key) const;

    CalculatorSession& session_;
    EntryBox* entryBox_;
    ResultField* resultBox_;
    VariableList* list_;
    QMenu* contextMenu_ = nullptr;
    std::vector<QPushButton*> keys_;             // the keypad, in reading order
    std::vector<QPushButton*> variableButtons_;  // 添加, 修改, 删除
    EntryEditorAdapter entry_;
    ResultBoxAdapter result_;
    Keypad keypad_;
    VariableTable table_;
    VariableEditor editor_;
    CaretRest caretRest_;
    ClickGuard clickGuard_{*this};
    // The last dialog opened, until its deferred deletion (or the window's end) removes it.
    QPointer<VariableDialog> dialog_;
    // The length of entry up to which the heap holds the memory of an evaluation.
    int heapTouchedFor_ = 0;
};

}  // namespace qalcor
