#pragma once
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "platform/ad_network.h"

namespace platform {

// A string as a JSON literal: quoted, control characters escaped, so it always stays on one line.
std::string quoted(const std::string& text);

struct ScreenMode {
    int width = 0;
    int height = 0;
    bool fullScreen = false;
    friend bool operator==(const ScreenMode&, const ScreenMode&) = default;
};

enum class Reachability { NotReachable = 0, ViaCarrierData = 1, ViaLocalAreaNetwork = 2 };

// What the device gives: screen mode, opening a URL, network reachability.
class Device {
public:
    // Records the request; nothing reads the mode back.
    void requestScreenMode(int width, int height, bool fullScreen);
    const std::vector<ScreenMode>& screenModeRequests() const { return screenModes_; }

    // Records the URL and, when system opening is on, hands it to the system opener as one
    // argument (never through a shell). Anything but an http(s) address is refused with one
    // error line and neither recorded nor opened.
    void openUrl(const std::string& url);
    const std::vector<std::string>& openedUrls() const { return urls_; }
    void setSystemOpening(bool on) { systemOpening_ = on; }
    // The program that opens URLs for the system (looked up on PATH unless it holds a '/').
    void setSystemOpener(std::string program) { systemOpener_ = std::move(program); }

    Reachability reachability() const { return reachability_; }
    void setReachability(Reachability r) { reachability_ = r; }

    std::function<void(const ScreenMode&)> onScreenMode;
    std::function<void(const std::string&)> onUrl;
    std::function<void(const std::string&)> onError;

private:
    void report(const std::string& line) const;
    void launch(const std::string& url) const;

    std::vector<ScreenMode> screenModes_;
    std::vector<std::string> urls_;
    bool systemOpening_ = false;
    std::string systemOpener_ = "xdg-open";
    Reachability reachability_ = Reachability::ViaLocalAreaNetwork;
};

// The persistent store of integers: one file in a data folder, written atomically on every change
// (temporary file, flush, rename). A damaged file is moved aside and reported in one error line;
// the store then starts empty. Without a data folder it lives in memory only.
class IntStore {
public:
    IntStore() = default;
    explicit IntStore(std::string dataDir, std::function<void(const std::string&)> onError = {});

    int get(const std::string& key, int fallback = 0) const;
    bool has(const std::string& key) const;
    // Returns false (and reports) when the value could not be written to lasting storage.
    bool set(const std::string& key, int value);

    const std::string& filePath() const { return file_; }
    const std::map<std::string, int>& values() const { return values_; }

private:
    void load();
    bool save() const;
    void report(const std::string& line) const;

    std::string dir_;
    std::string file_;
    std::map<std::string, int> values_;
    std::function<void(const std::string&)> onError_;
    // Off when a file we could neither read nor move aside is in the way: writing would replace it.
    bool writable_ = true;
};

struct Platform {
    Device device;
    IntStore store;
    AdNetwork ads;
};

}  // namespace platform
