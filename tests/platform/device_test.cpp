/*
 * Checks how Device records screen mode and address requests and passes them on to its callbacks.
 * An address is judged first: a refused one leaves one error line and is neither recorded nor
 * passed on, an accepted one is kept unchanged. The opener tests go further and start a small
 * script in a temporary folder, which writes down its arguments so that the test can read what was
 * really run.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/platform.h"

namespace {

namespace fs = std::filesystem;
using platform::Device;
using platform::ScreenMode;

TEST(DeviceScreenMode, EveryRequestIsRecordedAndPassedOnInOrder) {
    Device device;
    std::vector<ScreenMode> seen;
    device.onScreenMode = [&](const ScreenMode& mode) { seen.push_back(mode); };
    device.requestScreenMode(1280, 768, true);
    // The same mode again on purpose: requests are not merged, so three calls give three entries.
    device.requestScreenMode(1280, 768, true);
    device.requestScreenMode(800, 600, false);
    const std::vector<ScreenMode> expected = {{1280, 768, true}, {1280, 768, true}, {800, 600, false}};
    EXPECT_EQ(device.screenModeRequests(), expected);
    EXPECT_EQ(seen, expected);
}

struct UrlLog {
    std::vector<std::string> opened;
    std::vector<std::string> errors;
    // The callbacks keep a pointer to this log, so it must stay in place for as long as the device
    // may call them.
    void attach(Device& device) {
        device.onUrl = [this](const std::string& url) { opened.push_back(url); };
        device.onError = [this](const std::string& line) { errors.push_back(line); };
    }
};

// Grouped by what is wrong: texts a program could take for an option, local paths, other schemes,
// a web scheme without a host or with broken punctuation, and spaces or control characters.
const std::vector<std::string> refusedUrls = {
    "",
    "-h",
    "--version",
    "-https://a.example",
    "/usr/bin/xterm",
    "file:///etc/passwd",
    "javascript:alert(1)",
    "mailto:someone@a.example",
    "ftp://a.example/file",
    "market://details?id=com.a",
    "http://",
    "https:",
    "https//a.example",
    " https://a.example",
    "https://a.example/with space",
    "https://a.example/\nsecond line",
    "https://a.example/\x7f",
};

TEST(DeviceUrl, AnythingButAWebAddressIsRefusedWithOneLine) {
    for (const std::string& url : refusedUrls) {
        SCOPED_TRACE(url);
        // A new device and log for each address, so that exactly one error can be expected each
        // time.
        Device device;
        UrlLog log;
        log.attach(device);
        device.openUrl(url);
        EXPECT_TRUE(device.openedUrls().empty());
        EXPECT_TRUE(log.opened.empty());
        ASSERT_EQ(log.errors.size(), 1u);
        EXPECT_NE(log.errors[0].find("refused"), std::string::npos) << log.errors[0];
        // One of the addresses contains a line break, which must not split the error into two
        // lines.
        EXPECT_EQ(log.errors[0].find('\n'), std::string::npos) << log.errors[0];
    }
}

TEST(DeviceUrl, WebAddressesAreRecordedAndPassedOnUnchanged) {
    // The scheme is accepted in capitals and not rewritten. Quotes, "$", "|" and backquotes are
    // kept as they are too, since nothing here may treat them as shell syntax.
    const std::vector<std::string> urls = {
        "https://store.example/store/apps/details?id=com.a.b",
        "https://store.example/store/apps/dev?id=7348290016654723901",
        "HTTP://A.EXAMPLE",
        "https://a.example/?q='x'&r=\"y\";$(touch%20z)|`w`",
    };
    Device device;
    UrlLog log;
    log.attach(device);
    for (const std::string& url : urls) device.openUrl(url);
    EXPECT_EQ(device.openedUrls(), urls);
    EXPECT_EQ(log.opened, urls);
    EXPECT_TRUE(log.errors.empty()) << log.errors.front();
}

class DeviceOpenerTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "airport-opener-XXXXXX").string();
        // mkdtemp writes the chosen name over the X characters, so it needs a string it can
        // change; the real path is in pattern afterwards.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir = pattern;
        // Stands in for the system opener: notes how many arguments it got and the first one.
        opener = dir / "fake-opener";
        std::ofstream script(opener);
        script << "#!/bin/sh\nprintf '%s|%s\\n' \"$#\" \"$1\" >> '" << (dir / "calls").string() << "'\n";
        // Closed before it is run: the text must be written out, and Linux will not execute a file
        // that is still open for writing.
        script.close();
        fs::permissions(opener, fs::perms::owner_all);
    }
    void TearDown() override { fs::remove_all(dir); }

    // If the script has not run there is no file, and the result is an empty text. The waiting
    // loop below depends on that.
    std::string calls() const {
        std::ifstream in(dir / "calls");
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }

    // The opener runs as a separate process, so its output is polled for up to 10 seconds. The
    // extra 100 milliseconds give an unwanted second run time to show itself.
    std::string waitForCalls() const {
        for (int i = 0; i < 1000 && calls().empty(); ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        return calls();
    }

    fs::path dir;
    fs::path opener;
};

TEST_F(DeviceOpenerTest, OpenerRunsOnlyWhenSwitchedOnAndGetsTheUrlAsOneArgument) {
    Device device;
    UrlLog log;
    log.attach(device);
    device.setSystemOpener(opener.string());
    // An opener is set but opening is still off, so this address is recorded without starting
    // anything.
    device.openUrl("https://a.example/off-by-default");

    device.setSystemOpening(true);
    for (const std::string& url : refusedUrls) device.openUrl(url);
    // If a shell ever read this address, the part in brackets would create the file "z", which is
    // checked for below.
    const std::string url = "https://a.example/?q='x'&r=\"y\";$(touch%20" + (dir / "z").string() + ")";
    device.openUrl(url);

    // One line in total, with an argument count of 1: the quotes and "&" did not split the
    // address, and no refused address started the opener.
    EXPECT_EQ(waitForCalls(), "1|" + url + "\n");
    EXPECT_FALSE(fs::exists(dir / "z"));
    EXPECT_EQ(log.errors.size(), refusedUrls.size());
    // Two: the one sent while opening was off and the last one.
    EXPECT_EQ(device.openedUrls().size(), 2u);
}

TEST_F(DeviceOpenerTest, MissingOpenerIsReportedAndTheUrlStillRecorded) {
    Device device;
    UrlLog log;
    log.attach(device);
    device.setSystemOpener((dir / "no-such-opener").string());
    device.setSystemOpening(true);
    device.openUrl("https://a.example/");
    // Failing to start the opener is reported but does not undo the record of the address.
    ASSERT_EQ(log.errors.size(), 1u);
    EXPECT_NE(log.errors[0].find("could not start"), std::string::npos) << log.errors[0];
    EXPECT_EQ(device.openedUrls().size(), 1u);
}

}  // namespace
