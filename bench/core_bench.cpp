// Formatting, reading and transforming against glibc's snprintf and sscanf;
// reading also in the converter's strict form (one number, blanks around).
//
//   build/native/bench/core_bench
//
// The mix is what engineers type: magnitudes 1e-3 to 1e7 with one to three
// decimals, and 1% of arbitrary finite doubles (the exact slow path).
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "load_value_text.h"
#include "loads.h"
#include "number_text.h"
#include "table/strict_number.h"

namespace {

// The fixed seed gives every call the same 4096 values in the same order, so the benchmarks work
// on equal data. The count is a power of two because the loops below wrap their index with & 4095;
// another size would need another mask.
std::vector<double> RealisticValues() {
    std::mt19937_64 engine(42);
    std::vector<double> values;
    values.reserve(4096);
    while (values.size() < 4096) {
        // About one pass in a hundred copies 64 random bits into a double. Infinities and NaN are
        // dropped, and the loop runs on until 4096 values have been accepted.
        if (engine() % 100 == 0) {
            double any;
            const std::uint64_t bits = engine();
            std::memcpy(&any, &bits, sizeof any);
            if (std::isfinite(any)) values.push_back(any);
            continue;
        }
        const int decimals = 1 + static_cast<int>(engine() % 3);
        // The exponent runs from -3 to 6.99 in steps of 0.01, which spreads the values evenly over
        // the powers of ten: a remainder of 500 gives 10^2, or 100.
        const double magnitude = std::pow(10.0, -3.0 + 10.0 * static_cast<double>(engine() % 1000) / 1000.0);
        const double scale = std::pow(10.0, decimals);
        // Rounds to the chosen decimals: 123.456 with two becomes 12346 / 100 = 123.46, and 0.001
        // with one becomes 0.
        const double value = std::round(magnitude * scale) / scale;
        values.push_back(engine() % 2 ? -value : value);
    }
    return values;
}

std::vector<std::string> RealisticTexts() {
    std::vector<std::string> texts;
    for (double value : RealisticValues()) {
        char buffer[64];
        std::snprintf(buffer, sizeof buffer, "%.15g", value);
        texts.emplace_back(buffer);
    }
    return texts;
}

void BM_FormatLoadValue(benchmark::State& state) {
    const std::vector<double> values = RealisticValues();
    std::size_t i = 0;
    for (auto _ : state) {
        // The result is a std::string, so its construction and destruction are timed too, unlike
        // in the variants that fill a buffer.
        std::string text = FormatLoadValue(values[i++ & 4095]);
        benchmark::DoNotOptimize(text);
    }
}
BENCHMARK(BM_FormatLoadValue);

void BM_WriteLoadValueText(benchmark::State& state) {
    const std::vector<double> values = RealisticValues();
    char buffer[kLoadValueTextCapacity];
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(WriteLoadValueText(values[i++ & 4095], buffer));
        // Makes the compiler treat the buffer as read, so that the writes into it can't be
        // dropped; the line above keeps just the returned value.
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_WriteLoadValueText);

void BM_Snprintf_9_1f(benchmark::State& state) {
    const std::vector<double> values = RealisticValues();
    char buffer[kLoadValueTextCapacity];
    std::size_t i = 0;
    for (auto _ : state) {
        // The size argument matters: an arbitrary double near 1e308 needs more than 300 characters
        // with %.1f, and snprintf writes no further than the buffer's end.
        benchmark::DoNotOptimize(std::snprintf(buffer, sizeof buffer, "%-9.1f", values[i++ & 4095]));
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_Snprintf_9_1f);

void BM_FormatNumberText(benchmark::State& state) {
    const std::vector<double> values = RealisticValues();
    char buffer[kNumberTextCapacity];
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(WriteNumberText(values[i++ & 4095], buffer));
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_FormatNumberText);

void BM_Snprintf_15g(benchmark::State& state) {
    const std::vector<double> values = RealisticValues();
    char buffer[64];
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(std::snprintf(buffer, sizeof buffer, "%.15g", values[i++ & 4095]));
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_Snprintf_15g);

void BM_ReadNumberPrefix(benchmark::State& state) {
    const std::vector<std::string> texts = RealisticTexts();
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(ReadNumberPrefix(std::string_view(texts[i++ & 4095])));
    }
}
BENCHMARK(BM_ReadNumberPrefix);

void BM_ReadStrictNumber(benchmark::State& state) {
    const std::vector<std::string> texts = RealisticTexts();
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(ReadStrictNumber(std::string_view(texts[i++ & 4095])));
    }
}
BENCHMARK(BM_ReadStrictNumber);

void BM_Sscanf_lf(benchmark::State& state) {
    const std::vector<std::string> texts = RealisticTexts();
    std::size_t i = 0;
    for (auto _ : state) {
        double value;
        benchmark::DoNotOptimize(std::sscanf(texts[i++ & 4095].c_str(), "%lf", &value));
        benchmark::DoNotOptimize(value);
    }
}
BENCHMARK(BM_Sscanf_lf);

void BM_TransformLoads(benchmark::State& state) {
    const std::vector<double> values = RealisticValues();
    std::size_t i = 0;
    for (auto _ : state) {
        // Six neighbouring values make one load set, each index wrapped on its own: i = 4095 takes
        // the last value and then the first five, with 4095 % 360 = 135 as the angle. Since i is
        // used throughout the pass, it is advanced once at the end.
        const GlobalLoads global{values[i & 4095],       values[(i + 1) & 4095], values[(i + 2) & 4095],
                                 values[(i + 3) & 4095], values[(i + 4) & 4095], values[(i + 5) & 4095]};
        benchmark::DoNotOptimize(TransformLoads(global, static_cast<double>(i % 360)));
        ++i;
    }
}
BENCHMARK(BM_TransformLoads);

}  // namespace

// Supplies main, which runs the functions registered by the BENCHMARK lines.
BENCHMARK_MAIN();
