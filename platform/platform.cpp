/*
 * Records a device's screen-mode and web-address requests, and keeps named integers that last
 * between runs. Device stores each accepted request, then calls its callback, and hands an address
 * to the system's opener only when that is switched on. IntStore fills its map from a JSON file
 * once, on construction; reads come from memory, and each set changes the map first and then
 * rewrites the whole file. Problems go to the error callback, or to standard error when there is
 * none.
 */
#include "platform/platform.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <nlohmann/json.hpp>

extern char** environ;

namespace platform {

// Gives the text as a JSON string, quotes and escapes included. Invalid UTF-8 is replaced rather
// than thrown on, so even a bad key can be named in a report.
std::string quoted(const std::string& text) {
    return nlohmann::json(text).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// Relies on dump's default strict handling, which throws type_error on bytes that are not UTF-8.
bool validUtf8(const std::string& text) {
    try {
        (void)json(text).dump();
        return true;
    } catch (const json::type_error&) { return false; }
}

// Only `text` is folded, and only A to Z, so `prefix` must be given in lower case.
bool startsWithNoCase(const std::string& text, const std::string& prefix) {
    if (text.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i) {
        char c = text[i];
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c != prefix[i]) return false;
    }
    return true;
}

// Only web addresses go to the opener: no file paths, no other schemes, nothing it could take
// for an option, no spaces or control characters.
bool isWebAddress(const std::string& url) {
    size_t scheme = startsWithNoCase(url, "https://") ? 8 : startsWithNoCase(url, "http://") ? 7 : 0;
    if (scheme == 0 || url.size() == scheme) return false;
    // Unsigned, because with a signed char bytes from 0x80 up would be negative and fail the test
    // below as control characters.
    for (unsigned char c : url) {
        if (c <= 0x20 || c == 0x7f) return false;
    }
    return true;
}

std::string errorText(int error) { return std::strerror(error); }

bool writeAll(int fd, const std::string& text) {
    size_t done = 0;
    while (done < text.size()) {
        ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        // A write may take only part of the text; the next round continues from there.
        done += static_cast<size_t>(n);
    }
    return true;
}

// Reads the whole file; returns false with errno set when it cannot.
bool readAll(const std::string& path, std::string& text) {
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    char buffer[65536];
    for (;;) {
        ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR) continue;
            // close may change errno, and the caller builds its message from it.
            int error = errno;
            ::close(fd);
            errno = error;
            return false;
        }
        if (n == 0) break;
        text.append(buffer, static_cast<size_t>(n));
    }
    ::close(fd);
    return true;
}

// Returns an empty string when the text is a JSON object of 32-bit integers, else what is wrong.
std::string parseValues(const std::string& text, std::map<std::string, int>& values) {
    json data;
    try {
        data = json::parse(text);
    } catch (const json::parse_error& e) {
        std::string what = e.what();
        // The library's messages open with a bracketed exception name; only the part after "] " is
        // kept.
        size_t tag = what.find("] ");
        return tag == std::string::npos ? what : what.substr(tag + 2);
    }
    if (!data.is_object()) return "not a JSON object";
    for (const auto& [key, value] : data.items()) {
        if (!value.is_number_integer()) return "the value of " + quoted(key) + " is not an integer";
        // Unsigned values are tested as unsigned first: 18446744073709551615 read as a signed
        // 64-bit number would become -1 and pass.
        bool inRange = value.is_number_unsigned()
                           ? value.get<std::uint64_t>() <= INT_MAX
                           : value.get<std::int64_t>() >= INT_MIN && value.get<std::int64_t>() <= INT_MAX;
        if (!inRange) return "the value of " + quoted(key) + " is out of range";
        // Entries read before a bad one stay in `values`, so on an error the caller must clear it.
        values[key] = static_cast<int>(value.get<std::int64_t>());
    }
    return {};
}

bool pathExists(const std::string& path) {
    std::error_code ec;
    // The link itself is examined, not its target, so a dangling link still counts as a name in
    // use.
    return fs::exists(fs::symlink_status(path, ec));
}

}  // namespace

// --- Device ---

void Device::requestScreenMode(int width, int height, bool fullScreen) {
    screenModes_.push_back({width, height, fullScreen});
    if (onScreenMode) onScreenMode(screenModes_.back());
}

void Device::openUrl(const std::string& url) {
    if (!isWebAddress(url)) {
        report("device: refused to open " + quoted(url) + ": not an http(s) address");
        return;
    }
    // Recorded and announced whether or not the system opener is used; a refused address gets
    // neither.
    urls_.push_back(url);
    if (onUrl) onUrl(url);
    if (systemOpening_) launch(url);
}

void Device::report(const std::string& line) const {
    if (onError) {
        onError(line);
    } else {
        std::cerr << line << '\n';
    }
}

void Device::launch(const std::string& url) const {
    // A short-lived middle process starts the opener and exits at once, so the opener (which may
    // run as long as the browser) is never ours to wait for and leaves no zombie behind.
    pid_t middle = ::fork();
    if (middle < 0) {
        report("device: could not start " + systemOpener_ + ": " + errorText(errno));
        return;
    }
    if (middle == 0) {
        std::string program = systemOpener_;
        std::string argument = url;
        char* argv[] = {program.data(), argument.data(), nullptr};
        pid_t opener = 0;
        // posix_spawnp returns an error number, or 0 on success. It becomes the exit status, which
        // is how the parent learns why a start failed.
        int result = ::posix_spawnp(&opener, argv[0], nullptr, nullptr, argv, environ);
        ::_exit(result);
    }
    int status = 0;
    while (::waitpid(middle, &status, 0) < 0) {
        if (errno != EINTR) {
            report("device: lost track of " + systemOpener_ + ": " + errorText(errno));
            return;
        }
    }
    // Ended by a signal, so there is no error number to show.
    if (!WIFEXITED(status)) {
        report("device: could not start " + systemOpener_);
    } else if (WEXITSTATUS(status) != 0) {
        report("device: could not start " + systemOpener_ + ": " + errorText(WEXITSTATUS(status)));
    }
}

// --- IntStore ---

IntStore::IntStore(std::string dataDir, std::function<void(const std::string&)> onError)
    : dir_(std::move(dataDir)), onError_(std::move(onError)) {
    // Without a folder the store lives in memory only, and `set` reports success without writing.
    if (dir_.empty()) return;
    file_ = (fs::path(dir_) / "store.json").string();
    load();
}

int IntStore::get(const std::string& key, int fallback) const {
    auto it = values_.find(key);
    return it == values_.end() ? fallback : it->second;
}

bool IntStore::has(const std::string& key) const { return values_.count(key) != 0; }

// The new value is readable at once even when false is returned; false means that saving it did
// not fully succeed.
bool IntStore::set(const std::string& key, int value) {
    values_[key] = value;
    if (dir_.empty()) return true;
    if (!validUtf8(key)) {
        report("store: key " + quoted(key) + " is not valid UTF-8; it is kept in memory only");
        return false;
    }
    return save();
}

void IntStore::report(const std::string& line) const {
    if (onError_) {
        onError_(line);
    } else {
        std::cerr << line << '\n';
    }
}

void IntStore::load() {
    std::error_code ec;
    fs::create_directories(dir_, ec);
    if (ec) {
        report("store: could not create the data folder " + dir_ + ": " + ec.message());
        return;
    }
    // A temporary file left by a write that was cut short; the store file itself is still whole.
    ::unlink((file_ + ".tmp").c_str());

    if (!pathExists(file_)) return;
    std::string text;
    std::string problem;
    if (!readAll(file_, text)) {
        problem = "unreadable: " + errorText(errno);
    } else {
        problem = parseValues(text, values_);
    }
    if (problem.empty()) return;
    // For {"a": 1, "b": "x"}, "a" was already stored when "b" failed; a damaged file must
    // contribute nothing.
    values_.clear();

    std::string aside;
    // Takes the first free number, since rename would replace an earlier damaged copy of the same
    // name.
    for (int n = 1;; ++n) {
        aside = file_ + ".damaged-" + std::to_string(n);
        if (!pathExists(aside)) break;
    }
    if (::rename(file_.c_str(), aside.c_str()) != 0) {
        // Blocks every later save, which would otherwise overwrite the damaged file still in
        // place.
        writable_ = false;
        report("store: " + file_ + " is damaged (" + problem + ") and could not be moved aside (" + errorText(errno) +
               "); the store starts empty and is kept in memory only");
        return;
    }
    report("store: " + file_ + " is damaged (" + problem + "); moved aside to " + aside + ", the store starts empty");
}

bool IntStore::save() const {
    if (!writable_) {
        report("store: not written: " + file_ + " is in the way");
        return false;
    }
    json data = json::object();
    for (const auto& [key, value] : values_) {
        // A key that is not UTF-8 stays in the map after `set` turned it down; writing it would
        // make dump throw and stop the other keys being saved.
        if (validUtf8(key)) data[key] = value;
    }
    std::string text = data.dump(1) + "\n";

    std::error_code ec;
    fs::create_directories(dir_, ec);
    if (ec) {
        report("store: could not create the data folder " + dir_ + ": " + ec.message());
        return false;
    }
    // Write the whole new file beside the old one and swap it in with one rename, so a kill at any
    // moment leaves either the old or the new contents, never a part of either.
    std::string temp = file_ + ".tmp";
    auto fail = [&](const std::string& step) {
        // Taken before unlink, which may change errno.
        int error = errno;
        ::unlink(temp.c_str());
        report("store: could not write " + file_ + " (" + step + "): " + errorText(error));
        return false;
    };
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return fail("open");
    // The data is flushed before the rename, so the final name cannot come to point at contents
    // that never reached the disk.
    if (!writeAll(fd, text) || ::fsync(fd) != 0) {
        int error = errno;
        ::close(fd);
        errno = error;
        return fail("write");
    }
    if (::close(fd) != 0) return fail("close");
    if (::rename(temp.c_str(), file_.c_str()) != 0) return fail("rename");

    // The rename itself lasts only once the folder is flushed; some file systems cannot (EINVAL).
    int folder = ::open(dir_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // From here on the new file is already in place; a failure means only that the rename may not
    // survive a crash.
    if (folder < 0) return fail("open folder");
    if (::fsync(folder) != 0 && errno != EINVAL) {
        int error = errno;
        ::close(folder);
        errno = error;
        return fail("flush folder");
    }
    ::close(folder);
    return true;
}

}  // namespace platform
