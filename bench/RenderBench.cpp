// Cost of colouring a typical chat line: the three-colour render of a
// 40-character line in each method, against a plain copy of a buffer as large
// as the render's output (the floor any render has to pay to write its result).
#include "RvRender.h"

#include <benchmark/benchmark.h>

#include <array>
#include <cstring>
#include <string>
#include <vector>

namespace {

const std::u16string kLine = u"Sziasztok, ma este \u00F6tkor tal\u00E1lkozunk ott";
const std::array<Color, 3> kColors{Color(0, 255, 255), Color(255, 255, 0), Color(255, 0, 255)};

void BM_MainRender(benchmark::State& state) {
    const auto method = static_cast<std::int32_t>(state.range(0));
    std::size_t size = 0;
    for (auto _ : state) {
        std::u16string out = RvRender::mainRender(kLine, method, kColors);
        size = out.size();
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
    state.counters["out_units"] = static_cast<double>(size);
}
BENCHMARK(BM_MainRender)->DenseRange(0, 5)->ArgName("method");

// Copy of a buffer of the size of the largest render above (method 2 to 5:
// 40 characters, 35 of them with an 8-unit code).
void BM_CopyOutputSizedBuffer(benchmark::State& state) {
    const std::u16string probe = RvRender::mainRender(kLine, 2, kColors);
    const std::vector<char16_t> source(probe.begin(), probe.end());
    for (auto _ : state) {
        std::u16string copy(source.begin(), source.end());
        benchmark::DoNotOptimize(copy.data());
        benchmark::ClobberMemory();
    }
    state.counters["out_units"] = static_cast<double>(source.size());
}
BENCHMARK(BM_CopyOutputSizedBuffer);

} // namespace

static_assert(sizeof(char16_t) == 2);

BENCHMARK_MAIN();
