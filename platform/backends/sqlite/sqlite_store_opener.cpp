// The store opener: the SQLite medium's verdict on the file decides between using it, moving it
// aside for a fresh store, and a run in memory. Renames never replace an existing file.
#include "platform/backends/sqlite/sqlite_store_opener.h"

#include "platform/backends/sqlite/sqlite_medium.h"
#include "platform/store/regular_file.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <optional>
#include <set>
#include <sys/stat.h>
#include <tuple>
#include <unistd.h>
#include <utility>

namespace platform {

namespace {

namespace fs = std::filesystem;

// The files SQLite may keep beside a database; they belong to it and move with it.
constexpr std::array<const char*, 3> companions = {"-journal", "-wal", "-shm"};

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

// The pairs of copies made before a journal was replayed that are kept: a copy matters only
// until the player has looked at what the replay gave, and every crash in the middle of a
// commit leaves a journal, so older pairs go (only regular files named exactly as they are made).
constexpr std::size_t journal_copies_kept = 3;

// A copy's place in time: the stamp in its name and its number within that second.
using CopyOrder = std::pair<std::string, int>;

// "<name>.before-journal-YYYYMMDD-HHMMSS" with an optional "-N": the copy's order, or nothing
// for any other name.
std::optional<CopyOrder> copy_order(const std::string& name, const std::string& prefix) {
    if (name.size() < prefix.size() + 15 || name.compare(0, prefix.size(), prefix) != 0) {
        return std::nullopt;
    }
    const std::string stamp_text = name.substr(prefix.size(), 15);
    const std::string rest = name.substr(prefix.size() + 15);
    for (std::size_t i = 0; i < stamp_text.size(); ++i) {
        const bool digit = std::isdigit(static_cast<unsigned char>(stamp_text[i])) != 0;
        if (i == 8 ? stamp_text[i] != '-' : !digit) {
            return std::nullopt;
        }
    }
    if (rest.empty()) {
        return CopyOrder{stamp_text, 1};
    }
    if (rest.size() < 2 || rest.size() > 4 || rest[0] != '-' ||
        !std::all_of(rest.begin() + 1, rest.end(),
                     [](unsigned char c) { return std::isdigit(c) != 0; })) {
        return std::nullopt;
    }
    return CopyOrder{stamp_text, std::stoi(rest.substr(1))};
}

// The copies of the store at `path` made before a journal was replayed (each named without its
// "-journal"), oldest first.
std::vector<std::pair<CopyOrder, fs::path>> journal_copies(const std::string& path) {
    const fs::path store(path);
    const fs::path folder = store.has_parent_path() ? store.parent_path() : fs::path(".");
    const std::string prefix = store.filename().string() + ".before-journal-";
    std::vector<std::pair<CopyOrder, fs::path>> copies;
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        if (auto order = copy_order(it->path().filename().string(), prefix)) {
            copies.emplace_back(*order, it->path());
        }
    }
    std::sort(copies.begin(), copies.end());
    return copies;
}

// The number the next copy of this second takes: after every copy of it there is, so that the
// newest always sorts last (a number freed by the removal of an older copy is not taken again).
int next_copy_number(const std::string& path, const std::string& stamp_text) {
    int next = 1;
    for (const auto& [order, file] : journal_copies(path)) {
        if (order.first == stamp_text) {
            next = std::max(next, order.second + 1);
        }
    }
    return next;
}

// Removes all but the newest journal_copies_kept copies of the store at `path` made before a
// journal was replayed, each with its "-journal"; returns a log line when it removed any.
std::string prune_journal_copies(const std::string& path) {
    const auto copies = journal_copies(path);
    std::string removed;
    std::error_code ec;
    for (std::size_t i = 0; i + journal_copies_kept < copies.size(); ++i) {
        const fs::path& copy = copies[i].second;
        for (const fs::path& file : {copy, fs::path(copy.string() + "-journal")}) {
            std::string what;
            if (path_kind(file.string(), what) == PathKind::regular && fs::remove(file, ec)) {
                removed += (removed.empty() ? "" : ", ") + file.filename().string();
            }
        }
    }
    return removed.empty() ? std::string()
                           : "store: older copies made before a journal was replayed are "
                             "removed (the newest " +
                                 std::to_string(journal_copies_kept) + " are kept): " + removed;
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
    for (int n = next_copy_number(path, stamp(now)); n < 1000; ++n) {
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
        store.trouble = first.values_read ? StoreTrouble::not_saved : StoreTrouble::neither;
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
        store.trouble = StoreTrouble::neither;
        store.log_lines.push_back("store: " + first.error + "; it could not be moved aside (" +
                                  aside.error +
                                  ") and is left as it is; this run keeps its values in memory "
                                  "and saves nothing");
        return store;
    }
    std::vector<std::string> lines = {"store: " + first.error + "; kept aside as " + aside.path};
    if (!aside.error.empty()) {
        // A journal left at the old name would be taken for the fresh store's own.
        OpenedStore store = in_memory({}, false);
        store.trouble = StoreTrouble::neither;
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
        store.trouble = StoreTrouble::fresh_not_saved;
        store.kept_aside = aside.path;
        lines.push_back("store: a fresh store cannot be made: " + fresh.error +
                        "; this run keeps its values in memory until the store can be written");
        store.log_lines = std::move(lines);
        return store;
    }
    OpenedStore store;
    store.medium = std::move(fresh.medium);
    store.persistent = true;
    store.trouble = StoreTrouble::not_read;
    store.kept_aside = aside.path;
    lines.push_back("store: a fresh store is made at " + path);
    store.log_lines = std::move(lines);
    return store;
}

} // namespace

std::string notice_text(const OpenedStore& store, const ArtLibrary& art) {
    switch (store.trouble) {
    case StoreTrouble::none:
        return {};
    case StoreTrouble::not_read: {
        std::string text = art.text("Store.not_read");
        const std::string file = fs::path(store.kept_aside).filename().string();
        if (const std::size_t at = text.find("{file}"); at != std::string::npos) {
            text.replace(at, 6, file);
        }
        return text;
    }
    case StoreTrouble::not_saved:
        return art.text("Store.not_saved");
    case StoreTrouble::fresh_not_saved:
        return art.text("Store.fresh_not_saved");
    case StoreTrouble::neither:
        return art.text("Store.neither");
    }
    return {};
}

OpenedStore open_store_or_keep_aside(const std::string& path, const DateTime& now) {
    std::string copy_error;
    const std::string journal_copy = copy_aside_before_journal(path, now, copy_error);
    if (!copy_error.empty()) {
        OpenedStore store = in_memory({}, false);
        store.trouble = StoreTrouble::neither;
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
        if (std::string pruned = prune_journal_copies(path); !pruned.empty()) {
            store.log_lines.insert(store.log_lines.begin() + 1, std::move(pruned));
        }
    }
    return store;
}

} // namespace platform
