// The colour check's costs as the user meets them, on the offscreen platform: the window's first
// complete frame after its menu item, and the main window's hue bar dragged at 2,000 steps a
// second with the check open (and, for comparison, closed). These are figures to read.
#include "FakePlatform.h"
#include "frmmainTestAccess.h"

#include "app/Program.h"
#include "ui/main/PageController.h"
#include "ui/main/frmmain.h"
#include "ui/scheme/SchemeTableModel.h"
#include "ui/scheme/SchemeWindow.h"

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QSignalBlocker>
#include <QTableView>
#include <QWindow>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <memory>

namespace {

// A frame is complete once the window has painted nothing for this long.
constexpr qint64 kQuietNs = 50'000'000;
constexpr qint64 kLimitNs = 5'000'000'000;

// When the widgets of a window last painted, on one clock.
class PaintClock : public QObject {
public:
    explicit PaintClock(const QElapsedTimer& clock) : clock_(clock) {
        QCoreApplication::instance()->installEventFilter(this);
    }
    ~PaintClock() override { QCoreApplication::instance()->removeEventFilter(this); }

    void watch(const QWidget* window) { window_ = window; }
    qint64 lastPaint = -1;
    int paints = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && watched->isWidgetType() && window_ &&
            static_cast<QWidget*>(watched)->window() == window_) {
            lastPaint = clock_.nsecsElapsed();
            ++paints;
        }
        return false;
    }

private:
    const QElapsedTimer& clock_;
    const QWidget* window_ = nullptr;
};

// The paint events one widget receives.
class PaintCounter : public QObject {
public:
    explicit PaintCounter(QWidget* widget) : widget_(widget) {
        if (widget_) {
            widget_->installEventFilter(this);
        }
    }
    ~PaintCounter() override {
        if (widget_) {
            widget_->removeEventFilter(this);
        }
    }
    int paints = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        paints += event->type() == QEvent::Paint ? 1 : 0;
        return false;
    }

private:
    QWidget* widget_;
};

ProgramOptions withoutSplash() {
    ProgramOptions options;
    options.programDirectory = "/opt/tintwell";
    options.skipSplash = true;
    return options;
}

void settle(qint64 ns) {
    QElapsedTimer waited;
    waited.start();
    while (waited.nsecsElapsed() < ns) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
}

struct ShownProgram {
    FakePlatform platform;
    std::unique_ptr<Program> program;

    ShownProgram() : program(Program::start(platform, withoutSplash())) {
        QElapsedTimer waited;
        waited.start();
        QWindow* handle = program->main().windowHandle();
        while (!(handle && handle->isExposed()) && waited.elapsed() < 5000) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
            handle = program->main().windowHandle();
        }
        settle(kQuietNs);
    }

    // Chooses the menu item and runs the event loop until the window's picture is complete;
    // the time from the item to the last paint of that frame, in nanoseconds.
    qint64 openScheme() {
        QElapsedTimer clock;
        PaintClock paints(clock);
        clock.start();
        controlsOf(program->main()).MnuScheme->trigger();
        SchemeWindow* scheme = program->scheme();
        paints.watch(scheme);
        while (clock.nsecsElapsed() < kLimitNs) {
            QCoreApplication::processEvents(QEventLoop::AllEvents);
            const bool exposed = scheme->windowHandle() && scheme->windowHandle()->isExposed();
            if (exposed && paints.lastPaint >= 0 &&
                clock.nsecsElapsed() - paints.lastPaint > kQuietNs) {
                return paints.lastPaint;
            }
        }
        return -1;
    }
};

// A fresh program for each: the first run in the process also pays for what Qt loads once
// (the table's and buttons' code and styles), which a user meets on the first opening.
void firstFrame(benchmark::State& state) {
    for (auto _ : state) {
        auto program = std::make_unique<ShownProgram>();
        const qint64 ns = program->openScheme();
        if (ns < 0) {
            state.SkipWithError("the window never painted a complete frame");
            break;
        }
        state.SetIterationTime(double(ns) / 1e9);
        program.reset();
    }
}

constexpr int kStepsPerSecond = 2000;
constexpr qint64 kStepNs = 1'000'000'000 / kStepsPerSecond;
constexpr int kHueMaximum = 360;

int hueAt(int64_t step) {
    const int64_t phase = step % (2 * kHueMaximum);
    return int(phase <= kHueMaximum ? phase : 2 * kHueMaximum - phase);
}

// One second of a thumb drag of the background's hue bar per iteration, a step due every
// 0.5 ms and the event loop running in between, as a drag runs it.
void barDrag(benchmark::State& state, bool schemeOpen) {
    ShownProgram program;
    frmmain& window = program.program->main();
    SchemeWindow* scheme = nullptr;
    if (schemeOpen) {
        program.openScheme();
        scheme = program.program->scheme();
    }
    ScrollBar* bar = controlsOf(window).HSrhsv[0];
    QElapsedTimer clock;
    PaintClock mainPaints(clock);
    mainPaints.watch(&window);
    PaintClock schemePaints(clock);
    schemePaints.watch(scheme);
    PaintCounter strip(controlsOf(window).picmain[1]->client());
    auto* table = scheme ? scheme->findChild<QTableView*>(QStringLiteral("pairTable")) : nullptr;
    PaintCounter tableViewport(table ? table->viewport() : nullptr);
    int64_t step = 0;
    qint64 handling = 0;
    qint64 maxHandling = 0;
    qint64 maxLate = 0;
    int64_t lateSteps = 0;
    int64_t steps = 0;
    for (auto _ : state) {
        bar->setSliderDown(true);
        clock.start();
        for (int i = 0; i < kStepsPerSecond; ++i) {
            const qint64 due = i * kStepNs;
            while (clock.nsecsElapsed() < due) {
                QCoreApplication::processEvents(QEventLoop::AllEvents);
            }
            const qint64 begin = clock.nsecsElapsed();
            maxLate = std::max(maxLate, begin - due);
            lateSteps += begin - due > kStepNs ? 1 : 0;
            bar->setValue(hueAt(++step));
            const qint64 took = clock.nsecsElapsed() - begin;
            handling += took;
            maxHandling = std::max(maxHandling, took);
        }
        bar->setSliderDown(false);
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        steps += kStepsPerSecond;
    }
    settle(kQuietNs);
    state.counters["step_us"] = double(handling) / double(steps) / 1e3;
    state.counters["max_step_us"] = double(maxHandling) / 1e3;
    // How far behind its time a step started: a backlog shows here.
    state.counters["max_late_ms"] = double(maxLate) / 1e6;
    // The steps that started after the next one was due.
    state.counters["late_steps_per_s"] = double(lateSteps) / double(state.iterations());
    state.counters["main_paints_per_s"] = double(mainPaints.paints) / double(state.iterations());
    state.counters["strip_paints_per_s"] = double(strip.paints) / double(state.iterations());
    if (scheme) {
        state.counters["check_paints_per_s"] =
            double(schemePaints.paints) / double(state.iterations());
        // Painted as often as the main window's strip: never a frame behind it.
        state.counters["table_paints_per_s"] =
            double(tableViewport.paints) / double(state.iterations());
        const QString shownGround =
            table->model()->index(0, SchemeTableModel::GroundColumn).data().toString();
        const QString pageGround =
            QLatin1Char('#') +
            QString::fromStdString(window.controller().page().background().code());
        if (shownGround != pageGround) {
            state.SkipWithError("the table does not show the page's last background");
        }
    }
}

} // namespace

int main(int argc, char** argv) {
    // Figures from a desktop would depend on its compositor; the offscreen platform does not.
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    benchmark::RegisterBenchmark("SchemeWindow/first_frame/first_in_process", firstFrame)
        ->Iterations(1)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("SchemeWindow/first_frame/again", firstFrame)
        ->Iterations(10)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BarDrag/2000_steps_per_s/check_open", barDrag, true)
        ->Iterations(3)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BarDrag/2000_steps_per_s/check_closed", barDrag, false)
        ->Iterations(3)
        ->Unit(benchmark::kMillisecond);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
