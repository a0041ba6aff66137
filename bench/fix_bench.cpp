// The nearest colour that meets a target: one proposal per iteration, for the kinds of rows the
// colour check meets, from the easy grey to a saturated colour whose path runs along the gamut's
// edge and a link that no colour mends. Beside them, what the colour check works out for every
// row at each change of the page: the verdicts, and the warnings for every simulated vision.
#include "colour/ContrastFix.h"
#include "colour/VisionCheck.h"

#include <benchmark/benchmark.h>

#include <random>
#include <vector>

namespace {

Colour colour(const char* code) {
    return *Colour::fromCode(code);
}

const SchemeColours kStartPage{kWhite,
                               {kBlack, colour("0000FF"), colour("C00000"), colour("00C000")}};

void proposal(benchmark::State& state, SchemePair pair, CheckTarget target, SchemeColours colours,
              bool webSafe) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(proposeFix(pair, target, colours, webSafe));
    }
}

// A spread of starts, backgrounds and targets, the same each run.
void randomProposals(benchmark::State& state, bool webSafe) {
    std::mt19937 random(7);
    std::uniform_int_distribution<int> channel(0, 255);
    std::uniform_int_distribution<int> target(0, 4);
    auto any = [&] {
        return Colour{uint8_t(channel(random)), uint8_t(channel(random)), uint8_t(channel(random))};
    };
    struct Case {
        SchemePair pair;
        CheckTarget target;
        SchemeColours colours;
    };
    std::vector<Case> cases;
    for (int i = 0; i < 512; ++i) {
        cases.push_back({kSchemePairs[size_t(i % 6)], CheckTarget(target(random)),
                         SchemeColours{any(), {any(), any(), any(), any()}}});
    }
    size_t next = 0;
    for (auto _ : state) {
        const Case& c = cases[next++ % cases.size()];
        benchmark::DoNotOptimize(proposeFix(c.pair, c.target, c.colours, webSafe));
    }
}

// All six rows of a page, as the table works them out at each change.
void everyRow(benchmark::State& state, bool warnings) {
    for (auto _ : state) {
        for (const SchemePair pair : kSchemePairs) {
            if (warnings) {
                benchmark::DoNotOptimize(visionWarnings(pair, CheckTarget::AA, kStartPage));
            } else {
                benchmark::DoNotOptimize(checkPair(pair, CheckTarget::AA, kStartPage));
            }
        }
    }
}

void fixAll(benchmark::State& state, bool webSafe) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(proposeFixAll(CheckTarget::AA, kStartPage, webSafe));
    }
}

} // namespace

int main(int argc, char** argv) {
    using Kind = SchemePair::Kind;
    const SchemeColours grey{kWhite, {colour("777777"), kBlack, kBlack, kBlack}};
    const SchemeColours magenta{kWhite, {kBlack, kBlack, kBlack, colour("FF00FF")}};
    const SchemeColours greyText{kWhite, {colour("333333"), colour("0000FF"), kBlack, kBlack}};
    const SchemeColours midGrey{colour("808080"), {kBlack, kBlack, kBlack, kBlack}};
    const struct {
        const char* name;
        SchemePair pair;
        CheckTarget target;
        SchemeColours colours;
    } rows[] = {
        {"grey_777777_AA", {0, Kind::OnBackground}, CheckTarget::AA, grey},
        {"start_link_against_text", {1, Kind::AgainstText}, CheckTarget::AA, kStartPage},
        {"start_alink_AA", {3, Kind::OnBackground}, CheckTarget::AA, kStartPage},
        {"magenta_AAA_along_the_gamut", {3, Kind::OnBackground}, CheckTarget::AAA, magenta},
        {"link_no_colour_mends", {1, Kind::AgainstText}, CheckTarget::AA, greyText},
        {"text_AAA_on_mid_grey_unreachable", {0, Kind::OnBackground}, CheckTarget::AAA, midGrey},
    };
    for (const auto& row : rows) {
        for (const bool webSafe : {false, true}) {
            benchmark::RegisterBenchmark(
                (std::string("Proposal/") + row.name + (webSafe ? "/web_safe" : "/exact")).c_str(),
                proposal, row.pair, row.target, row.colours, webSafe)
                ->Unit(benchmark::kMicrosecond);
        }
    }
    benchmark::RegisterBenchmark("Proposal/random/exact", randomProposals, false)
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("Proposal/random/web_safe", randomProposals, true)
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("FixAll/start_page/exact", fixAll, false)
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("FixAll/start_page/web_safe", fixAll, true)
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("EveryRow/verdicts", everyRow, false)
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("EveryRow/vision_warnings", everyRow, true)
        ->Unit(benchmark::kMicrosecond);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
