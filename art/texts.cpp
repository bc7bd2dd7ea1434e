// The words of the store notice and of the browser page.
#include "art/texts.h"

namespace yatzy::art {

void add_texts(platform::ArtLibrary& library) {
    library.add_text("Store.notice_heading", "YOUR PROGRESS");
    library.add_text("Store.notice_ok", "OK");
    library.add_text("Page.graphics_lost",
                     "The game's graphics were lost. Reload the page to go on playing.");
    library.add_text("Page.storage_lost",
                     "Your progress cannot be saved in this browser; it is kept until the page "
                     "is closed.");
    library.add_text("Page.closed", "Yatzy has closed. Reload the page to play again.");
}

} // namespace yatzy::art
