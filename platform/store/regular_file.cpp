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

// Two ways of checking a path share kind_of for their wording. path_kind looks at the entry with
// lstat and opens nothing, while open_regular opens first and then runs fstat on the descriptor,
// so its check applies to the very file it opened. read_regular builds on open_regular.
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

// Reads and writes on `fd` block as usual again (once it is known to be a regular file).
void set_blocking(int fd) {
    const int status = ::fcntl(fd, F_GETFL);
    if (status != -1) {
        ::fcntl(fd, F_SETFL, status & ~O_NONBLOCK);
    }
}

// Opens one of the program's own files for reading: a link is followed, the open does not wait
// on a FIFO, and only a regular file is kept (its descriptor blocking again, `st` its status).
// -1 with `error` saying why, and `missing` when nothing is at the path.
int open_asset(const std::string& path, struct stat& st, bool& missing, std::string& error) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        missing = errno == ENOENT;
        error = std::strerror(errno);
        return -1;
    }
    if (::fstat(fd, &st) != 0) {
        error = std::strerror(errno);
    } else if (!S_ISREG(st.st_mode)) {
        error = std::string("is ") + kind_of(st.st_mode) + ", not a regular file";
    }
    if (!error.empty()) {
        ::close(fd);
        return -1;
    }
    set_blocking(fd);
    return fd;
}

// Reads from `fd` into `data` from `got` on, until `size` bytes are there or the file ends;
// returns an empty string or why not.
std::string fill(int fd, char* data, std::size_t size, std::size_t& got) {
    while (got < size) {
        const ssize_t n = ::read(fd, data + got, size - got);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n < 0) {
            return std::strerror(errno);
        }
        if (n == 0) {
            break;
        }
        got += static_cast<std::size_t>(n);
    }
    return {};
}

} // namespace

PathKind path_kind(const std::string& path, std::string& what) {
    struct stat st {};

    if (::lstat(path.c_str(), &st) != 0) {
        // ENOTDIR arises when a parent is not a folder, as with "a/b" where "a" is a plain file,
        // so nothing can exist at the path.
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
    set_blocking(fd);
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
    // Cleared only after the open succeeds: a failed open leaves the caller's text as it was,
    // while a read error further on leaves the bytes read so far.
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

    struct stat st {};

    bool missing = false;
    std::string error;
    const int fd = open_asset(path, st, missing, error);
    if (fd < 0) {
        return missing ? "missing" : error;
    }
    if (static_cast<std::uintmax_t>(st.st_size) > largest) {
        error = "holds more than " + std::to_string(largest) + " bytes";
    } else {
        // One byte more than it holds: a file that grew since fstat is read to its end.
        text.resize(static_cast<std::size_t>(st.st_size) + 1);
    }
    std::size_t got = 0;
    while (error.empty()) {
        error = fill(fd, text.data(), text.size(), got);
        if (!error.empty() || got < text.size()) {
            break; // its end reached
        }
        if (text.size() > largest) {
            error = "holds more than " + std::to_string(largest) + " bytes";
            break;
        }
        text.resize(std::min(text.size() * 2, largest + 1));
    }
    ::close(fd);
    text.resize(error.empty() ? got : 0);
    return error;
}

std::string read_regular_exact(const std::string& path, std::size_t size,
                               std::vector<std::uint8_t>& bytes) {
    bytes.clear();

    struct stat st {};

    bool missing = false;
    std::string error;
    const int fd = open_asset(path, st, missing, error);
    if (fd < 0) {
        return error;
    }
    std::size_t got = 0;
    if (static_cast<std::uintmax_t>(st.st_size) != size) {
        error = "holds " + std::to_string(st.st_size) + " bytes, not " + std::to_string(size);
    } else {
        // One byte more than wanted: a file that grew since fstat is told apart.
        bytes.resize(size + 1);
        error = fill(fd, reinterpret_cast<char*>(bytes.data()), bytes.size(), got);
        if (error.empty() && got != size) {
            error = "holds " + std::to_string(got) + " bytes, not " + std::to_string(size);
        }
    }
    ::close(fd);
    bytes.resize(error.empty() ? size : 0);
    return error;
}

} // namespace platform
