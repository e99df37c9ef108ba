#include "app/script.h"

#include <charconv>
#include <cmath>
#include <climits>
#include <sstream>

#include "engine/files.h"
#include "engine/log.h"
#include "platform/ad_network.h"

namespace app {

namespace {

// Carries just the reason, because the parsers that throw it do not know their line. parseScript
// is where it is caught, so a new caller of parseCommand has to catch it too.
struct LineError {
    std::string message;
};

// A word of the script in an error line, cut where it is long.
std::string inShortQuotes(const std::string& word) { return engine::shortQuote(word, "\""); }

// from_chars accepts no leading plus, so one is skipped. The number must reach the end of the word
// and be finite: +1.5 is read as 1.5, while 1.5s, inf and an empty word fail.
bool parseNumber(const std::string& word, double& out) {
    const char* first = word.data();
    const char* last = first + word.size();
    if (first != last && *first == '+') ++first;
    auto [end, ec] = std::from_chars(first, last, out);
    return ec == std::errc() && end == last && std::isfinite(out);
}

double number(const std::string& word, const char* what) {
    double v = 0;
    if (!parseNumber(word, v)) throw LineError{std::string("expected ") + what + ", found " + inShortQuotes(word)};
    return v;
}

double duration(const std::string& word) {
    double v = number(word, "a number of seconds");
    if (v < 0) throw LineError{"seconds cannot be negative: " + engine::shortQuote(word, "")};
    if (v > kMaxSeconds)
        throw LineError{"more than " + std::to_string(int(kMaxSeconds)) + " seconds: " + engine::shortQuote(word, "")};
    return v;
}

float coordinate(const std::string& word) {
    double v = number(word, "a coordinate");
    if (std::fabs(v) > 1e7) throw LineError{"coordinate out of range: " + engine::shortQuote(word, "")};
    return static_cast<float>(v);
}

// Reads the words of one command; each accessor names what it wanted when the line runs short.
class Words {
public:
    explicit Words(std::vector<std::string> w) : w_(std::move(w)) {}
    bool done() const { return i_ >= w_.size(); }
    const std::string& next(const char* what) {
        if (done()) throw LineError{std::string("missing ") + what};
        return w_[i_++];
    }
    // Every word from here on, joined by single blanks.
    std::string rest(const char* what) {
        std::string s = next(what);
        while (!done()) s += " " + w_[i_++];
        return s;
    }
    void expectWord(const char* word) {
        if (done() || w_[i_] != word) throw LineError{std::string("expected \"") + word + "\"" + found()};
        ++i_;
    }
    bool take(const char* word) {
        if (done() || w_[i_] != word) return false;
        ++i_;
        return true;
    }
    void finish() {
        if (!done()) throw LineError{"unexpected " + inShortQuotes(w_[i_]) + " at the end of the line"};
    }

private:
    std::string found() const { return done() ? ", found the end of the line" : ", found " + inShortQuotes(w_[i_]); }
    std::vector<std::string> w_;
    std::size_t i_ = 0;
};

long long wholeNumber(const std::string& word, const char* what, long long low, long long high) {
    const char* first = word.data();
    const char* last = first + word.size();
    if (first != last && *first == '+') ++first;
    long long v = 0;
    auto [end, ec] = std::from_chars(first, last, v);
    if (ec == std::errc::result_out_of_range || (ec == std::errc() && end == last && (v < low || v > high)))
        throw LineError{std::string(what) + " out of range (" + std::to_string(low) + " to " + std::to_string(high) +
                        "): " + engine::shortQuote(word, "")};
    if (ec != std::errc() || end != last)
        throw LineError{std::string("expected ") + what + ", found " + inShortQuotes(word)};
    return v;
}

// A word that must be one of a fixed set; `named` says whether it is.
template <class Named>
std::string oneOf(Words& w, const char* what, Named named, const char* choices) {
    std::string word = w.next(what);
    if (!named(word))
        throw LineError{std::string("unknown ") + what + " " + inShortQuotes(word) + " (" + choices + ")"};
    return word;
}

Command parseAd(Words& w) {
    Command c;
    const std::string& what = w.next("\"close\", \"reward\" or \"event\"");
    if (what == "close") {
        c.kind = CommandKind::AdClose;
    } else if (what == "reward") {
        c.kind = CommandKind::AdReward;
    } else if (what == "event") {
        c.kind = CommandKind::AdEvent;
        c.name = oneOf(w, "ad kind", platform::adTargetNamed, "banner, medium-rectangle, interstitial or rewarded");
        c.other = oneOf(w, "ad event", platform::adEventNamed, "paid, impression, clicked, opened or closed");
        if (c.other == "paid") {
            c.number = wholeNumber(w.next("the paid amount"), "a paid amount", 0, LLONG_MAX);
            c.currency = w.next("the currency code");
        }
    } else {
        throw LineError{"expected \"close\", \"reward\" or \"event\", found " + inShortQuotes(what)};
    }
    return c;
}

Command parseDrag(Words& w) {
    Command c;
    c.name = w.next("the name of the object to drag");
    const std::string& how = w.next("\"to\" or \"onto\"");
    if (how == "to") {
        c.kind = CommandKind::DragTo;
        c.x = coordinate(w.next("the x coordinate"));
        c.y = coordinate(w.next("the y coordinate"));
    } else if (how == "onto") {
        c.kind = CommandKind::DragOnto;
        c.other = w.next("the name of the object to drop onto");
    } else {
        throw LineError{"expected \"to\" or \"onto\", found " + inShortQuotes(how)};
    }
    c.seconds = kDefaultDragSeconds;
    if (w.take("in")) c.seconds = duration(w.next("the drag's seconds"));
    return c;
}

Command parsePointer(Words& w) {
    Command c;
    const std::string& what = w.next("\"down\", \"move\" or \"up\"");
    if (what == "up") {
        c.kind = CommandKind::PointerUp;
        return c;
    }
    if (what == "down")
        c.kind = CommandKind::PointerDown;
    else if (what == "move")
        c.kind = CommandKind::PointerMove;
    else
        throw LineError{"expected \"down\", \"move\" or \"up\", found " + inShortQuotes(what)};
    c.x = coordinate(w.next("the x coordinate"));
    c.y = coordinate(w.next("the y coordinate"));
    return c;
}

Command parseExpect(Words& w) {
    Command c;
    const std::string& what =
        w.next("what to expect (scene, log, no log, shown, hidden, parent, text, on, off, alpha or stored)");
    if (what == "scene") {
        c.kind = CommandKind::ExpectScene;
        c.name = w.next("the scene name");
    } else if (what == "log") {
        c.kind = CommandKind::ExpectLog;
        c.name = w.rest("the text to look for");
    } else if (what == "no") {
        w.expectWord("log");
        c.kind = CommandKind::ExpectNoLog;
        c.name = w.rest("the text to look for");
    } else if (what == "shown") {
        c.kind = CommandKind::ExpectShown;
        c.name = w.next("the object name");
    } else if (what == "hidden") {
        c.kind = CommandKind::ExpectHidden;
        c.name = w.next("the object name");
    } else if (what == "parent") {
        c.kind = CommandKind::ExpectParent;
        c.name = w.next("the object name");
        c.other = w.next("the parent's name");
    } else if (what == "text") {
        c.kind = CommandKind::ExpectText;
        c.name = w.next("the object name");
        c.other = w.next("the text");
    } else if (what == "on" || what == "off") {
        c.kind = what == "on" ? CommandKind::ExpectOn : CommandKind::ExpectOff;
        c.name = w.next("the object name");
        c.other = w.next("the component type");
    } else if (what == "alpha") {
        c.kind = CommandKind::ExpectAlpha;
        c.name = w.next("the object name");
        double a = number(w.next("the alpha in 255ths"), "the alpha in 255ths");
        if (a < 0 || a > 255) throw LineError{"the alpha is 0 to 255: " + std::to_string(a)};
        c.x = static_cast<float>(a);
    } else if (what == "stored") {
        c.kind = CommandKind::ExpectStored;
        c.name = w.next("the stored key");
        c.number = wholeNumber(w.next("the stored value"), "a stored value", INT_MIN, INT_MAX);
    } else {
        throw LineError{"unknown expectation " + inShortQuotes(what) +
                        " (scene, log, no log, shown, hidden, parent, text, on, off, alpha or stored)"};
    }
    return c;
}

Command parseCommand(std::vector<std::string> words) {
    Words w(std::move(words));
    const std::string verb = w.next("a command");
    Command c;
    if (verb == "drag") {
        c = parseDrag(w);
    } else if (verb == "press") {
        c.kind = CommandKind::Press;
        c.name = w.next("the button name");
    } else if (verb == "pointer") {
        c = parsePointer(w);
    } else if (verb == "wait") {
        c.kind = CommandKind::Wait;
        c.seconds = duration(w.next("the seconds to wait"));
    } else if (verb == "expect") {
        c = parseExpect(w);
    } else if (verb == "inspect") {
        c.kind = CommandKind::Inspect;
        c.name = w.next("the object name");
    } else if (verb == "ads") {
        c.kind = CommandKind::AdsMode;
        c.name = oneOf(w, "ads mode", platform::adsModeNamed, "fill, no-fill, no-status or fail-show");
    } else if (verb == "ad") {
        c = parseAd(w);
    } else if (verb == "consent") {
        c.name = oneOf(
            w, "consent mode", [](const std::string& m) { return m == "dismiss" || platform::consentModeNamed(m); },
            "not-required, required, no-form, error-update, error-load, error-show or dismiss");
        c.kind = c.name == "dismiss" ? CommandKind::ConsentDismiss : CommandKind::ConsentMode;
    } else if (verb == "network") {
        c.kind = CommandKind::Network;
        c.name = oneOf(
            w, "network state", [](const std::string& m) { return m == "online" || m == "offline"; },
            "online or offline");
    } else if (verb == "store") {
        c.kind = CommandKind::Store;
        c.name = w.next("the key to store under");
        c.number = wholeNumber(w.next("the value to store"), "a stored value", INT_MIN, INT_MAX);
    } else {
        throw LineError{"unknown command " + inShortQuotes(verb)};
    }
    w.finish();
    return c;
}

}  // namespace

bool splitWords(const std::string& line, std::vector<std::string>& words, std::string& error) {
    words.clear();
    std::size_t i = 0;
    const std::size_t n = line.size();
    auto blank = [](char ch) { return ch == ' ' || ch == '\t' || ch == '\r'; };
    while (i < n && blank(line[i])) ++i;
    // Only a whole line is a comment: a # inside one is text, as in the ad lines ("ads banner #5 show").
    if (i < n && line[i] == '#') return true;
    while (i < n) {
        if (blank(line[i])) {
            ++i;
            continue;
        }
        std::string word;
        if (line[i] == '"') {
            ++i;
            bool closed = false;
            while (i < n) {
                char ch = line[i++];
                if (ch == '"') {
                    closed = true;
                    break;
                }
                if (ch == '\\' && i < n && (line[i] == '"' || line[i] == '\\')) ch = line[i++];
                word += ch;
            }
            if (!closed) {
                error = "a quoted name is not closed";
                return false;
            }
            if (i < n && !blank(line[i])) {
                error = "a closing quote must be followed by a blank";
                return false;
            }
        } else {
            while (i < n && !blank(line[i])) word += line[i++];
        }
        words.push_back(std::move(word));
    }
    return true;
}

// Starts out afresh with no commands. After a failure out holds the commands before the bad line,
// so it should be played only if the result is true.
bool parseScript(const std::string& text, const std::string& file, Script& out, std::string& error) {
    out.file = file;
    out.commands.clear();
    std::istringstream in(text);
    std::string line;
    int number = 0;
    std::vector<std::string> words;
    while (std::getline(in, line)) {
        // Blank and comment lines count too, so the number matches what an editor shows.
        ++number;
        std::string splitError;
        if (!splitWords(line, words, splitError)) {
            error = engine::printableLine(file + ":" + std::to_string(number) + ": " + splitError);
            return false;
        }
        if (words.empty()) continue;
        try {
            // The words are moved away here, and the vector is used again for the next line; that
            // works because splitWords clears it first.
            Command c = parseCommand(std::move(words));
            c.line = number;
            // Keeps the line as written, with any comment, for the touch lines and failure
            // messages. The loop below trims blanks and carriage returns from its end.
            c.source = line;
            while (!c.source.empty() && (c.source.back() == '\r' || c.source.back() == ' ')) c.source.pop_back();
            out.commands.push_back(std::move(c));
        } catch (const LineError& e) {
            error = engine::printableLine(file + ":" + std::to_string(number) + ": " + e.message);
            return false;
        }
    }
    return true;
}

bool loadScript(const std::string& path, Script& out, std::string& error) {
    std::string text, why;
    // If the file cannot be read, out is left untouched, as parsing has not begun.
    if (!engine::readRegularFile(path, text, why)) {
        error = engine::printableLine(path + ": cannot read the script: " + why);
        return false;
    }
    return parseScript(text, path, out, error);
}

}  // namespace app
