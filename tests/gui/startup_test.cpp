// What the program sets up at start: Qt's Chinese catalogue (message box buttons, the edit
// boxes' menus), the window icon, Chinese accessible texts, and the session bus setting.
#include <QMenu>
#include <QMessageBox>
#include <QRegularExpression>
#include <QTimer>
#include <QWindow>
#include <QtTest>

#include "gui/message_box.h"
#include "qt_translation.h"
#include "session_bus.h"
#include "window_harness.h"
#include "window_icon.h"

using namespace qalcor;

namespace {

// Runs `inspect` on the popup or modal window that the next blocking call opens, then
// closes it with a click on `button` (a modal box) or Escape (a menu).
template <typename Inspect>
void whenOpened(Inspect inspect) {
    QTimer::singleShot(0, [inspect] {
        QWidget* open = QApplication::activePopupWidget();
        if (open == nullptr) open = QApplication::activeModalWidget();
        QVERIFY(open != nullptr);
        inspect(open);
    });
}

// A text with its mnemonic "(&X)" and the tab before a shortcut taken off.
QString withoutMnemonic(QString text) {
    text = text.section('\t', 0, 0);
    text.remove(QRegularExpression(QStringLiteral("\\(&.\\)")));
    return text.remove('&');
}

QStringList menuTexts(const QMenu* menu) {
    QStringList texts;
    for (const QAction* action : menu->actions()) {
        if (!action->isSeparator()) texts << withoutMnemonic(action->text());
    }
    return texts;
}

const QStringList kEditMenu = {"撤消", "重做", "剪切", "复制", "粘贴", "删除", "全选"};

}  // namespace

class StartupTest : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase();
    void messageBoxesSayOkInChinese_data();
    void messageBoxesSayOkInChinese();
    void editMenusAreChinese_data();
    void editMenusAreChinese();
    void accessibleTextsAreChinese();
    void windowsCarryTheIcon();
    void sessionBusSetting_data();
    void sessionBusSetting();
};

void StartupTest::initTestCase() {
    // As main() does; the test machine has Debian's qt6-translations-l10n.
    QVERIFY(installQtChineseTranslation(*qApp));
}

void StartupTest::messageBoxesSayOkInChinese_data() {
    QTest::addColumn<int>("flags");
    QTest::addColumn<QString>("text");
    QTest::newRow("warning") << kIconWarning << "名称不能重复";
    QTest::newRow("information") << kIconInformation << "求余数：mod(x,y)";
    QTest::newRow("stop") << kIconStop << "内部错误";
}

// The program's own message box, clicked shut on its one button.
void StartupTest::messageBoxesSayOkInChinese() {
    QFETCH(int, flags);
    QFETCH(QString, text);
    QString buttonText;
    QString shownText;
    whenOpened([&](QWidget* open) {
        auto* box = qobject_cast<QMessageBox*>(open);
        QVERIFY(box != nullptr);
        QCOMPARE(box->buttons().size(), 1);
        buttonText = box->buttons().first()->text();
        shownText = box->text();
        QTest::mouseClick(box->buttons().first(), Qt::LeftButton);
    });
    MessageBoxSink sink;
    sink.showMessage(toGbk(text), flags, toGbk(QStringLiteral("警告")));
    QCOMPARE(buttonText, QStringLiteral("确定"));
    QCOMPARE(shownText, text);
}

void StartupTest::editMenusAreChinese_data() {
    QTest::addColumn<QString>("box");
    QTest::newRow("entry") << "entry";
    QTest::newRow("variable dialog's name box") << "name";
}

// A right click through the window system opens the box's own menu.
void StartupTest::editMenusAreChinese() {
    QFETCH(QString, box);
    WindowHarness h;
    QWidget* target = h.entry()->viewport();
    if (box == "name") {
        h.click(h.button("按钮30"));
        VariableDialog* dialog = h.window.variableDialog();
        QVERIFY(dialog != nullptr);
        QVERIFY(QTest::qWaitForWindowExposed(dialog));
        target = dialog->nameBox();
    }
    QStringList texts;
    whenOpened([&](QWidget* open) {
        auto* menu = qobject_cast<QMenu*>(open);
        QVERIFY(menu != nullptr);
        texts = menuTexts(menu);
        menu->close();
    });
    QTest::mouseClick(target->window()->windowHandle(), Qt::RightButton, {},
                      target->mapTo(target->window(), target->rect().center()));
    QCOMPARE(texts, kEditMenu);
}

// The program's own texts are Chinese: every accessible name that is more than a key's
// caption or the program's name, and every accessible description.
void StartupTest::accessibleTextsAreChinese() {
    WindowHarness h;
    h.click(h.entry());
    typeText(h.entry(), "1+log(2");
    QStringList captions;
    for (const KeyDescription& k : keypadKeys())
        captions << QString::fromUtf8(k.caption.data(), qsizetype(k.caption.size()));
    const QRegularExpression latinWord(QStringLiteral("[A-Za-z]{2,}"));
    int described = 0;
    for (const QWidget* w : h.window.findChildren<QWidget*>()) {
        if (!captions.contains(w->accessibleName()))
            QVERIFY2(!latinWord.match(w->accessibleName()).hasMatch(),
                     qPrintable(w->accessibleName()));
        QVERIFY2(!latinWord.match(w->accessibleDescription()).hasMatch(),
                 qPrintable(w->accessibleDescription()));
        if (!w->accessibleDescription().isEmpty()) ++described;
    }
    QCOMPARE(described, 1);
    QCOMPARE(h.entry()->accessibleDescription(), QStringLiteral("对数格式错误：第 3 字节"));
}

void StartupTest::windowsCarryTheIcon() {
    const QIcon icon = calculatorIcon();
    QVERIFY(!icon.isNull());
    const QList<QSize> sizes = icon.availableSizes();
    for (const int side : {16, 32, 48, 64, 128, 256}) {
        QVERIFY2(sizes.contains(QSize(side, side)), qPrintable(QString::number(side)));
        QCOMPARE(icon.pixmap(QSize(side, side)).size(), QSize(side, side));
    }
    WindowHarness h;
    QCOMPARE(h.window.windowIcon().availableSizes(), sizes);
    h.click(h.button("按钮30"));
    QVERIFY(h.window.variableDialog() != nullptr);
    QCOMPARE(h.window.variableDialog()->windowIcon().availableSizes(), sizes);
}

void StartupTest::sessionBusSetting_data() {
    QTest::addColumn<bool>("busNamed");
    QTest::addColumn<QString>("address");
    QTest::addColumn<bool>("setsAddress");
    QTest::newRow("no session bus") << false << "" << true;
    QTest::newRow("an empty address") << true << "" << true;
    QTest::newRow("a session bus") << true << "unix:path=/run/user/1000/bus" << false;
    QTest::newRow("already disabled") << true << "disabled:" << false;
}

void StartupTest::sessionBusSetting() {
    QFETCH(bool, busNamed);
    QFETCH(QString, address);
    QFETCH(bool, setsAddress);
    const QByteArray value = address.toUtf8();
    const auto setting = qalcor::sessionBusSetting([&](const char* name) -> const char* {
        return busNamed && std::string_view(name) == "DBUS_SESSION_BUS_ADDRESS" ? value.constData()
                                                                                : nullptr;
    });
    QCOMPARE(setting.has_value(), setsAddress);
    if (setting) {
        QCOMPARE(setting->first, std::string("DBUS_SESSION_BUS_ADDRESS"));
        QCOMPARE(setting->second, std::string(kNoSessionBus));
    }
}

QTEST_MAIN(StartupTest)
#include "startup_test.moc"
