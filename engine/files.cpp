#include "engine/files.h"

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace engine {

namespace {

const char* kindFault(const struct stat& st) {
    if (S_ISDIR(st.st_mode)) return "it is a folder";
    if (!S_ISREG(st.st_mode)) return "it is not a regular file";
    if (static_cast<unsigned long long>(st.st_size) > kMaxFileBytes) return "it is larger than 64 MB";
    return nullptr;
}

}  // namespace

bool readRegularFile(const std::string& path, std::string& text, std::string& why) {
    // Looked at before opening, so that opening has no effect on a device; looked at again on the
    // open file, which may have been swapped in between. O_NONBLOCK keeps a FIFO from waiting for
    // a writer.
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) {
        why = std::strerror(errno);
        return false;
    }
    if (const char* fault = kindFault(st)) {
        why = fault;
        return false;
    }
    int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        why = std::strerror(errno);
        return false;
    }
    const char* fault = ::fstat(fd, &st) != 0 ? "it cannot be examined" : kindFault(st);
    std::string out;
    char buf[65536];
    while (!fault) {
        ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            why = std::strerror(errno);
            ::close(fd);
            return false;
        }
        if (n == 0) break;
        out.append(buf, static_cast<std::size_t>(n));
        if (out.size() > kMaxFileBytes) fault = "it is larger than 64 MB";  // it grew while we read
    }
    ::close(fd);
    if (fault) {
        why = fault;
        return false;
    }
    text = std::move(out);
    return true;
}

}  // namespace engine
