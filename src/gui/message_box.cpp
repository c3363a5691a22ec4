/*
 * Shows a handler's GBK message as a Qt message box. The icon comes from the flags, and an empty
 * caption becomes 信息：. The call blocks in exec until the box is closed.
 */
#include "gui/message_box.h"

#include <QMessageBox>

#include "gui/qt_gbk.h"

namespace qalcor {

namespace {
QMessageBox::Icon iconFor(int flags) {
    // Only the bits under 0xF0 choose the icon. The lower bits are ignored, and any value not
    // listed gives a box without an icon.
    switch (flags & 0xF0) {
        case kIconStop:
            return QMessageBox::Critical;
        case kIconWarning:
            return QMessageBox::Warning;
        case kIconInformation:
            return QMessageBox::Information;
        case 32:
            return QMessageBox::Question;
        default:
            return QMessageBox::NoIcon;
    }
}
}  // namespace

void showMessage(TextView text, int flags, TextView caption) {
    const QString title = caption.empty() ? QStringLiteral("信息：") : fromGbk(caption);
    QMessageBox box(iconFor(flags), title, fromGbk(text), QMessageBox::Ok);
    box.setWindowModality(Qt::ApplicationModal);
    box.exec();
}

}  // namespace qalcor
