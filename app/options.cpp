#include "app/options.h"

#include <charconv>
#include <cmath>

#include "app/script.h"

namespace app {

const char* usageText() {
    return "usage: airport run [--pack DIR] [--scene NAME] [--script FILE] [--data-dir DIR] [--seconds S]\n"
           "  --pack DIR      scene pack folder (default: the shipped scenes)\n"
           "  --scene NAME    scene to start with (default: the pack's first scene)\n"
           "  --script FILE   touch script to play\n"
           "  --data-dir DIR  folder of the persistent store (default: a fresh temporary folder)\n"
           "  --seconds S     seconds of scene time to run (after the script, if any; default 5 without one)\n"
           "touch script, one command a line, # comments, \"names with spaces\" in double quotes:\n"
           "  drag NAME to X Y [in S]      drag NAME to world point (X, Y) over S seconds (default 0.5)\n"
           "  drag NAME onto OTHER [in S]  the same, let go just above OTHER\n"
           "  press NAME                   press and release the button NAME\n"
           "  pointer down X Y | pointer move X Y | pointer up   screen pixels\n"
           "  wait S\n"
           "  expect scene NAME | expect log TEXT | expect shown NAME | expect hidden NAME\n"
           "  expect parent NAME PARENT | expect text NAME TEXT\n"
           "  expect on NAME TYPE | expect off NAME TYPE | expect alpha NAME A (A in 255ths)\n"
           "  inspect NAME                 print the object's state on one line\n"
           "exit status: 0 ran through, 1 an expect line failed, 2 bad usage, pack or script line\n";
}

bool parseRunOptions(const std::vector<std::string>& args, RunOptions& out, std::string& error) {
    out = RunOptions{};
    if (args.empty() || args[0] != "run") {
        error = args.empty() ? "missing command" : "unknown command \"" + args[0] + "\"";
        return false;
    }
    for (std::size_t i = 1; i < args.size(); ++i) {
        const std::string& opt = args[i];
        std::string* target = nullptr;
        if (opt == "--pack")
            target = &out.pack;
        else if (opt == "--scene")
            target = &out.scene;
        else if (opt == "--script")
            target = &out.script;
        else if (opt == "--data-dir")
            target = &out.dataDir;
        else if (opt != "--seconds") {
            error = "unknown option \"" + opt + "\"";
            return false;
        }
        if (i + 1 >= args.size()) {
            error = opt + " needs a value";
            return false;
        }
        const std::string& value = args[++i];
        if (target) {
            if (value.empty()) {
                error = opt + " needs a value";
                return false;
            }
            *target = value;
            continue;
        }
        double s = 0;
        auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), s);
        if (ec != std::errc() || end != value.data() + value.size() || !std::isfinite(s) || s < 0 || s > kMaxSeconds) {
            error = "--seconds needs a number of seconds from 0 to " + std::to_string(int(kMaxSeconds)) + ", found \"" +
                    value + "\"";
            return false;
        }
        out.seconds = s;
    }
    return true;
}

}  // namespace app
