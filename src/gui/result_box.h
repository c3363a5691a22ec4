#pragma once
// The result box: read-only, right-aligned, borderless. It is copied whole: a double-click
// selects all of it (not the digits between '.', '-' and '+'), Ctrl+C copies all of it
// whatever is selected, and its context menu offers 复制 for the whole result.
#include <QLineEdit>

#include "handlers/views/entry_editor.h"

class QMenu;

namespace qalcor {

class ResultField : public QLineEdit {
    Q_OBJECT
  public:
    explicit ResultField(QWidget* parent = nullptr);

    // Puts the whole result on the clipboard.
    void copyAll() const;
    // The context menu, created once; open while shown.
    QMenu* contextMenu() const { return menu_; }

  protected:
    bool event(QEvent* event) override;
    void changeEvent(QEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

  private:
    QMenu* menu_;
};

ResultField* createResultBox(QWidget* parent);

class ResultBoxAdapter : public ResultBox {
  public:
    explicit ResultBoxAdapter(QLineEdit& box) : box_(box) {}
    void setText(TextView text) override;

  private:
    QLineEdit& box_;
};

}  // namespace qalcor
