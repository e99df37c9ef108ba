#pragma once
#include <optional>
#include <string>
#include <vector>

#include "platform/ad_network.h"

namespace app {

// Exit codes of `airport`.
constexpr int kExitOk = 0;
constexpr int kExitExpectFailed = 1;
constexpr int kExitBadInput = 2;  // bad usage, a bad pack or a bad script line

constexpr double kDefaultSeconds = 5;

struct RunOptions {
    std::string command;  // "run", "play" (a window) or "shot" (a picture file)
    std::string pack;     // empty: the shipped pack
    std::string scene;    // empty: the manifest's first scene
    std::string script;   // empty: just run for `seconds`
    std::string dataDir;  // empty: the user's data folder ($XDG_DATA_HOME/airport, ~/.local/share/airport)
    std::optional<double> seconds;
    std::string out;  // shot: the PNG file to write
    // What the ad network stand-in answers, applied in order before the first scene loads.
    std::vector<platform::AdsMode> ads;
    std::optional<platform::ConsentMode> consent;
    std::optional<bool> online;
};

const char* usageText();

// Parses the words after the program name ("run", "--pack", DIR, ...): the command "run", "play"
// or "shot" and its options. Returns false and sets `error` on bad usage.
bool parseRunOptions(const std::vector<std::string>& args, RunOptions& out, std::string& error);

}  // namespace app
