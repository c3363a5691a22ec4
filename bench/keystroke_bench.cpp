// The keystroke round trip in the real window under the offscreen platform: a character
// typed into the entry box until the result box shows the new result; and a 1 MB
// single-line paste until its result shows, the keystrokes after it, and the processor
// time the window takes while it sits idle with that text; and the clear key after the paste.
// Run: QT_QPA_PLATFORM=offscreen build/bench/qalcor_keystroke_bench
#include <benchmark/benchmark.h>

#include <sys/resource.h>
#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <ctime>
#include <string>
#include <vector>

#include "entry_box.h"
#include "handlers/calculator_session.h"
#include "handlers/views/message_sink.h"
#include "heap_reuse.h"
#include "main_window.h"
#include "resident_memory.h"

namespace {

class SilentMessages : public qalcor::MessageSink {
  public:
    void showMessage(qalcor::TextView, int, qalcor::TextView) override {}
};

struct Window {
    Window() : window(session, messages) {
        window.show();
        entry = window.findChild<qalcor::EntryBox*>(QStringLiteral("编辑框1"));
        result = window.findChild<QLineEdit*>(QStringLiteral("编辑框2"));
        entry->setFocus();
    }
    SilentMessages messages;
    qalcor::CalculatorSession session;
    qalcor::MainWindow window;
    qalcor::EntryBox* entry = nullptr;
    QLineEdit* result = nullptr;
};

// Types the last character of `text` and deletes it again, both real keystrokes that each
// evaluate the whole entry; the time is per keystroke.
void typeIntoEntry(benchmark::State& state, const char* text) {
    Window w;
    const QString all = QString::fromUtf8(text);
    QTest::keyClicks(w.entry, all.left(all.size() - 1));
    const char last = text[all.size() - 1];
    for (auto _ : state) {
        QTest::keyClick(w.entry, last);
        benchmark::DoNotOptimize(w.result->text());
        QTest::keyClick(w.entry, Qt::Key_Backspace);
        benchmark::DoNotOptimize(w.result->text());
    }
    state.SetItemsProcessed(state.iterations() * 2);
    state.counters["us/keystroke"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * 2,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// One line "1+1+…+1" of `characters` (odd) characters; its result is half of one more.
QString sumOfOnes(int characters) {
    return QStringLiteral("1+").repeated(characters / 2) + QStringLiteral("1");
}
QString sumOfOnesResult(int characters) {
    return QString::number(characters / 2 + 1);
}
constexpr int kMegabyteSum = 1024 * 1024 - 1;  // 1 MB, whose result is 524288

QString megabyteSum() {
    return sumOfOnes(kMegabyteSum);
}

// Lets the window do what it does after a user action: layout, painting, posted events.
void settle(Window& w) {
    QApplication::processEvents();
    w.window.repaint();
    QApplication::processEvents();
}

void pasteInto(Window& w) {
    QTest::keyClick(w.entry, Qt::Key_V, Qt::ControlModifier);
    settle(w);
}

// Ctrl+V of the 1 MB line into the empty entry until the result and the repainted window
// show it.
void longPaste(benchmark::State& state) {
    Window w;
    QGuiApplication::clipboard()->setText(megabyteSum());
    for (auto _ : state) {
        pasteInto(w);
        if (w.result->text() != QStringLiteral("524288")) state.SkipWithError("wrong result");
        state.PauseTiming();
        w.entry->clear();
        settle(w);
        state.ResumeTiming();
    }
}

// A keystroke and a Backspace at the end of the pasted line of `characters`, each until the
// window has repainted: the first keystroke after the paste, the median and the slowest.
void keystrokeAfterLongPaste(benchmark::State& state, int characters) {
    Window w;
    QGuiApplication::clipboard()->setText(sumOfOnes(characters));
    pasteInto(w);
    std::vector<double> times;
    std::vector<long> faults;
    const auto timed = [&](auto&& keystroke) {
        rusage before{}, after{};
        getrusage(RUSAGE_SELF, &before);
        QElapsedTimer clock;
        clock.start();
        keystroke();
        settle(w);
        times.push_back(static_cast<double>(clock.nsecsElapsed()) / 1e6);
        getrusage(RUSAGE_SELF, &after);
        faults.push_back(after.ru_minflt - before.ru_minflt);
    };
    for (auto _ : state) {
        timed([&] { QTest::keyClick(w.entry, '1'); });
        timed([&] { QTest::keyClick(w.entry, Qt::Key_Backspace); });
    }
    if (w.result->text() != sumOfOnesResult(characters)) state.SkipWithError("wrong result");
    state.counters["first_ms"] = times.front();
    state.counters["first_page_faults"] = static_cast<double>(faults.front());
    state.counters["page_faults_after"] = static_cast<double>(faults.back());
    state.counters["slowest_ms"] = *std::max_element(times.begin(), times.end());
    std::sort(times.begin(), times.end());
    state.counters["median_ms"] = times[times.size() / 2];
}

// The clear key after the 1 MB paste, until the emptied entry and the "0" are repainted; the
// cleared text stays on the undo stack.
void clearAfterLongPaste(benchmark::State& state) {
    Window w;
    QPushButton* clear = w.window.findChild<QPushButton*>(QStringLiteral("按钮11"));
    QGuiApplication::clipboard()->setText(megabyteSum());
    for (auto _ : state) {
        state.PauseTiming();
        w.entry->setFocus();
        pasteInto(w);
        state.ResumeTiming();
        QTest::mouseClick(clear, Qt::LeftButton);
        settle(w);
        if (!w.entry->toPlainText().isEmpty() || w.result->text() != QStringLiteral("0"))
            state.SkipWithError("not cleared");
    }
}

double processSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// The window with the focus in the entry, left alone in its event loop for two seconds:
// processor time per second of idling, and resident memory. With the caret blinking, or
// once it rests (the window's delay shortened from ten seconds to half of one).
void idleWindow(benchmark::State& state, bool withLongLine, bool caretResting) {
    Window w;
    if (withLongLine) {
        QGuiApplication::clipboard()->setText(megabyteSum());
        pasteInto(w);
    }
    settle(w);
    if (caretResting) {
        w.window.caretRest().setDelay(std::chrono::milliseconds(500));
        QTest::qWait(700);
        if (!w.window.caretRest().resting()) state.SkipWithError("the caret did not rest");
    }
    double busy = 0.0;
    double idled = 0.0;
    for (auto _ : state) {
        const double before = processSeconds();
        QElapsedTimer clock;
        clock.start();
        QEventLoop loop;
        QTimer::singleShot(2000, &loop, &QEventLoop::quit);
        loop.exec();
        busy += processSeconds() - before;
        idled += static_cast<double>(clock.elapsed()) / 1000.0;
    }
    state.counters["cpu_ms_per_s"] = idled > 0 ? busy * 1000.0 / idled : 0.0;
    state.counters["rss_MiB"] = static_cast<double>(qalcor::residentKiB()) / 1024.0;
}

}  // namespace

BENCHMARK(longPaste)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_CAPTURE(keystrokeAfterLongPaste, one_megabyte, kMegabyteSum)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10);
BENCHMARK(clearAfterLongPaste)->Unit(benchmark::kMillisecond)->Iterations(5);
// Just inside the 4 MiB working-text bound.
BENCHMARK_CAPTURE(keystrokeAfterLongPaste, four_megabytes, 4'190'001)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);
BENCHMARK_CAPTURE(idleWindow, empty, false, false)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->UseRealTime();
BENCHMARK_CAPTURE(idleWindow, after_long_paste, true, false)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->UseRealTime();
BENCHMARK_CAPTURE(idleWindow, empty_caret_resting, false, true)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->UseRealTime();
BENCHMARK_CAPTURE(idleWindow, after_long_paste_caret_resting, true, true)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->UseRealTime();

BENCHMARK_CAPTURE(typeIntoEntry, short_sum, "1+2");
BENCHMARK_CAPTURE(typeIntoEntry, mixed, "(1+2)*3-4/5");
BENCHMARK_CAPTURE(typeIntoEntry, integrand, "x*x+sin(x)");
BENCHMARK_CAPTURE(
    typeIntoEntry, long_expression,
    "(1.5+2.25)*(3.125-4.0625)/(5.5+6.75)+sin(0.5)*cos(0.25)-sqrt(16.5)+abs(-7.75)*9");

int main(int argc, char** argv) {
    qalcor::keepFreedMemoryForReuse();  // as the program does
    qputenv("QT_QPA_PLATFORM",
            qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
