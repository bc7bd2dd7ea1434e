// Safe removal of a folder of the app's data folder (the purchase service's local data, which the
// app deletes at each completed purchase). Pure functions over the file system; they never touch
// anything outside the data folder and never follow a symbolic link: a link is removed itself.
#pragma once

#include <filesystem>
#include <string>

namespace platform {

// Deletes `folder` with everything in it, but only when it lies strictly inside `data_dir` once
// both are resolved (a relative `folder` is taken relative to `data_dir`; links among the folders
// above it are followed only to check where they lead). Inside the folder nothing is followed: a
// link, at the top or anywhere below, is removed as a link and its target is left alone.
// Returns an empty text when the folder is gone (also when there was none), otherwise what was
// refused or failed; after a failure part of the contents may be left.
std::string remove_inside_data_folder(const std::filesystem::path& data_dir,
                                      const std::filesystem::path& folder);

} // namespace platform
