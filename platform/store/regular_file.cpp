// Opening regular files only: O_NOFOLLOW | O_NONBLOCK, then fstat.
#include "platform/store/regular_file.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

const char* kind_of(mode_t mode) {
    if (S_ISFIFO(mode)) {
        return "a FIFO";
    }
    if (S_ISCHR(mode) || S_ISBLK(mode)) {
        return "a device";
    }
    if (S_ISLNK(mode)) {
        return "a symbolic link";
    }
    if (S_ISDIR(mode)) {
        return "a folder";
    }
    if (S_ISSOCK(mode)) {
        return "a socket";
    }
    return "not a regular file";
}

} // namespace

PathKind path_kind(const std::string& path, std::string& what) {
    struct stat st {};

    if (::lstat(path.c_str(), &st) != 0) {
        if (errno == ENOENT || errno == ENOTDIR) {
            return PathKind::missing;
        }
        what = std::strerror(errno);
        return PathKind::other;
    }
    if (S_ISREG(st.st_mode)) {
        return PathKind::regular;
    }
    what = kind_of(st.st_mode);
    return PathKind::other;
}

int open_regular(const std::string& path, int flags, mode_t mode, std::string& error) {
    const bool truncate = (flags & O_TRUNC) != 0;
    const int fd =
        ::open(path.c_str(), (flags & ~O_TRUNC) | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, mode);
    if (fd < 0) {
        error = errno == ELOOP ? "is a symbolic link, not a regular file" : std::strerror(errno);
        return -1;
    }

    struct stat st {};

    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        error = std::string("is ") + kind_of(st.st_mode) + ", not a regular file";
        ::close(fd);
        return -1;
    }
    // Regular: reads and writes may block as usual again.
    const int status = ::fcntl(fd, F_GETFL);
    if (status != -1) {
        ::fcntl(fd, F_SETFL, status & ~O_NONBLOCK);
    }
    if (truncate && ::ftruncate(fd, 0) != 0) {
        error = std::strerror(errno);
        ::close(fd);
        return -1;
    }
    return fd;
}

std::string read_regular(const std::string& path, std::string& text) {
    std::string error;
    const int fd = open_regular(path, O_RDONLY, 0, error);
    if (fd < 0) {
        return error;
    }
    text.clear();
    char buffer[8192];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n < 0) {
            error = std::strerror(errno);
            break;
        }
        if (n == 0) {
            break;
        }
        text.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(fd);
    return error;
}

std::string read_asset(const std::string& path, std::string& text, std::size_t largest) {
    text.clear();
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        return errno == ENOENT ? "missing" : std::strerror(errno);
    }

    struct stat st {};

    std::string error;
    if (::fstat(fd, &st) != 0) {
        error = std::strerror(errno);
    } else if (!S_ISREG(st.st_mode)) {
        error = std::string("is ") + kind_of(st.st_mode) + ", not a regular file";
    } else if (static_cast<std::uintmax_t>(st.st_size) > largest) {
        error = "holds more than " + std::to_string(largest) + " bytes";
    }
    if (error.empty()) {
        const int status = ::fcntl(fd, F_GETFL);
        if (status != -1) {
            ::fcntl(fd, F_SETFL, status & ~O_NONBLOCK);
        }
        // One byte more than it holds: a file that grew since fstat is read to its end.
        text.resize(static_cast<std::size_t>(st.st_size) + 1);
    }
    std::size_t got = 0;
    while (error.empty()) {
        if (got == text.size()) {
            if (text.size() > largest) {
                error = "holds more than " + std::to_string(largest) + " bytes";
                break;
            }
            text.resize(std::min(text.size() * 2, largest + 1));
        }
        const ssize_t n = ::read(fd, text.data() + got, text.size() - got);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n < 0) {
            error = std::strerror(errno);
        } else if (n == 0) {
            break;
        } else {
            got += static_cast<std::size_t>(n);
        }
    }
    ::close(fd);
    text.resize(error.empty() ? got : 0);
    return error;
}

std::string read_regular_exact(const std::string& path, std::size_t size,
                               std::vector<std::uint8_t>& bytes) {
    bytes.clear();
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        return std::strerror(errno);
    }

    struct stat st {};

    std::string error;
    if (::fstat(fd, &st) != 0) {
        error = std::strerror(errno);
    } else if (!S_ISREG(st.st_mode)) {
        error = std::string("is ") + kind_of(st.st_mode) + ", not a regular file";
    } else if (static_cast<std::uintmax_t>(st.st_size) != size) {
        error = "holds " + std::to_string(st.st_size) + " bytes, not " + std::to_string(size);
    }
    if (error.empty()) {
        // Regular: reads may block as usual again.
        const int status = ::fcntl(fd, F_GETFL);
        if (status != -1) {
            ::fcntl(fd, F_SETFL, status & ~O_NONBLOCK);
        }
    }
    // One byte more than wanted: a file that grew since fstat is told apart.
    bytes.resize(error.empty() ? size + 1 : 0);
    std::size_t got = 0;
    while (error.empty() && got < bytes.size()) {
        const ssize_t n = ::read(fd, bytes.data() + got, bytes.size() - got);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n < 0) {
            error = std::strerror(errno);
        } else if (n == 0) {
            break;
        } else {
            got += static_cast<std::size_t>(n);
        }
    }
    ::close(fd);
    if (error.empty() && got != size) {
        error = "holds " + std::to_string(got) + " bytes, not " + std::to_string(size);
    }
    if (!error.empty()) {
        bytes.clear();
        return error;
    }
    bytes.resize(size);
    return error;
}

} // namespace platform
