// `pyramid --solve`: whether deals can be won, with a winning line, one JSON line each;
// over a range of deal numbers on several threads, with a summary at the end.

#include "app/modes.h"
#include "app/solve_answer.h"
#include "platform/headless/json.h"
#include "platform/threads.h"
#include "screens/deal_choices.h"
#include "solver/solver.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <thread>

namespace json = engine::json;

namespace {

// Every solver of this mode is made here, so deals under the same rules are searched with the same
// state limit, whether they come from a range, a file or standard input.
solver::Solver solverFor(rules::Set rules) {
    return solver::Solver(solver::Solver::defaultStateLimit(rules), rules);
}

/// The values of a deal of card codes ("q,h, 0").
solver::Deal dealOfCodes(const std::vector<std::string>& codes) {
    solver::Deal deal{};
    // Needs a code for each place of the deal; readDeck's check for 52 names provides them.
    for (std::size_t i = 0; i < deal.size(); ++i) {
        std::string face = codes[i].substr(0, codes[i].find(','));
        // The face is what stands before the first comma: "q,h" gives "q" and 12. A 0 means no
        // letter matched, and the face is then read as a number, "7" as 7.
        int value = face == "a" ? 1 : face == "j" ? 11 : face == "q" ? 12 : face == "k" ? 13 : 0;
        if (!value) value = std::stoi(face);
        deal[i] = static_cast<std::uint8_t>(value);
    }
    return deal;
}

/// The Wilson score interval at 95 % of a share of k in n.
std::pair<double, double> wilson(double k, double n) {
    // 1.96 standard deviations on both sides of the mean hold 95 % of a normal distribution. With
    // k = 8 and n = 10 the result is about 0.490 to 0.943. `n` must not be 0.
    constexpr double z = 1.96;
    double p = k / n, d = 1 + z * z / n;
    double centre = (p + z * z / (2 * n)) / d;
    double half = z * std::sqrt(p * (1 - p) / n + z * z / (4 * n * n)) / d;
    // At k = 0 or k = n one end falls on 0 or 1, and rounding could push it slightly past; the
    // clamp keeps it a share.
    return {std::max(0.0, centre - half), std::min(1.0, centre + half)};
}

// `times` must hold at least one entry, for the division by `n` and for back(). solveRange meets
// this because its range is never empty.
std::string summaryOf(const std::vector<float>& times, long winnable, long unknown,
                      double seconds) {
    std::vector<float> sorted = times;
    std::sort(sorted.begin(), sorted.end());
    auto n = static_cast<double>(sorted.size());
    // Takes an existing time, without interpolation, and rounds the index down: of 4 times the
    // median is index 1 (0.5 * 3 = 1.5), of 200 the 99th percentile is index 197.
    auto at = [&](double q) { return sorted[std::size_t(q * (n - 1))]; };
    auto round3 = [](double v) { return std::round(v * 1e3) / 1e3; };
    auto round5 = [](double v) { return std::round(v * 1e5) / 1e5; };
    // The interval holds the share both if every unknown deal is lost and if every one
    // is won.
    auto low = wilson(double(winnable), n).first;
    // With 80 won and 5 unknown of 100 deals, the lower end comes from 80 in 100 and the upper
    // from 85 in 100. `share` below counts the unknown ones as not won.
    auto high = wilson(double(winnable + unknown), n).second;
    return json::Object()
        .raw("deals", std::to_string(sorted.size()))
        .raw("winnable", std::to_string(winnable))
        .raw("unknown", std::to_string(unknown))
        .add("share", round5(double(winnable) / n))
        .raw("interval95",
             json::Array().raw(json::number(round5(low))).raw(json::number(round5(high))).str())
        .add("medianMs", round3(at(0.5)))
        .add("p99Ms", round3(at(0.99)))
        .add("maxMs", round3(sorted.back()))
        .add("seconds", round3(seconds))
        .add("dealsPerSecond", std::round(n / seconds))
        .str();
}

/// Deals first to last, in blocks solved side by side and printed in order.
int solveRange(std::uint32_t first, std::uint32_t last, int decks, int threads, rules::Set rules) {
    // Only one block of answers with their lines is held at a time, and its output appears before
    // the next begins. Deals 1 to 5000 make two blocks, 1 to 4096 and 4097 to 5000.
    constexpr std::uint32_t kBlock = 4096;
    std::vector<solver::Solver> solvers;
    // One solver for each thread, so no two threads share one; they are kept from block to block.
    for (int i = 0; i < threads; ++i)
        solvers.push_back(solverFor(rules));
    std::vector<float> times;
    long winnable = 0, unknown = 0;
    auto start = std::chrono::steady_clock::now();
    for (std::uint64_t from = first; from <= last; from += kBlock) {
        auto to = static_cast<std::uint32_t>(std::min<std::uint64_t>(last, from + kBlock - 1));
        // Has its full size before any thread starts. Each thread writes only to the indices it
        // has drawn, so the elements need no lock, but the vector must not be resized meanwhile.
        std::vector<SolveAnswer> block(to - from + 1);
        std::atomic<std::size_t> next{0};
        auto work = [&](solver::Solver& s) {
            // The atomic increment gives each index to one thread, and a thread that drew quick
            // deals simply draws more. Each thread stops at its first index past the end.
            for (std::size_t i; (i = next++) < block.size();) {
                auto n = static_cast<std::uint32_t>(from + i);
                block[i] = solveTimed(s, solver::dealOfNumber(n, decks), n);
            }
        };
        // A single solver works on the calling thread, so no std::thread is started where the
        // platform has none.
        if (solvers.size() == 1) {
            work(solvers.front());
        } else {
            std::vector<std::thread> pool;
            for (auto& s : solvers)
                pool.emplace_back(work, std::ref(s));
            // All threads must have ended before the answers are read and before `next` and
            // `work`, which they use by reference, go out of scope.
            for (auto& t : pool)
                t.join();
        }
        for (const SolveAnswer& a : block) {
            std::cout << jsonOf(a) << "\n";
            times.push_back(static_cast<float>(a.ms));
            // An open answer adds nothing to `winnable` and is counted in `unknown` instead.
            winnable += a.solution.winnable.value_or(false);
            unknown += !a.solution.winnable.has_value();
        }
    }
    double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::cout << summaryOf(times, winnable, unknown, seconds) << std::endl;
    return 0;
}

} // namespace

int solveLines(std::istream& in, std::ostream& out, rules::Set rules) {
    // 52 names take some 200 bytes: a longer line is no deal, and is not kept whole.
    constexpr std::size_t kMaxLine = 4096;
    solver::Solver s = solverFor(rules);
    int lineNumber = 0, status = 0;
    // Peeking before each line means that a newline at the end of the input does not start
    // another, empty one. A blank line in between does count and gets the error for 0 card names.
    for (std::string text; in.peek() != EOF;) {
        text.clear();
        bool tooLong = false;
        // An overlong line is still read to its end, though not stored, so that the next round
        // starts at a real line and the numbering stays right.
        for (int c; (c = in.get()) != EOF && c != '\n';) {
            if (text.size() < kMaxLine)
                text.push_back(static_cast<char>(c));
            else
                tooLong = true;
        }
        std::string source = "line " + std::to_string(++lineNumber), error;
        // readDeck is skipped for an overlong line, whose stored part is cut off; the message for
        // it is set next.
        auto codes = tooLong ? std::nullopt : readDeck(text, source, error);
        if (tooLong) error = source + ": longer than " + std::to_string(kMaxLine) + " bytes";
        if (codes) {
            out << jsonOf(solveTimed(s, dealOfCodes(*codes), std::nullopt)) << "\n";
        } else {
            out << json::Object().add("error", error).str() << "\n";
            status = 2;
        }
        // Flushed after each answer, so that a program on the other end of a pipe can wait for it
        // before sending the next deal.
        out.flush();
    }
    return status;
}

int runSolve(const Options& options) {
    // Without --decks, the count the title screen has stored, as the table deals it.
    int decks = options.game.decks->chosen.value_or(0);
    // 0 stands for "not given on the command line"; only then are the stored settings opened, from
    // --config-dir or the default folder.
    if (!decks) {
        auto folder = options.configDir ? std::optional<std::filesystem::path>(*options.configDir)
                                        : engine::Settings::defaultFolder();
        decks = decksToDeal(*options.game.decks, engine::Settings(folder));
    }
    // Without --rules, the easy rules, whatever the title screen has stored.
    rules::Set rules = options.game.rules->chosen.value_or(rules::Set::Easy);
    if (options.dealRange) {
        // hardware_concurrency() may return 0 when the number of cores is unknown, hence the
        // minimum of 1.
        int threads = options.threads ? options.threads
                                      : int(std::max(1u, std::thread::hardware_concurrency()));
        // Overrules --threads too: solveRange with one solver starts no thread.
        if (!engine::kHaveThreads) threads = 1;
        return solveRange(options.dealRange->first, options.dealRange->second, decks, threads,
                          rules);
    }
    if (options.game.firstDealNumber) {
        solver::Solver s = solverFor(rules);
        std::uint32_t n = *options.game.firstDealNumber;
        std::cout << jsonOf(solveTimed(s, solver::dealOfNumber(n, decks), n)) << std::endl;
        return 0;
    }
    // conflictOf has made sure that a deck file is given when there is neither a range nor a deal
    // number. "-" has to be caught before readDeckFile, which takes its argument as a path.
    if (*options.deckFile == "-") return solveLines(std::cin, std::cout, rules);
    std::string error;
    auto codes = readDeckFile(*options.deckFile, error);
    if (!codes) {
        // The message goes to standard error, so standard output carries nothing but JSON lines.
        std::fprintf(stderr, "pyramid: %s\n", error.c_str());
        return 2;
    }
    solver::Solver s = solverFor(rules);
    std::cout << jsonOf(solveTimed(s, dealOfCodes(*codes), std::nullopt)) << std::endl;
    return 0;
}
