// Qalcor: the desktop calculator.
#include <QApplication>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>
#include <vector>

#include "gui/message_box.h"
#include "handlers/calculator_session.h"
#include "handlers/runtime_failure.h"
#include "heap_reuse.h"
#include "main_window.h"
#include "qalcor_version.h"
#include "qt_translation.h"
#include "session_bus.h"
#include "startup/display_check.h"
#include "window_icon.h"

int main(int argc, char** argv) {
    using namespace qalcor;
    // Answered before the display check, so that scripts and package checks can ask anywhere.
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--version") == 0) {
            const bool written =
                std::printf("qalcor %s\n", kVersion) > 0 && std::fflush(stdout) == 0;
            if (!written) std::fprintf(stderr, "qalcor: cannot write the version\n");
            return written ? 0 : 1;
        }
    }
    // Without a display the toolkit would abort; say what to do instead.
    const std::vector<std::string_view> arguments(argv + 1, argv + argc);
    if (const auto message = missingDisplayMessage(
            [](const char* name) { return static_cast<const char*>(std::getenv(name)); },
            arguments)) {
        std::fprintf(stderr, "%s\n", message->c_str());
        return 1;
    }
    keepFreedMemoryForReuse();
    preventBusAutolaunch();
    QApplication app(argc, argv);
    installQtChineseTranslation(app);  // where missing, Qt's own texts stay English
    QApplication::setWindowIcon(calculatorIcon());
    MessageBoxSink messages;
    // The store lives until the end of main; a failed slot check ends the process before.
    CalculatorSession session(fatalSlotReporter(messages));
    MainWindow window(session, messages);
    window.show();
    return app.exec();
}
