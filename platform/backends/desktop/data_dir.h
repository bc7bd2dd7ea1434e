// Where the desktop game keeps the player's data: $XDG_DATA_HOME/yatzy, or
// ~/.local/share/yatzy when that is not set. Plain functions over the environment.
#pragma once

#include <string>

namespace platform {

// The folder for a given environment (null or empty values count as unset).
std::string data_dir_for(const char* xdg_data_home, const char* home);

// The folder for this process's environment (falls back to the password database for HOME).
std::string default_data_dir();

// The folder for what may be made again, kept to start sooner: $XDG_CACHE_HOME/yatzy, or
// ~/.cache/yatzy when that is not set (null or empty values count as unset; relative ones are
// ignored). Empty without either.
std::string cache_dir_for(const char* xdg_cache_home, const char* home);

// The same for this process's environment.
std::string default_cache_dir();

// Creates the folder and its parents; returns an empty string or what went wrong.
std::string make_dirs(const std::string& path);

} // namespace platform
