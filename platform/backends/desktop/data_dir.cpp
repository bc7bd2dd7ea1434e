// XDG data and cache folder resolution.
#include "platform/backends/desktop/data_dir.h"

#include <cstdlib>
#include <filesystem>
#include <pwd.h>
#include <system_error>
#include <unistd.h>

namespace platform {

// Picks the data and cache folders from environment values and creates a folder on request. The
// two *_for functions work only on their arguments, while the default_* ones feed them the live
// environment and home_dir(). Choosing a path creates nothing; that takes a separate make_dirs
// call.
std::string data_dir_for(const char* xdg_data_home, const char* home) {
    // The XDG rules ignore a relative XDG_DATA_HOME.
    if (xdg_data_home != nullptr && xdg_data_home[0] == '/') {
        return std::string(xdg_data_home) + "/yatzy";
    }
    if (home != nullptr && home[0] != '\0') {
        return std::string(home) + "/.local/share/yatzy";
    }
    // Relative, so it lands under whatever the working directory is when the path is used.
    return "yatzy-data";
}

namespace {

// May return null when the user has no password entry. The pointer belongs to the C library, so
// callers build their strings from it at once.
const char* home_dir() {
    const char* home = std::getenv("HOME");
    if (home == nullptr || home[0] == '\0') {
        if (const passwd* pw = getpwuid(getuid())) {
            home = pw->pw_dir;
        }
    }
    return home;
}

} // namespace

std::string default_data_dir() {
    return data_dir_for(std::getenv("XDG_DATA_HOME"), home_dir());
}

std::string cache_dir_for(const char* xdg_cache_home, const char* home) {
    if (xdg_cache_home != nullptr && xdg_cache_home[0] == '/') {
        return std::string(xdg_cache_home) + "/yatzy";
    }
    // With XDG_CACHE_HOME "cache" and HOME "/home/u", the relative value is skipped and the result
    // is "/home/u/.cache/yatzy".
    if (home != nullptr && home[0] != '\0') {
        return std::string(home) + "/.cache/yatzy";
    }
    return {};
}

std::string default_cache_dir() {
    return cache_dir_for(std::getenv("XDG_CACHE_HOME"), home_dir());
}

std::string make_dirs(const std::string& path) {
    std::error_code ec;
    // The error_code overload reports failure through ec instead of throwing; a folder that
    // already exists is no error.
    std::filesystem::create_directories(path, ec);
    if (ec) {
        return "cannot create the data folder " + path + ": " + ec.message();
    }
    return {};
}

} // namespace platform
