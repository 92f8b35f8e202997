/*
 * Turns the command line into an Options value and reads stacked deals from text. parseOptions
 * looks each argument up in one of two tables, flags that stand alone and options that take a
 * value, and their handlers write straight into the Options being built. Once the arguments are
 * read, conflictOf judges the combination. The first thing found wrong ends the parse with a
 * message in `error` and no result. Deck text is read separately, after parsing: readDeckFile
 * loads a file of limited size and passes its content to readDeck, which returns 52 card codes or
 * an error.
 */
#include "app/options.h"

#include "cards/deck.h"
#include "platform/files.h"
#include "platform/parse_number.h"
#include "platform/screen.h"
#include "platform/text_split.h"
#include "solver/daily_deal.h"
#include "solver/deal.h"

#include <functional>
#include <map>

namespace {

using engine::parseNumber;

// Parses into 64 bits first, so that 4294967297 fails the range test instead of wrapping to 1 in
// the cast. `n` is written only on success.
bool parseDealNumber(const std::string& s, std::uint32_t& n) {
    std::uint64_t v = 0;
    if (!parseNumber(s, v) || v < solver::kFirstDeal || v > solver::kLastDeal) return false;
    n = static_cast<std::uint32_t>(v);
    return true;
}

/// "A-B" with A <= B, both deal numbers.
bool parseDealRange(const std::string& s, std::pair<std::uint32_t, std::uint32_t>& range) {
    // The split is at the first dash: "5-9" gives "5" and "9". On failure `range` may be half
    // written, so a caller must not use it after false.
    auto dash = s.find('-');
    if (dash == std::string::npos) return false;
    return parseDealNumber(s.substr(0, dash), range.first) &&
           parseDealNumber(s.substr(dash + 1), range.second) && range.first <= range.second;
}

/// What is wrong with options that do not go together; empty when nothing is.
std::string conflictOf(const Options& o) {
    // The tests run in order and the first that applies gives the message. Later ones lean on
    // earlier ones: from the range limit on, `o.solve` is known to be set.
    if (o.deckFile && o.game.firstDealNumber) return "--deal and --deck both choose the first deal";
    // The --threads handler refuses 0, so a nonzero count here means that the option was given.
    if (!o.solve && (o.dealRange || o.threads)) return "--deals and --threads need --solve";
    if (!o.solve && o.deckFile && *o.deckFile == "-") return "--deck - needs --solve";
    if (!o.solve) return {};
    // Each deal's time is kept for the summary's percentiles: 400 MB at most.
    constexpr std::uint64_t kMaxDeals = 100'000'000;
    // The difference is one less than the number of deals, hence >=: 1-100000000 differs by
    // 99999999 and passes, 1-100000001 is refused. The unsigned subtraction cannot wrap, since
    // parseDealRange lets through only ranges with first <= second.
    if (o.dealRange && o.dealRange->second - o.dealRange->first >= kMaxDeals)
        return "--deals: at most " + std::to_string(kMaxDeals) + " deals at a time";
    if (o.headless) return "--solve and --headless are two different modes";
    // Counts the sources of deals given. runSolve relies on exactly one: it tries the range, then
    // the deal number, and then dereferences `deckFile` without another test.
    int chosen = int(o.deckFile.has_value()) + int(o.game.firstDealNumber.has_value()) +
                 int(o.dealRange.has_value());
    if (chosen != 1) return "--solve needs one of --deal N, --deck FILE (or -), --deals A-B";
    return {};
}

// Takes exactly "0" or "1"; words such as "yes" are refused and leave `v` as it was.
bool parseSwitch(const std::string& s, bool& v) {
    if (s != "0" && s != "1") return false;
    v = s == "1";
    return true;
}

} // namespace

// The defaults and limits quoted in this text are not tied to the code: a change to the initial
// values in Options or to a handler's range has to be repeated here by hand.
std::string usage() {
    return R"(Usage: pyramid [options]
       pyramid --headless [options]      (commands on standard input)

Pyramid solitaire: pair cards that add up to 13 and clear the pyramid.

Window:
  --window WxH            window size in pixels (default: fits the display)
  --fullscreen            full screen
  --renderer software|accelerated   (default software: draws only what changed)
  --screenshot FILE.png   draw, save the frame after --after seconds, exit
  --after SECONDS         (default 1)
  --frame-stats           print frame counts and timings at exit
  --frame-log FILE        write each frame's timings to FILE
  --no-ads                a game without any ad

Headless:
  --headless              no window, no sound; read commands from standard input
  --screen WxH            simulated screen size (default 1080x1920)
  --fps N                 simulated frames per second (default 60)

Both:
  --seed N                the same seed gives the same deals
  --deck FILE             the first deal: 52 card names (H12, S1, D10, ...)
  --deal N                the first deal: deal number N (1 to 2147483647)
  --today YYYY-MM-DD      the day of the deal of the day (default: the local date)
  --decks 1|3             deal from one deck or from three for this run (default: the
                          title screen's choice, one deck at first)
  --rules easy|classic    the rules for this run (default: the title screen's
                          choice, easy at first); easy: a tap plays and the deck
                          goes round without end; classic: pick both cards of a
                          pair, three passes through the deck
  --config-dir DIR        folder of the settings file and the saved game
  --fresh                 a new game, even when a game in progress was saved
  --scene NAME            TitleScene, GameScene, HelpScene, StatsScene or
                          OptionsScene (default TitleScene)
  --use-ads 0|1  --test-ads 0|1
  --ad-a fill|fail|off  --ad-b ready|empty|off
  --ad-priority N  --banner-priority N
  --help, --version

Solving (one JSON line a deal: winnable, a winning line of headless commands):
  --solve --deal N        deal number N (with --decks as it is dealt)
  --solve --deck FILE     a deal of 52 card names; FILE - reads one deal a line
  --solve --deals A-B     deals A to B on every core, then a summary line
  --threads N             threads for --deals (default: one a core)
)";
}

std::optional<Options> parseOptions(int argc, char** argv, std::string& error) {
    Options o;
    using Handler = std::function<bool(const std::string&)>;
    // Options that take a value, with what they do with it.
    const std::map<std::string, Handler> valued = {
        {"--seed",
         [&](const std::string& v) {
             // Goes through a local so that `o.seed` stays empty unless the number is good; an
             // empty seed is something else than seed 0.
             std::uint64_t s = 0;
             if (!parseNumber(v, s)) return false;
             o.seed = s;
             return true;
         }},
        {"--deck",
         [&](const std::string& v) {
             // Several handlers store the value first and judge it afterwards. That works because
             // a false result makes parseOptions return none, so the refused value is dropped with
             // the whole Options.
             o.deckFile = v;
             return !v.empty();
         }},
        {"--deal",
         [&](const std::string& v) {
             std::uint32_t n = 0;
             if (!parseDealNumber(v, n)) return false;
             o.game.firstDealNumber = n;
             return true;
         }},
        {"--today",
         [&](const std::string& v) {
             // An unreadable date leaves `today` empty, which is also how the refusal is noticed.
             o.game.today = solver::parseDate(v);
             return o.game.today.has_value();
         }},
        {"--decks",
         [&](const std::string& v) {
             if (v != "1" && v != "3") return false;
             // Written through `decks`, so GameOptions must have set that up beforehand. runSolve
             // reads the same `chosen` and takes an empty one to mean that --decks was not given.
             o.game.decks->chosen = v == "1" ? 1 : 3;
             return true;
         }},
        {"--rules",
         [&](const std::string& v) {
             if (v != "easy" && v != "classic") return false;
             o.game.rules->chosen = v == "easy" ? rules::Set::Easy : rules::Set::Classic;
             return true;
         }},
        {"--deals",
         [&](const std::string& v) {
             std::pair<std::uint32_t, std::uint32_t> range;
             if (!parseDealRange(v, range)) return false;
             o.dealRange = range;
             return true;
         }},
        {"--threads",
         [&](const std::string& v) {
             // 0 is refused because Options uses it for "one a core".
             return parseNumber(v, o.threads) && o.threads >= 1 && o.threads <= 256;
         }},
        {"--config-dir",
         [&](const std::string& v) {
             o.configDir = v;
             return !v.empty();
         }},
        {"--scene",
         [&](const std::string& v) {
             o.scene = v;
             // The comparison is exact, case included, and the name later picks the scene to load.
             // A new scene has to be added here and to the usage text before it can be named.
             return v == "TitleScene" || v == "GameScene" || v == "HelpScene" ||
                    v == "StatsScene" || v == "OptionsScene";
         }},
        {"--screen",
         [&](const std::string& v) {
             return engine::parseScreenSize(v, o.screenWidth, o.screenHeight);
         }},
        {"--fps",
         [&](const std::string& v) {
             return parseNumber(v, o.fps) && o.fps >= 1 && o.fps <= 1000;
         }},
        {"--use-ads", [&](const std::string& v) { return parseSwitch(v, o.game.useAds); }},
        {"--test-ads", [&](const std::string& v) { return parseSwitch(v, o.game.useTestAds); }},
        {"--ad-priority",
         [&](const std::string& v) { return parseNumber(v, o.game.admobPriority); }},
        {"--banner-priority",
         [&](const std::string& v) { return parseNumber(v, o.game.admobBannerPriority); }},
        {"--ad-a",
         [&](const std::string& v) {
             // The mode is copied only when the name is known; otherwise the empty result turns
             // into the "bad value" error.
             auto mode = parseSimNetworkAMode(v);
             if (mode) o.adA = *mode;
             return mode.has_value();
         }},
        {"--ad-b",
         [&](const std::string& v) {
             auto mode = parseSimNetworkBMode(v);
             if (mode) o.adB = *mode;
             return mode.has_value();
         }},
        {"--window",
         [&](const std::string& v) {
             // The size is parsed into plain ints because `windowWidth` and `windowHeight` are
             // optionals that stay empty without --window; both are set together or not at all.
             int w = 0, h = 0;
             if (!engine::parseScreenSize(v, w, h)) return false;
             o.windowWidth = w;
             o.windowHeight = h;
             return true;
         }},
        {"--renderer",
         [&](const std::string& v) {
             o.renderer = v;
             return v == "software" || v == "accelerated";
         }},
        {"--screenshot",
         [&](const std::string& v) {
             o.screenshot = v;
             return !v.empty();
         }},
        {"--frame-log",
         [&](const std::string& v) {
             o.frameLog = v;
             return !v.empty();
         }},
        {"--after",
         [&](const std::string& v) {
             // Zero is allowed, 3600 is not. A NaN would fail as well, since its comparisons are
             // false.
             return parseNumber(v, o.screenshotAfter) && o.screenshotAfter >= 0 &&
                    o.screenshotAfter < 3600;
         }},
    };
    // These handlers only set fields, --help and --version included: parsing goes on, so a bad
    // option after --help is still an error. --no-ads and --use-ads write the same field, and the
    // later one on the command line wins. Both tables capture `o` by reference and must not
    // outlive this call.
    const std::map<std::string, std::function<void()>> flags = {
        {"--headless", [&] { o.headless = true; }},
        {"--solve", [&] { o.solve = true; }},
        {"--help", [&] { o.help = true; }},
        {"-h", [&] { o.help = true; }},
        {"--version", [&] { o.version = true; }},
        {"--fullscreen", [&] { o.fullscreen = true; }},
        {"--fresh", [&] { o.game.freshStart = true; }},
        {"--frame-stats", [&] { o.frameStats = true; }},
        {"--no-ads", [&] { o.game.useAds = false; }},
    };
    // Starts at 1 to pass over the program's name. An option given twice runs its handler twice,
    // so the last value stays.
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        std::string value;
        bool inlineValue = false;
        // Accepts --name=value for long options. The cut is at the first '=', so --config-dir=/a=b
        // gives "/a=b". `inlineValue` tells an empty value, as in --deck=, from one that is still
        // to come in the next argument.
        if (auto eq = arg.find('='); arg.rfind("--", 0) == 0 && eq != std::string::npos) {
            value = arg.substr(eq + 1);
            arg = arg.substr(0, eq);
            inlineValue = true;
        }
        // A flag with a value attached does not match here and is not among the valued options
        // either, so --headless=1 ends as "unknown option: --headless".
        if (auto f = flags.find(arg); f != flags.end() && !inlineValue) {
            f->second();
            continue;
        }
        auto v = valued.find(arg);
        if (v == valued.end()) {
            error = "unknown option: " + arg;
            return std::nullopt;
        }
        if (!inlineValue) {
            if (i + 1 >= argc) {
                error = arg + " needs a value";
                return std::nullopt;
            }
            // The next argument is taken as the value whatever it looks like, which lets `--deck
            // -` through; advancing `i` keeps it from being read as an option too.
            value = argv[++i];
        }
        if (!v->second(value)) {
            error = "bad value for " + arg + ": '" + value + "'";
            return std::nullopt;
        }
    }
    // Checked only after the loop, so the order of options on the command line does not matter to
    // the conflicts.
    error = conflictOf(o);
    if (!error.empty()) return std::nullopt;
    return o;
}

std::optional<std::vector<std::string>> readDeckFile(const std::string& path, std::string& error) {
    // 52 names take some 200 bytes; room to spare for white space and line ends.
    constexpr std::size_t kMaxDeckFileBytes = 64 * 1024;
    engine::SmallFile file = engine::readSmallFile(path, kMaxDeckFileBytes);
    // Any status but Read ends here, with the reader's own reason appended to the path.
    if (file.status != engine::SmallFile::Status::Read) {
        error = "cannot read the deck file " + path + ": " + file.why;
        return std::nullopt;
    }
    return readDeck(file.content, path, error);
}

// Names may be split over lines in any way, as only white space separates them. The codes keep the
// order of the text, which is the order of the deal.
std::optional<std::vector<std::string>> readDeck(std::string_view text, const std::string& source,
                                                 std::string& error) {
    std::vector<std::string> codes;
    for (const std::string& name : engine::splitWords(text)) {
        auto code = cardCodeOfName(name);
        if (!code) {
            // The text may be any file given by mistake, so the message shows 20 bytes of the word
            // at most. The cast to unsigned char keeps bytes from 0x80 up from counting as
            // negative and being replaced.
            std::string shown = name.substr(0, 20);
            for (char& c : shown) // no terminal control codes on the error line
                if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = '?';
            error = source + ": '" + shown + "' is not a card name (like H12, S1, D10)";
            return std::nullopt;
        }
        codes.push_back(*code);
        // One name too many settles the matter, so the rest is not looked at. The message below
        // then says "more than 52", as the full count is not known; a short deck gets its exact
        // count, such as 51.
        if (codes.size() > 52) break;
    }
    if (codes.size() != 52) {
        error = source + ": holds " +
                (codes.size() > 52 ? std::string("more than 52") : std::to_string(codes.size())) +
                " card names, expected 52";
        return std::nullopt;
    }
    return codes;
}
