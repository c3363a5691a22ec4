#include "dialog_boxes.h"

#include "gui/qt_gbk.h"

namespace qalcor {

QString typedTextKept(const QKeyEvent& event, bool (*accepts)(char32_t)) {
    QString typed = event.text();  // returned as it is where nothing is filtered
    const auto shortcutKeys = Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier;
    if (typed.isEmpty() || (event.modifiers() & shortcutKeys) != Qt::NoModifier) return typed;
    QString kept;
    for (const char32_t c : typed.toUcs4()) {
        if (accepts(c)) kept += QString::fromUcs4(&c, 1);
    }
    return kept;
}

QValidator::State ZeroCharacterFilter::validate(QString& input, int& pos) const {
    if (input.contains(QChar(0))) {
        pos -= static_cast<int>(input.left(pos).count(QChar(0)));
        input.remove(QChar(0));
    }
    return Acceptable;
}

void ValueBox::focusOutEvent(QFocusEvent* event) {
    // Only where the focus moves on: another window or the box's own menu hands it back to a
    // number still being typed, whose "3." or "-" the normalisation would drop ("3." and then
    // "14" stored 314).
    const Qt::FocusReason why = event->reason();
    if (why != Qt::ActiveWindowFocusReason && why != Qt::PopupFocusReason) {
        const Text current = toGbk(text());
        const Text normal = normalisedValueText(current);
        if (normal != current) setText(fromGbk(normal));
    }
    QLineEdit::focusOutEvent(event);
}

}  // namespace qalcor
