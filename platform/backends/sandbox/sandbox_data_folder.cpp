// Removal inside the data folder: the folder is checked by its resolved parent and then deleted
// through directory handles, entry by entry, without following links (so a folder swapped for a
// link half-way is not followed either).
#include "platform/backends/sandbox/sandbox_data_folder.h"

#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>
#include <vector>

namespace platform {

namespace fs = std::filesystem;

namespace {

std::string describe(const fs::path& path, const char* what, int error) {
    return "cannot " + std::string(what) + " " + path.string() + " (" + std::strerror(error) + ")";
}

std::string remove_entry_at(int dir_fd, const std::string& name, const fs::path& shown);

// Removes everything in the directory open as `fd` (which this takes over and closes); returns
// the first failure, going on with the other entries after one.
std::string remove_contents(int fd, const fs::path& shown) {
    DIR* dir = ::fdopendir(fd);
    if (dir == nullptr) {
        const int error = errno;
        ::close(fd);
        return describe(shown, "read the folder", error);
    }
    std::vector<std::string> names;
    errno = 0;
    while (const dirent* entry = ::readdir(dir)) {
        const std::string name = entry->d_name;
        if (name != "." && name != "..") {
            names.push_back(name);
        }
    }
    std::string first_failure;
    if (errno != 0) {
        first_failure = describe(shown, "read the folder", errno);
    }
    for (const std::string& name : names) {
        std::string failure = remove_entry_at(::dirfd(dir), name, shown / name);
        if (first_failure.empty()) {
            first_failure = std::move(failure);
        }
    }
    ::closedir(dir);
    return first_failure;
}

// Removes the entry `name` of the directory open as `dir_fd`: a folder with its contents, anything
// else (a link included) by itself.
std::string remove_entry_at(int dir_fd, const std::string& name, const fs::path& shown) {
    struct stat st {};

    if (::fstatat(dir_fd, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) {
        return errno == ENOENT ? std::string() : describe(shown, "examine", errno);
    }
    if (!S_ISDIR(st.st_mode)) {
        if (::unlinkat(dir_fd, name.c_str(), 0) != 0 && errno != ENOENT) {
            return describe(shown, "remove", errno);
        }
        return {};
    }
    const int fd = ::openat(dir_fd, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) {
        return describe(shown, "open the folder", errno);
    }
    std::string failure = remove_contents(fd, shown);
    if (::unlinkat(dir_fd, name.c_str(), AT_REMOVEDIR) != 0 && errno != ENOENT && failure.empty()) {
        failure = describe(shown, "remove the folder", errno);
    }
    return failure;
}

// Whether `inner` lies below `outer` or is `outer` (both resolved, without "." or "..").
bool is_within(const fs::path& inner, const fs::path& outer) {
    auto i = inner.begin();
    for (auto o = outer.begin(); o != outer.end(); ++o, ++i) {
        if (o->empty()) {
            continue; // a trailing separator
        }
        if (i == inner.end() || *i != *o) {
            return false;
        }
    }
    return true;
}

} // namespace

std::string remove_inside_data_folder(const fs::path& data_dir, const fs::path& folder) {
    if (data_dir.empty()) {
        return "refused to remove " + folder.string() + ": there is no data folder";
    }
    std::error_code error;
    const fs::path root = fs::canonical(data_dir, error);
    if (error) {
        return "refused to remove " + folder.string() + ": the data folder " + data_dir.string() +
               " cannot be resolved (" + error.message() + ")";
    }
    fs::path target = (folder.is_relative() ? data_dir / folder : folder).lexically_normal();
    if (!target.has_filename()) {
        target = target.parent_path(); // "a/b/" names "a/b"
    }
    const fs::path name = target.filename();
    if (name.empty() || name == "." || name == "..") {
        return "refused to remove " + folder.string() + ": it names no folder";
    }
    // The folders above the target may be links; where they lead decides.
    const fs::path parent = fs::weakly_canonical(target.parent_path(), error);
    if (error) {
        return "refused to remove " + folder.string() + ": its place cannot be resolved (" +
               error.message() + ")";
    }
    if (!is_within(parent, root)) {
        return "refused to remove " + folder.string() + ": it is not inside the data folder " +
               root.string();
    }
    const int parent_fd = ::open(parent.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (parent_fd < 0) {
        if (errno == ENOENT) {
            return {}; // nothing there
        }
        return describe(parent, "open the folder", errno);
    }
    std::string failure = remove_entry_at(parent_fd, name.string(), parent / name);
    ::close(parent_fd);
    return failure;
}

} // namespace platform
