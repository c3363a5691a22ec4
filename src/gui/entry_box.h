#pragma once
// The entry box: multi-line, wrapping, no scroll bars, and its selection stays visible
// while another control has the focus. Two whole lines fit; a third scrolls.
//
// A pasted text may be one line of megabytes. It is broken anywhere, laid out left to
// right, drawn from the box's glyphs without shaping, and each line's layout is kept
// between paints, so that the box lays it out once per change and not on every paint and
// caret blink.
#include <QPlainTextEdit>

namespace qalcor {

class EntryBox : public QPlainTextEdit {
    Q_OBJECT
  public:
    explicit EntryBox(QWidget* parent = nullptr);

  signals:
    void gotFocus();

  protected:
    void changeEvent(QEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void insertFromMimeData(const QMimeData* source) override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    void fitTwoLines();
    void keepLayouts();
};

}  // namespace qalcor
