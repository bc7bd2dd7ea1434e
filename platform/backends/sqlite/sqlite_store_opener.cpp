// The store opener: the SQLite medium's verdict on the file decides between using it, moving it
// aside for a fresh store, and a run in memory. Renames never replace an existing file.
#include "platform/backends/sqlite/sqlite_store_opener.h"

#include "platform/backends/sqlite/sqlite_medium.h"
#include "platform/store/regular_file.h"

#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <set>
#include <sys/stat.h>
#include <tuple>
#include <unistd.h>

namespace platform {

namespace {

namespace fs = std::filesystem;

// The files SQLite may keep beside a database; they belong to it and move with it.
constexpr std::array<const char*, 3> companions = {"-journal", "-wal", "-shm"};

constexpr const char* not_read_notice =
    "Your saved progress could not be read, so the game starts afresh. The old file is kept as ";
constexpr const char* not_saved_notice = store_not_saved_notice;
// A run that could not read the player's store must never write over it.
constexpr const char* neither_notice =
    "Your saved progress could not be read, and progress cannot be saved on this device right "
    "now. You can play on, but nothing from this session will be kept.";
// A run that read nothing because nothing was there to read may save once it can.
constexpr const char* fresh_not_saved_notice =
    "Your saved progress could not be read, and progress cannot be saved on this device right "
    "now. You can play on: the game keeps trying to save.";

std::string two_digits(int n) {
    return (n < 10 ? "0" : "") + std::to_string(n);
}

std::string stamp(const DateTime& t) {
    return std::to_string(t.year()) + two_digits(t.month()) + two_digits(t.day()) + "-" +
           two_digits(t.hour()) + two_digits(t.minute()) + two_digits(t.second());
}

bool exists(const std::string& path) {
    std::error_code ec;
    return fs::exists(fs::symlink_status(path, ec));
}

// Renames without ever replacing what is at `to`. 0 on success, else the errno (EEXIST when `to`
// is taken).
int rename_no_replace(const std::string& from, const std::string& to) {
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) {
        return 0;
    }
    if (errno != EINVAL && errno != ENOSYS) {
        return errno;
    }
    // A file system without the flag: look first (another program could still race us here).
    if (exists(to)) {
        return EEXIST;
    }
    return std::rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
}

struct Aside {
    std::string path;  // empty when the file could not be moved
    std::string error; // why not, or what of its companions stayed behind
};

// Moves the file at `path` and its companions to the first free name "<path>.unreadable-STAMP",
// "...-2", ...
Aside keep_aside(const std::string& path, const DateTime& now) {
    const std::string base = path + ".unreadable-" + stamp(now);
    for (int n = 1; n < 1000; ++n) {
        const std::string candidate = n == 1 ? base : base + "-" + std::to_string(n);
        bool taken = false;
        for (const char* suffix : companions) {
            taken = taken || exists(candidate + suffix);
        }
        if (taken) {
            continue;
        }
        const int error = rename_no_replace(path, candidate);
        if (error == EEXIST) {
            continue;
        }
        if (error != 0) {
            return {{}, std::strerror(error)};
        }
        Aside aside{candidate, {}};
        for (const char* suffix : companions) {
            if (!exists(path + suffix)) {
                continue;
            }
            if (const int e = rename_no_replace(path + suffix, candidate + suffix); e != 0) {
                aside.error += (aside.error.empty() ? "" : "; ") + path + suffix +
                               " could not be moved beside it: " + std::strerror(e);
            }
        }
        return aside;
    }
    return {{}, "every name from " + base + " to " + base + "-999 is taken"};
}

OpenedStore in_memory(std::map<std::string, std::int32_t, std::less<>> values, bool may_save) {
    OpenedStore store;
    store.medium = std::make_unique<MemoryMedium>(std::move(values));
    store.may_save_later = may_save;
    return store;
}

// Copies the regular file `from` to the new file `to` byte for byte and syncs it; never replaces
// a file. Returns an empty string or why not.
std::string copy_file(const std::string& from, const std::string& to) {
    std::string text;
    if (std::string error = read_regular(from, text); !error.empty()) {
        return from + ": " + error;
    }
    const int fd = ::open(to.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0) {
        return to + ": " + std::strerror(errno);
    }
    std::size_t done = 0;
    std::string error;
    while (done < text.size() && error.empty()) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno != EINTR) {
            error = to + ": " + std::strerror(errno);
        } else if (n > 0) {
            done += static_cast<std::size_t>(n);
        }
    }
    if (error.empty() && ::fsync(fd) != 0) {
        error = to + ": " + std::strerror(errno);
    }
    ::close(fd);
    return error;
}

// A journal beside the store is replayed into it by SQLite at the first read: if it belongs to
// another database, the player's file is changed before any check can look at it. So the store
// and its journal are first copied together to "<path>.before-journal-STAMP" (and its
// "-journal"), from which the player's file can always be recovered by hand. Returns the copy's
// path (empty when there is no journal) or sets `error` (then nothing may open the store).
// Whether another process holds the store's RESERVED lock (SQLite's byte at 0x40000001): its
// journal is then that process's transaction under way, which SQLite does not replay.
bool reserved_by_another(const std::string& path) {
    std::string error;
    const int fd = open_regular(path, O_RDONLY, 0, error);
    if (fd < 0) {
        return false;
    }

    struct flock lock {};

    lock.l_type = F_WRLCK;
    lock.l_whence = SEEK_SET;
    lock.l_start = 0x40000001;
    lock.l_len = 1;
    const bool held = ::fcntl(fd, F_GETLK, &lock) == 0 && lock.l_type != F_UNLCK;
    ::close(fd);
    return held;
}

std::string copy_aside_before_journal(const std::string& path, const DateTime& now,
                                      std::string& error) {
    std::string what;
    const std::string journal = path + "-journal";

    struct stat st {};

    if (path_kind(path, what) != PathKind::regular ||
        path_kind(journal, what) != PathKind::regular || ::lstat(journal.c_str(), &st) != 0 ||
        st.st_size == 0 || reserved_by_another(path)) {
        return {};
    }
    // A journal copied once in this run (the store then could not be opened) is not copied again
    // at every retry.
    static std::set<std::tuple<dev_t, ino_t, off_t, std::int64_t>> copied;
    const auto seen = std::make_tuple(st.st_dev, st.st_ino, st.st_size,
                                      static_cast<std::int64_t>(st.st_mtim.tv_sec) * 1000000000 +
                                          st.st_mtim.tv_nsec);
    if (copied.contains(seen)) {
        return {};
    }
    const std::string base = path + ".before-journal-" + stamp(now);
    for (int n = 1; n < 1000; ++n) {
        const std::string candidate = n == 1 ? base : base + "-" + std::to_string(n);
        if (exists(candidate) || exists(candidate + "-journal")) {
            continue;
        }
        if (std::string e = copy_file(path, candidate); !e.empty()) {
            error =
                "the store could not be copied aside before its journal is replayed (" + e + ")";
            return {};
        }
        if (std::string e = copy_file(journal, candidate + "-journal"); !e.empty()) {
            error = "the journal could not be copied aside before it is replayed (" + e + ")";
            return {};
        }
        copied.insert(seen);
        return candidate;
    }
    error = "every name from " + base + " to " + base + "-999 is taken";
    return {};
}

OpenedStore open_checked(const std::string& path, const DateTime& now) {
    SqliteMedium::OpenResult first = SqliteMedium::open(path);
    if (first.medium) {
        OpenedStore store;
        store.medium = std::move(first.medium);
        store.persistent = true;
        return store;
    }
    if (first.failure == SqliteMedium::Failure::unavailable) {
        // The file (if any) stays as it is; what could be read is played on in memory, and saved
        // once the store can be written. What could not be read is never written over.
        OpenedStore store = in_memory(std::move(first.values), first.values_read);
        store.notice = first.values_read ? not_saved_notice : neither_notice;
        store.log_lines.push_back(
            "store: " + first.error +
            (first.values_read ? "; this run keeps its values in memory until the store "
                                 "can be written"
                               : "; this run keeps its values in memory and saves nothing"));
        return store;
    }

    const Aside aside = keep_aside(path, now);
    if (aside.path.empty()) {
        OpenedStore store = in_memory({}, false);
        store.notice = neither_notice;
        store.log_lines.push_back("store: " + first.error + "; it could not be moved aside (" +
                                  aside.error +
                                  ") and is left as it is; this run keeps its values in memory "
                                  "and saves nothing");
        return store;
    }
    std::vector<std::string> lines = {"store: " + first.error + "; kept aside as " + aside.path};
    const std::string kept_name = fs::path(aside.path).filename().string();
    if (!aside.error.empty()) {
        // A journal left at the old name would be taken for the fresh store's own.
        OpenedStore store = in_memory({}, false);
        store.notice = neither_notice;
        store.kept_aside = aside.path;
        lines.push_back("store: " + aside.error +
                        "; no fresh store is made beside it, this run saves nothing");
        store.log_lines = std::move(lines);
        return store;
    }
    SqliteMedium::OpenResult fresh = SqliteMedium::open(path);
    if (!fresh.medium) {
        // The unreadable file is safe aside; the run starts from nothing and may save later.
        OpenedStore store = in_memory({}, true);
        store.notice = fresh_not_saved_notice;
        store.kept_aside = aside.path;
        lines.push_back("store: a fresh store cannot be made: " + fresh.error +
                        "; this run keeps its values in memory until the store can be written");
        store.log_lines = std::move(lines);
        return store;
    }
    OpenedStore store;
    store.medium = std::move(fresh.medium);
    store.persistent = true;
    store.notice = not_read_notice + kept_name + ".";
    store.kept_aside = aside.path;
    lines.push_back("store: a fresh store is made at " + path);
    store.log_lines = std::move(lines);
    return store;
}

} // namespace

OpenedStore open_store_or_keep_aside(const std::string& path, const DateTime& now) {
    std::string copy_error;
    const std::string journal_copy = copy_aside_before_journal(path, now, copy_error);
    if (!copy_error.empty()) {
        OpenedStore store = in_memory({}, false);
        store.notice = neither_notice;
        store.log_lines.push_back("store: " + path + ": a journal is beside it and " + copy_error +
                                  "; it is left as it is, this run keeps its values in memory "
                                  "and saves nothing");
        return store;
    }
    OpenedStore store = open_checked(path, now);
    if (!journal_copy.empty()) {
        store.journal_copy = journal_copy;
        store.log_lines.insert(store.log_lines.begin(),
                               "store: " + path + " had a journal beside it; both were copied to " +
                                   journal_copy + " before it was replayed");
    }
    return store;
}

} // namespace platform
