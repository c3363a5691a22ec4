#include "window_icon.h"

#include <QString>

// The resources live in a static library: naming their initialiser here makes the linker
// keep it. Outside any namespace, as the macro requires.
static void initialiseIconResources() {
    Q_INIT_RESOURCE(qalcor_icons);
}

namespace qalcor {

QIcon calculatorIcon() {
    static const bool registered = (initialiseIconResources(), true);
    (void)registered;
    QIcon icon;
    for (const int size : {16, 32, 48, 64, 128, 256})
        icon.addFile(QStringLiteral(":/icons/qalcor-%1.png").arg(size), QSize(size, size));
    return icon;
}

}  // namespace qalcor
