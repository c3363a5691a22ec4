#pragma once
// Qt's own texts in Chinese: the buttons of message boxes (确定) and the edit boxes' menus
// (撤消, 复制, 粘贴, …), from Qt's catalogue qtbase_zh_CN.qm (Debian's
// qt6-translations-l10n), whatever the system's locale.
class QCoreApplication;

namespace qalcor {

// Installs the catalogue from Qt's translations folder into `app`, which owns it. Returns
// whether it was found; without it Qt's texts stay English and nothing else changes.
bool installQtChineseTranslation(QCoreApplication& app);

}  // namespace qalcor
