#include "FakePlatform.h"
#include "frmmainTestAccess.h"

#include "app/Program.h"
#include "ui/controls/FramePacer.h"
#include "ui/main/frmmain.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QSignalBlocker>
#include <QWindow>
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>

namespace {

// Counts the paint events a widget really receives.
class PaintCounter : public QObject {
public:
    // The widget is borrowed and must outlive the counter, because the destructor calls it again
    // to take the filter off.
    explicit PaintCounter(QWidget* widget) : widget_(widget) { widget_->installEventFilter(this); }
    ~PaintCounter() override { widget_->removeEventFilter(this); }
    int paints = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            ++paints;
        }
        // False passes the event on, so the widget still paints and the timing includes that work.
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

// The main window brought up by start-up without the splash, shown, as the user has it.
struct ShownWindow {
    FakePlatform platform;
    std::unique_ptr<Program> program;
    frmmain& window;
    int repaints = 0;
    int32_t lastRepaint = -1;

    ShownWindow() : program(Program::start(platform, withoutSplash())), window(program->main()) {
        QObject::connect(&window, &frmmain::backgroundRepainted, &window, [this](int32_t colour) {
            ++repaints;
            lastRepaint = colour;
        });
        QElapsedTimer waited;
        waited.start();
        while (!(window.windowHandle() && window.windowHandle()->isExposed()) &&
               waited.elapsed() < 5000) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        }
        QCoreApplication::processEvents();
    }
};

// Benchmark functions receive only their state and registered arguments, so the shared window
// reaches them through this pointer.
ShownWindow* shown = nullptr;

enum class Paint { Frame, Deferred };

// A new background per iteration: with Frame, the frame that shows it is drawn before the next
// (the rows of the strip that show, painted and flushed); with Deferred, only what a step does
// before its frame (the page, the codes, the bars, the tooltips).
void repaintBackground(benchmark::State& state, Paint paint) {
    frmmain& window = shown->window;
    FramePacer& pacer = frmmainTestAccess(window).pacer();
    QWidget* surface = controlsOf(window).picmain[1]->client();
    QCoreApplication::processEvents();
    PaintCounter counter(surface);
    // Two hues of the background, each a whole new colour through the page.
    const int hues[] = {30, 210};
    int next = 0;
    for (auto _ : state) {
        window.controller().moveBar(0, hues[next]);
        next ^= 1;
        if (paint == Paint::Frame) {
            pacer.drawNow();
        }
    }
    state.counters["paints_per_repaint"] = double(counter.paints) / double(state.iterations());
    if (paint == Paint::Frame && counter.paints < state.iterations()) {
        state.SkipWithError("the strip surface was not painted at every frame");
    }
    pacer.drawNow();
    QCoreApplication::processEvents();
}

constexpr int kDragSteps = 1000;
constexpr int kHueMaximum = 360;

// 0, 1, ... 360, 359, ... 0, 1, ...: every step a different value.
int hueAt(int64_t step) {
    const int64_t phase = step % (2 * kHueMaximum);
    return int(phase <= kHueMaximum ? phase : 2 * kHueMaximum - phase);
}

// A thumb drag of the background hue bar, 1,000 scroll steps per iteration, the event loop run
// after every step or only after the release; the window draws at the display's rate.
void barDrag(benchmark::State& state, bool loopEachStep) {
    frmmain& window = shown->window;
    ScrollBar* bar = controlsOf(window).HSrhsv[0];
    {
        const QSignalBlocker quiet(bar);
        bar->setValue(hueAt(0));
    }
    QCoreApplication::processEvents();
    PaintCounter counter(controlsOf(window).picmain[1]->client());
    const int repaintsBefore = shown->repaints;
    int64_t step = 0;
    for (auto _ : state) {
        bar->setSliderDown(true);
        for (int i = 0; i < kDragSteps; ++i) {
            bar->setValue(hueAt(++step));
            if (loopEachStep) {
                QCoreApplication::processEvents();
            }
        }
        bar->setSliderDown(false);
        if (!loopEachStep) {
            QCoreApplication::processEvents();
        }
    }
    // The frame after the last step shows its colour.
    frmmainTestAccess(window).pacer().drawNow();
    const int64_t steps = state.iterations() * kDragSteps;
    const int repaints = shown->repaints - repaintsBefore;
    state.counters["steps"] = benchmark::Counter(double(steps), benchmark::Counter::kIsRate);
    state.counters["repaints_per_step"] = double(repaints) / double(steps);
    state.counters["paints_per_step"] = double(counter.paints) / double(steps);
    if (repaints < 1 || repaints > steps ||
        shown->lastRepaint != window.controller().page().background().value()) {
        state.SkipWithError("the last frame did not show the last step's background");
    }
    if (frmmainTestAccess(window).ChangeSkip() != 0) {
        state.SkipWithError("the release left the change flag armed");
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
    auto window = std::make_unique<ShownWindow>();
    shown = window.get();

    benchmark::RegisterBenchmark("RepaintBackground/with_its_frame", repaintBackground,
                                 Paint::Frame)
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("RepaintBackground/before_its_frame", repaintBackground,
                                 Paint::Deferred)
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("BarDrag/event_loop_each_step", barDrag, true)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BarDrag/event_loop_at_release", barDrag, false)
        ->Unit(benchmark::kMillisecond);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    shown = nullptr;
    window.reset();
    return 0;
}
