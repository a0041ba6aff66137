/*
 * Times masked and raster-op blits of one strip image against a plain memcpy of the same pixels,
 * then prints how the figures relate. The source surfaces are built once and shared read-only by
 * the benchmarks, while each benchmark call owns its destination. The reporter gathers one time
 * per benchmark name as results come in and divides them after the last run, so the names used at
 * registration and in the ratio table must agree.
 */
#include "colour/StripImage.h"
#include "platform/Raster.h"
#include "ui/common/MaskedBlit.h"

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstring>
#include <map>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace {

// Makes the destination rows wider than the source rows (23 + 5 = 28 pixels), so a blit has to
// step the two surfaces by different strides and cannot run as one contiguous copy.
constexpr int kStripLeft = 5;
// Must differ from kOpaque: the check in maskedBlit tells drawn from undrawn pixels by these two
// values.
constexpr uint32_t kBackground = 0xFF336699u;

Surface surfaceOf(const IndexedImage& image) {
    return Surface{image.width, image.height, toArgb32(image)};
}

struct Strip {
    Surface image = surfaceOf(makeStripImage());
    Surface mask = surfaceOf(makeStripMask());
    // Counts the image's pixels but not the mask's, so the throughput of every benchmark here
    // rests on the same byte count.
    int64_t bytes() const { return int64_t(image.bits.size() * sizeof(uint32_t)); }
};

// Built at the first call, which the benchmarks make before their timed loop, so converting the
// indexed images to 32 bits is never measured.
const Strip& strip() {
    static const Strip loaded;
    return loaded;
}

// The strip surface: five background columns left of the 23-column strip.
Surface stripSurface() {
    return makeSurface(strip().image.width + kStripLeft, strip().image.height, kBackground);
}

void maskedBlit(benchmark::State& state) {
    const Strip& source = strip();
    Surface dest = stripSurface();
    for (auto _ : state) {
        MaskedBlit(dest, kStripLeft, 0, source.image.width, source.mask, 0, source.mask.height,
                   source.image, source.image.height);
        // Lets the pointer escape and, with the clobber below, makes the compiler treat the
        // written pixels as read; otherwise it could drop the stores being timed.
        benchmark::DoNotOptimize(dest.bits.data());
        benchmark::ClobberMemory();
    }
    // Row 0 is surround, row 2 the black swatch 0: a wrong blit would be timed for nothing.
    if (dest.at(kStripLeft, 0) != kBackground || dest.at(kStripLeft, 2) != kOpaque) {
        // Marks the run as failed, so ReportRuns skips it and no ratio is made from its time.
        state.SkipWithError("the masked blit did not draw the strip over the background");
    }
    state.SetBytesProcessed(state.iterations() * source.bytes());
}

void bitBlt(benchmark::State& state, RasterOp op) {
    const Strip& source = strip();
    // Not reset between iterations: an op that reads its destination works on what the previous
    // pass left there.
    Surface dest = stripSurface();
    for (auto _ : state) {
        BitBlt(dest, kStripLeft, 0, source.image.width, source.image.height, source.image, 0, 0,
               op);
        benchmark::DoNotOptimize(dest.bits.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * source.bytes());
}

// The floor for the ratios: one contiguous copy with no row stepping, clipping or per-pixel work.
void plainCopy(benchmark::State& state) {
    const Strip& source = strip();
    std::vector<uint32_t> dest(source.image.bits.size());
    for (auto _ : state) {
        std::memcpy(dest.data(), source.image.bits.data(), std::size_t(source.bytes()));
        benchmark::DoNotOptimize(dest.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * source.bytes());
}

const char* const kMaskedBlit = "MaskedBlit";
const char* const kSrcCopy = "BitBlt/SRCCOPY";
const char* const kMemcpy = "memcpy";

// The console output, followed by how many times the floor each figure is.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    // A reporter of our own is not told of --benchmark_color; colour only on a terminal.
    RatioReporter() : ConsoleReporter(isatty(STDOUT_FILENO) ? OO_ColorTabular : OO_Tabular) {}

    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.error_occurred) {
                continue;
            }
            // The name without any repetition or aggregate suffix, so single runs and their median
            // land under the same key.
            const std::string& name = run.run_name.function_name;
            // With repetitions the median stands for the benchmark; without, its one run.
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median") {
                timeOf_[name] = run.GetAdjustedRealTime();
                fromMedian_[name] = true;
            } else if (run.run_type == Run::RT_Iteration && !fromMedian_[name]) {
                timeOf_[name] = run.GetAdjustedRealTime();
            }
        }
    }

    void Finalize() override {
        std::ostream& out = GetOutputStream();
        out << "\nratios of real time per iteration:\n";
        const std::pair<const char*, const char*> ratios[] = {
            {kMaskedBlit, kMemcpy},       {kMaskedBlit, kSrcCopy},       {kSrcCopy, kMemcpy},
            {"BitBlt/SRCERASE", kMemcpy}, {"BitBlt/SRCINVERT", kMemcpy},
        };
        for (const auto& [numerator, denominator] : ratios) {
            if (timeOf_.contains(numerator) && timeOf_.contains(denominator) &&
                timeOf_[denominator] > 0) {
                // Both times are in microseconds, the unit set at registration, so it cancels out:
                // 6 over 1.5 prints 4. A benchmark left out by a filter has no entry, and its
                // pairs are skipped.
                out << "  " << numerator << " / " << denominator << " = "
                    << timeOf_[numerator] / timeOf_[denominator] << "\n";
            }
        }
        ConsoleReporter::Finalize();
    }

private:
    std::map<std::string, double> timeOf_;
    // Set once a median is stored, so that a later single run cannot overwrite it; a name not seen
    // yet reads as false.
    std::map<std::string, bool> fromMedian_;
};

} // namespace

int main(int argc, char** argv) {
    benchmark::RegisterBenchmark(kMaskedBlit, maskedBlit)->Unit(benchmark::kMicrosecond);
    // The two literal names are repeated in Finalize; a spelling that differs there would silently
    // lose its ratio line.
    for (const auto& [name, op] : {std::pair{"BitBlt/SRCERASE", RasterOp::SRCERASE},
                                   std::pair{"BitBlt/SRCINVERT", RasterOp::SRCINVERT},
                                   std::pair{kSrcCopy, RasterOp::SRCCOPY}}) {
        benchmark::RegisterBenchmark(name, bitBlt, op)->Unit(benchmark::kMicrosecond);
    }
    benchmark::RegisterBenchmark(kMemcpy, plainCopy)->Unit(benchmark::kMicrosecond);

    benchmark::Initialize(&argc, argv);
    // Initialize has already removed the flags it knows from argv, so whatever is left is a
    // mistake and ends the program before anything is timed.
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
