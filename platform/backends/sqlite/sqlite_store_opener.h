// Opening the player's store at start, the one place that decides what happens to a store file
// that cannot be used. Called once by the entry points (the desktop backend, the driver) before
// the engine exists; it never deletes or overwrites a file, and it always returns a medium, so the
// game goes on whatever was found at the path.
#pragma once

#include "platform/store/preference_store.h"
#include "platform/time/date_time.h"

#include <memory>
#include <string>
#include <vector>

namespace platform {

struct OpenedStore {
    std::unique_ptr<StoreMedium> medium; // never null
    bool persistent = false;             // false: values live in memory and are lost at exit
    // What the player is told once, in a panel, when progress could not be read or will not be
    // saved; empty when the store opened as it should.
    std::string notice;
    std::vector<std::string> log_lines; // what happened, naming the files, for the debug log
    std::string kept_aside;             // where an unreadable file was moved; empty when none
    // Where the store and its journal were copied before SQLite replayed the journal; empty when
    // there was no journal.
    std::string journal_copy;
    // For a run in memory: whether its values may be saved to the path once a store can be used
    // there (they are the file's own, or nothing was there); false when the file could not be
    // read, so that it is never written over with values it did not hold.
    bool may_save_later = false;
};

// What the player is told while progress cannot be saved (at start, or when commits keep
// failing).
inline constexpr const char* store_not_saved_notice =
    "Your progress cannot be saved on this device right now. You can play on: the game keeps "
    "trying to save it, and coin packs can be bought again once it can.";

// Opens the SQLite store at `path`, creating it when missing:
// - a file that is not a store that can be read (not a database, damaged or truncated, another
//   schema, a value out of range) is renamed to "<path>.unreadable-YYYYMMDD-HHMMSS" (with "-2",
//   "-3", ... when that name is taken; its journal moves with it) and a fresh store is made at
//   `path`;
// - when no store can be used (a read-only or missing folder, a full disk, a read-only file, the
//   file held by another program, the rename or the fresh store failing, anything but a regular
//   file at the path or beside it) the run goes on in memory, from the values that could be
//   read; nothing there is renamed or opened.
// - a journal beside the store is copied aside with it before SQLite may replay it.
// `now` (the local time) names the kept files.
OpenedStore open_store_or_keep_aside(const std::string& path, const DateTime& now);

} // namespace platform
