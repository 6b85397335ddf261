// Holds FormatLoadValue and FormatNumberText against the exact reference of
// the core tests over far more random doubles than a test run can afford.
//
//     format_differential [COUNT [SEED [THREADS]]]
//
// The doubles are drawn in blocks of a million, each block from its own
// generator seeded by the seed and the block's number, so one seed checks the
// same doubles whatever the thread count, and threads share nothing but
// counters. Exit status: 0 all agree, 1 a mismatch, 2 bad arguments.
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cinttypes>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "bits.h"
#include "exact_reference.h"
#include "load_value_text.h"
#include "number_text.h"
#include "random_doubles.h"

namespace {

constexpr std::uint64_t kBlockSize = 1000000;
// Enough mismatches to see a pattern; past them the run stops, as the rest
// would only repeat it.
constexpr std::uint64_t kMismatchesShown = 5;
// Progress lines over the whole run; more would bury a mismatch.
constexpr std::uint64_t kProgressSteps = 10;

// SplitMix64's finaliser: neighbouring block numbers must not give
// neighbouring Mersenne Twister seeds.
std::uint64_t Mix(std::uint64_t x) {
    x += 0x9E3779B97F4A7C15ull;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
    return x ^ (x >> 31);
}

std::uint64_t BlockSeed(std::uint64_t seed, std::uint64_t block) { return Mix(Mix(seed) ^ block); }

bool ParseCount(const char* text, std::uint64_t& out) {
    if (*text < '0' || *text > '9') return false;  // strtoull would take "-1"
    char* end = nullptr;
    errno = 0;
    const unsigned long long value = std::strtoull(text, &end, 10);
    if (errno != 0 || *end != '\0') return false;
    out = value;
    return true;
}

// A seed for a run that names none; it is printed, so the run can be repeated.
std::uint64_t FreshSeed() {
    std::random_device device;
    const auto ticks = static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    // Some random_device implementations are deterministic; the clock keeps
    // two runs apart even then.
    return Mix(((static_cast<std::uint64_t>(device()) << 32) | device()) ^ ticks);
}

double SecondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

class Run {
public:
    Run(std::uint64_t count, std::uint64_t seed) : count_(count), seed_(seed) {}

    void Worker() {
        for (;;) {
            if (mismatches_.load() >= kMismatchesShown) return;
            const std::uint64_t block = nextBlock_.fetch_add(1);
            const std::uint64_t first = block * kBlockSize;
            if (first >= count_) return;
            const std::uint64_t size = count_ - first < kBlockSize ? count_ - first : kBlockSize;
            if (!CheckBlock(block, size)) return;
            Report(size);
        }
    }

    std::uint64_t Checked() const { return checked_.load(); }
    std::uint64_t Mismatches() const { return mismatches_.load(); }

private:
    // False when the run stopped inside the block.
    bool CheckBlock(std::uint64_t block, std::uint64_t size) {
        DoubleSource source(BlockSeed(seed_, block));
        for (std::uint64_t i = 0; i < size; ++i) {
            if (mismatches_.load(std::memory_order_relaxed) >= kMismatchesShown) {
                checked_ += i;
                return false;
            }
            const double value = source.Next();
            const std::string loadText = FormatLoadValue(value);
            const std::string numberText = FormatNumberText(value);
            const TruncatedDigits exact = ExactLeadingDigits(value);
            const std::string loadReference = ReferenceLoadValueText(value, exact);
            const std::string numberReference = ReferenceNumberText(value, exact);
            if (loadText != loadReference || numberText != numberReference) {
                Mismatch(block, i, value, loadText, loadReference, numberText, numberReference);
            }
        }
        checked_ += size;
        return true;
    }

    void Mismatch(std::uint64_t block, std::uint64_t index, double value, const std::string& loadText,
                  const std::string& loadReference, const std::string& numberText, const std::string& numberReference) {
        const std::lock_guard<std::mutex> lock(output_);
        if (mismatches_.load() >= kMismatchesShown) return;
        ++mismatches_;
        std::printf("MISMATCH bits 0x%016" PRIx64 " (%.17g), block %" PRIu64 " draw %" PRIu64
                    ":\n  load text   \"%s\" want \"%s\"%s\n  number text \"%s\" want \"%s\"%s\n",
                    ToBits(value), value, block, index, loadText.c_str(), loadReference.c_str(),
                    loadText == loadReference ? "" : "  <-", numberText.c_str(), numberReference.c_str(),
                    numberText == numberReference ? "" : "  <-");
        std::fflush(stdout);
    }

    // Blocks finish out of order, so progress counts finished doubles, not
    // block numbers.
    void Report(std::uint64_t size) {
        const std::uint64_t done = finished_ += size;
        const std::uint64_t step = done * kProgressSteps / count_;
        if (step == (done - size) * kProgressSteps / count_ || done == count_) return;
        const std::lock_guard<std::mutex> lock(output_);
        const double seconds = SecondsSince(start_);
        std::printf("  %3" PRIu64 "%%  %" PRIu64 " doubles  %.0f s  %.2f M/s\n", done * 100 / count_, done, seconds,
                    static_cast<double>(done) / seconds / 1e6);
        std::fflush(stdout);
    }

    const std::uint64_t count_;
    const std::uint64_t seed_;
    const std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
    std::atomic<std::uint64_t> nextBlock_{0};
    std::atomic<std::uint64_t> checked_{0};
    std::atomic<std::uint64_t> finished_{0};
    std::atomic<std::uint64_t> mismatches_{0};
    std::mutex output_;
};

int Usage(const char* program) {
    std::fprintf(stderr,
                 "usage: %s [COUNT [SEED [THREADS]]]\n"
                 "  COUNT    random doubles to check (default 100000000)\n"
                 "  SEED     64-bit seed (default: a fresh one, printed)\n"
                 "  THREADS  worker threads (default: hardware threads)\n",
                 program);
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    std::uint64_t count = 100000000;
    std::uint64_t seed = 0;
    std::uint64_t threads = std::thread::hardware_concurrency();
    if (threads == 0) threads = 1;
    if (argc > 4 || (argc > 1 && !ParseCount(argv[1], count)) || (argc > 2 && !ParseCount(argv[2], seed)) ||
        (argc > 3 && (!ParseCount(argv[3], threads) || threads == 0))) {
        return Usage(argv[0]);
    }
    if (argc <= 2) seed = FreshSeed();
    const std::uint64_t blocks = (count + kBlockSize - 1) / kBlockSize;
    if (threads > blocks) threads = blocks > 0 ? blocks : 1;

    std::printf("format differential: %" PRIu64 " doubles, seed %" PRIu64 ", %" PRIu64 " threads\n", count, seed,
                threads);
    std::fflush(stdout);
    const auto start = std::chrono::steady_clock::now();
    Run run(count, seed);
    std::vector<std::thread> workers;
    for (std::uint64_t t = 0; t < threads; ++t) workers.emplace_back([&run] { run.Worker(); });
    for (std::thread& worker : workers) worker.join();
    const double seconds = SecondsSince(start);

    const bool complete = run.Checked() == count;
    std::printf("%s: %" PRIu64 " doubles checked%s, %" PRIu64 " mismatches, seed %" PRIu64 ", %" PRIu64
                " threads, %.1f s\n",
                run.Mismatches() == 0 ? "PASS" : "FAIL", run.Checked(), complete ? "" : " (stopped early)",
                run.Mismatches(), seed, threads, seconds);
    return run.Mismatches() == 0 ? 0 : 1;
}
