#pragma once
// The variable list: two columns, one row per live variable, in slot order; it only shows
// what the store holds. Right clicks and double-clicks are reported after the click has
// selected the row under the pointer (or cleared the selection on the empty area); Enter
// and the menu key (or Shift+F10) are reported for the current row.
//
// A deleted row leaves no row selected and none current: Qt would otherwise move the
// current row, unseen, to a neighbour, so that a second click on 删除 deleted a row the
// user never chose.
#include <QTreeWidget>

#include "handlers/views/variable_views.h"

namespace qalcor {

// The picked row's colour while the list lacks the focus.
inline constexpr unsigned kUnfocusedPickColour = 0xD9D9D9;

class VariableList : public QTreeWidget, public VariableListView {
    Q_OBJECT
  public:
    explicit VariableList(QWidget* parent = nullptr);

    int selectedRow() const override;
    int rowCount() const override;
    void appendRow() override;
    void setCellText(int row, int column, TextView text) override;
    void deleteRow(int row) override;

  signals:
    void rightClicked(const QPoint& globalPosition);
    void doubleClicked();
    void enterPressed();
    // At the middle of the current row, or of the list where there is none.
    void menuKeyPressed(const QPoint& globalPosition);

  protected:
    void contextMenuEvent(QContextMenuEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

  private:
    QTreeWidgetItem* row(int index) const;
    QPoint currentRowCentre() const;
    void pickCurrentRow();
    // The menu key's menu, at the current row, which it picks.
    void openMenuFromKeyboard();
};

}  // namespace qalcor
