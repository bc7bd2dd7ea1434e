// Opening files of the player's data folder safely: only regular files are opened, never through
// a symbolic link and never blocking on a FIFO or a device (a FIFO or a device node named like one
// of our files would otherwise hang the game or be written to). Plain functions, no state.
#pragma once

#include <cstdint>
#include <string>
#include <sys/types.h>
#include <vector>

namespace platform {

// What is found at a path, without following a link.
enum class PathKind { missing, regular, other };

// The kind of the entry at `path`; for `other`, `what` names it ("a FIFO", "a device", "a
// symbolic link", "a folder", "a socket"), and for an error it says why.
PathKind path_kind(const std::string& path, std::string& what);

// Opens `path` with `flags` (O_RDONLY, O_WRONLY | O_CREAT | O_APPEND, ...; O_TRUNC is applied
// only once the file is known to be regular) without following a link or blocking, then checks
// that it is a regular file. Returns the descriptor (close-on-exec, blocking again), or -1 with
// `error` saying why ("is a FIFO, not a regular file" for anything else).
int open_regular(const std::string& path, int flags, mode_t mode, std::string& error);

// Reads the whole regular file at `path` into `text`; returns an empty string or why not.
std::string read_regular(const std::string& path, std::string& text);

// Reads one of the program's own files whole (an asset, which an installation may link to: a link
// is followed) into `text` when what the path names is a regular file of at most `largest` bytes;
// opened without blocking. Returns an empty string or why not ("missing", "is a folder, not a
// regular file", "holds more than 1048576 bytes"). In one read, not through the streams, which
// took the browser's start some ms for a few files.
std::string read_asset(const std::string& path, std::string& text,
                       std::size_t largest = std::size_t{64} << 20);

// Reads one of the program's own files (an asset, which an installation may link to: a link is
// followed) when what the path names is a regular file of exactly `size` bytes; opened without
// blocking and never read past `size`. Returns an empty string or why not ("is a folder, not a
// regular file", "holds 12 bytes, not 719255").
std::string read_regular_exact(const std::string& path, std::size_t size,
                               std::vector<std::uint8_t>& bytes);

} // namespace platform
