/*
 * Turns the words after the program name into a RunOptions or a line of error text, and holds the
 * usage text. parseRunOptions reads the command first, because the command decides which options
 * are accepted, then takes the rest as pairs of option and value, with the ad and network options
 * handed on to parseAdOption. Paths and scene names are stored as given; the runner opens them and
 * fills in defaults for the empty ones.
 */
#include "app/options.h"

#include <charconv>
#include <cmath>

#include "app/script.h"

namespace app {

// The defaults, mode names and script grammar listed here are written by hand, so a change to
// parseRunOptions, to the script parser or to kDefaultSeconds needs a matching change in this
// text.
const char* usageText() {
    return "usage: airport run [--pack DIR] [--scene NAME] [--script FILE] [--data-dir DIR] [--seconds S]\n"
           "       airport play [--pack DIR] [--scene NAME] [--data-dir DIR]\n"
           "       airport shot [--pack DIR] [--scene NAME] [--script FILE] [--data-dir DIR] [--seconds S] --out "
           "FILE.png\n"
           "  run   plays the pack headless and prints one line per event\n"
           "  play  opens a window (the mouse or a finger is the pointer; Esc or closing it quits)\n"
           "  shot  runs as `run` does, then draws the scene into a PNG file (no display needed)\n"
           "  each also takes [--ads MODE]... [--consent MODE] [--network online|offline]\n"
           "  --pack DIR      scene pack folder (default: the shipped scenes)\n"
           "  --scene NAME    scene to start with (default: the pack's first scene)\n"
           "  --script FILE   touch script to play\n"
           "  --data-dir DIR  folder of the persistent store (default: $XDG_DATA_HOME/airport, else\n"
           "                  ~/.local/share/airport)\n"
           "  --seconds S     seconds of scene time to run (after the script, if any; default 5 without one)\n"
           "  --out FILE.png  shot: the picture file to write\n"
           "  --ads MODE      what the stand-in ad network answers: fill (the default), no-fill,\n"
           "                  no-status, fail-show; may be given more than once\n"
           "  --consent MODE  what its consent module answers: not-required (the default), required,\n"
           "                  no-form, error-update, error-load, error-show\n"
           "  --network STATE online (the default) or offline\n"
           "touch script, one command a line, # comments, \"names with spaces\" in double quotes:\n"
           "  drag NAME to X Y [in S]      drag NAME to world point (X, Y) over S seconds (default 0.5)\n"
           "  drag NAME onto OTHER [in S]  the same, let go just above OTHER\n"
           "  press NAME                   press and release the button NAME\n"
           "  pointer down X Y | pointer move X Y | pointer up   screen pixels\n"
           "  wait S\n"
           "  expect scene NAME | expect log TEXT | expect no log TEXT | expect shown NAME\n"
           "  expect hidden NAME | expect parent NAME PARENT | expect text NAME TEXT\n"
           "  expect on NAME TYPE | expect off NAME TYPE | expect alpha NAME A (A in 255ths)\n"
           "  expect stored KEY VALUE\n"
           "  inspect NAME                 print the object's state on one line\n"
           "  ads MODE | consent MODE | network online|offline | store KEY VALUE\n"
           "  ad close | ad reward | consent dismiss      the player closes the ad, earns its reward,\n"
           "                                             dismisses the consent form\n"
           "  ad event KIND EVENT          KIND banner, medium-rectangle, interstitial, rewarded; EVENT\n"
           "                               paid AMOUNT CURRENCY, impression, clicked, opened, closed\n"
           "exit status: 0 ran through, 1 an expect line failed, 2 bad usage, pack or script line\n";
}

namespace {

// Must be called with --ads, --consent or --network: the last branch takes whatever is left for
// --network without checking.
bool parseAdOption(const std::string& opt, const std::string& value, RunOptions& out, std::string& error) {
    if (opt == "--ads") {
        if (auto mode = platform::adsModeNamed(value)) {
            // Repeated --ads options pile up in order, and start() applies them one after another.
            // --consent and --network overwrite instead, so the last one given wins.
            out.ads.push_back(*mode);
            return true;
        }
        error = "--ads needs fill, no-fill, no-status or fail-show, found \"" + value + "\"";
    } else if (opt == "--consent") {
        // The assignment is also the test: an unknown name leaves consent without a value and
        // falls through to the error.
        if ((out.consent = platform::consentModeNamed(value))) return true;
        error = "--consent needs not-required, required, no-form, error-update, error-load or error-show, found \"" +
                value + "\"";
    } else {
        if (value == "online" || value == "offline") {
            // Without --network the optional stays empty, and start() then leaves the device's
            // reachability alone.
            out.online = value == "online";
            return true;
        }
        error = "--network needs online or offline, found \"" + value + "\"";
    }
    return false;
}

}  // namespace

// Resets out first, so nothing from an earlier parse survives. After a failure out still holds the
// options read before the bad one, so it is meaningful only when the result is true.
bool parseRunOptions(const std::vector<std::string>& args, RunOptions& out, std::string& error) {
    out = RunOptions{};
    if (args.empty() || (args[0] != "run" && args[0] != "play" && args[0] != "shot")) {
        error = args.empty() ? "missing command" : "unknown command \"" + args[0] + "\"";
        return false;
    }
    out.command = args[0];
    const bool play = out.command == "play", shot = out.command == "shot";
    for (std::size_t i = 1; i < args.size(); ++i) {
        const std::string& opt = args[i];
        const bool adOption = opt == "--ads" || opt == "--consent" || opt == "--network";
        // Stays null for --seconds and the ad options, whose values need parsing; a plain text
        // option points it at the field to fill.
        std::string* target = nullptr;
        // An option that the command does not take drops to the last branch like a misspelt one:
        // play refuses --script and --seconds, and run and play refuse --out.
        if (opt == "--pack")
            target = &out.pack;
        else if (opt == "--scene")
            target = &out.scene;
        else if (opt == "--script" && !play)
            target = &out.script;
        else if (opt == "--data-dir")
            target = &out.dataDir;
        else if (opt == "--out" && shot)
            target = &out.out;
        else if (!adOption && (opt != "--seconds" || play)) {
            error = "unknown option \"" + opt + "\" for " + out.command;
            return false;
        }
        if (i + 1 >= args.size()) {
            error = opt + " needs a value";
            return false;
        }
        // Whatever follows an option is its value, even if it looks like an option: --pack --scene
        // asks for a pack folder named --scene.
        const std::string& value = args[++i];
        if (adOption) {
            if (!parseAdOption(opt, value, out, error)) return false;
            continue;
        }
        if (target) {
            // An empty field in RunOptions means "not given", so an explicit empty value is
            // refused here; otherwise it would quietly select the default.
            if (value.empty()) {
                error = opt + " needs a value";
                return false;
            }
            *target = value;
            continue;
        }
        double s = 0;
        auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), s);
        // The number must fill the whole word, so 5s is refused at the s. from_chars also accepts
        // inf and nan, and nan would pass both range comparisons, hence isfinite. kMaxSeconds is
        // the same limit that script durations have.
        if (ec != std::errc() || end != value.data() + value.size() || !std::isfinite(s) || s < 0 || s > kMaxSeconds) {
            error = "--seconds needs a number of seconds from 0 to " + std::to_string(int(kMaxSeconds)) + ", found \"" +
                    value + "\"";
            return false;
        }
        out.seconds = s;
    }
    // Can be checked only after the loop, since --out may stand anywhere among the options.
    if (shot && out.out.empty()) {
        error = "shot needs --out FILE.png";
        return false;
    }
    return true;
}

}  // namespace app
