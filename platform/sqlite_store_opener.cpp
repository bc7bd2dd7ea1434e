// The store opener: the SQLite medium's verdict on the file decides between using it, moving it
// aside for a fresh store, and a run in memory. Renames never replace an existing file.
#include "platform/sqlite_store_opener.h"

#include "platform/sqlite_medium.h"

#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <filesystem>

namespace platform {

namespace {

namespace fs = std::filesystem;

// The files SQLite may keep beside a database; they belong to it and move with it.
constexpr std::array<const char*, 3> companions = {"-journal", "-wal", "-shm"};

constexpr const char* not_read_notice =
    "Your saved progress could not be read, so the game starts afresh. The old file is kept as ";
constexpr const char* not_saved_notice =
    "Your progress cannot be saved on this device right now. You can play on, but nothing from "
    "this session will be kept.";
constexpr const char* neither_notice =
    "Your saved progress could not be read, and progress cannot be saved on this device right "
    "now. You can play on, but nothing from this session will be kept.";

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

OpenedStore in_memory(std::map<std::string, std::int32_t, std::less<>> values) {
    OpenedStore store;
    store.medium = std::make_unique<MemoryMedium>(std::move(values));
    return store;
}

} // namespace

OpenedStore open_store_or_keep_aside(const std::string& path, const DateTime& now) {
    SqliteMedium::OpenResult first = SqliteMedium::open(path);
    if (first.medium) {
        OpenedStore store;
        store.medium = std::move(first.medium);
        store.persistent = true;
        return store;
    }
    if (first.failure == SqliteMedium::Failure::unavailable) {
        // The file (if any) stays as it is; what could be read is played on in memory.
        OpenedStore store = in_memory(std::move(first.values));
        store.notice = first.values_read ? not_saved_notice : neither_notice;
        store.log_lines.push_back("store: " + first.error +
                                  "; this run keeps its values in memory and saves nothing");
        return store;
    }

    const Aside aside = keep_aside(path, now);
    if (aside.path.empty()) {
        OpenedStore store = in_memory({});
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
        OpenedStore store = in_memory({});
        store.notice = neither_notice;
        store.kept_aside = aside.path;
        lines.push_back("store: " + aside.error +
                        "; no fresh store is made beside it, this run saves nothing");
        store.log_lines = std::move(lines);
        return store;
    }
    SqliteMedium::OpenResult fresh = SqliteMedium::open(path);
    if (!fresh.medium) {
        OpenedStore store = in_memory({});
        store.notice = neither_notice;
        store.kept_aside = aside.path;
        lines.push_back("store: a fresh store cannot be made: " + fresh.error +
                        "; this run keeps its values in memory and saves nothing");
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

} // namespace platform
