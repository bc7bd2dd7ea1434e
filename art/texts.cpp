// The words of the store notice (its heading, button and sentences) and of the browser page.
#include "art/texts.h"

namespace yatzy::art {

// Registers the wording of the store notice and the browser page with the art library, one key and
// one text per call. Each text is a single string: neighbouring literals are joined by the
// compiler, so a piece that runs on must end with its own space.
void add_texts(platform::ArtLibrary& library) {
    library.add_text("Store.notice_heading", "YOUR PROGRESS");
    library.add_text("Store.notice_ok", "OK");
    // The {file} mark is stored as written, since nothing here replaces it; keep its spelling when
    // rewording the sentence.
    library.add_text("Store.not_read", "Your saved progress could not be read, so the game starts "
                                       "afresh. The old file is kept as {file}.");
    library.add_text(
        "Store.not_saved",
        "Your progress cannot be saved on this device right now. You can play on: the "
        "game keeps trying to save it, and coin packs can be bought again once it can.");
    library.add_text("Store.fresh_not_saved",
                     "Your saved progress could not be read, and progress cannot be saved on this "
                     "device right now. You can play on: the game keeps trying to save.");
    // Opens like the text before it but ends differently: that one says the game keeps trying to
    // save, this one that nothing from the session will be kept.
    library.add_text("Store.neither",
                     "Your saved progress could not be read, and progress cannot be saved on this "
                     "device right now. You can play on, but nothing from this session will be "
                     "kept.");
    library.add_text("Store.other_copy_saved",
                     "Another copy of the game saved its progress on this device meanwhile. You "
                     "can play on here, but nothing from this session will be kept, so that "
                     "nothing saved there is lost.");
    // Tells the player that the pack stays with the app store and is added later only if the
    // balance then has room.
    library.add_text("Store.pack_not_credited",
                     "A coin pack you bought could not be added, as your balance would pass the "
                     "most coins the game can hold. It stays with your app store, which hands it "
                     "over again at a later start, and it is added then if it fits.");
    library.add_text("Page.graphics_lost",
                     "The game's graphics were lost. Reload the page to go on playing.");
    library.add_text("Page.storage_lost",
                     "Your progress cannot be saved in this browser; it is kept until the page "
                     "is closed.");
    library.add_text("Page.closed", "Yatzy has closed. Reload the page to play again.");
}

} // namespace yatzy::art
