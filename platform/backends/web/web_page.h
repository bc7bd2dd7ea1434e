// The page around the game's canvas, as the backend speaks to it: the loading indicator that
// goes when the first frame is shown, a small notice line for problems the player should know
// of, the message that replaces the game when it cannot start or has closed, the audio that
// the browser lets start only on a user gesture, and the screen kept on. Plain functions over the
// page's elements (see main/web/shell.html); browser build only.
#pragma once

#include <string>

namespace platform::web_page {

// The first frame is on the screen: the loading indicator goes, and the time since the page
// started loading is kept for tools (window.yatzy_first_frame_ms).
void first_frame_shown();

// A step of the start reached: a User Timing mark named "yatzy:STEP" (make web-measure prints
// when each comes, and the browser's performance panel shows them).
void mark(const char* step);

// Puts the named picture, when the page has it decoded at width x height (main/web's
// page_start.js decodes the first screen's pictures while the game loads), into the first level
// of the bound 2D texture of the game's WebGL context, its pixels as they are (alpha not
// multiplied in, no colour conversion), and lets the page's copy go; false when the page has no
// such picture.
bool put_decoded_picture(const std::string& name, int width, int height);

// Whether the pictures the page decodes (put_decoded_picture) are all there, or have failed;
// when not, the browser calls yatzy_page_pictures_decoded() once they are.
bool await_decoded_pictures();

// A short line at the foot of the page that fades after a while; for problems that do not stop
// the game (the storage cannot be used).
void show_notice(const std::string& text);

// Replaces the loading indicator (or the game) with a message: the game cannot start, or it has
// closed.
void show_message(const std::string& text);

// Resumes the page's Web Audio contexts on every pointer or key gesture while they are
// suspended, as browsers start audio only from a user's gesture.
void resume_audio_on_gestures();

// Asks the browser to keep the screen on (a screen wake lock, where the browser offers one)
// while `on`, taken again whenever the page comes back to the screen; lets it go when off.
void keep_screen_on(bool on);

// Stops the page's sound while it is hidden, and starts it again when it is back (where the
// browser allows that without a gesture; otherwise the next gesture does).
void pause_audio(bool paused);

// Whether the browser says it is online (navigator.onLine).
bool online();

// Opens a web address in a new tab, without giving it a handle on this page.
void open_in_new_tab(const std::string& url);

// The page's current state of its Web Audio contexts ("running", "suspended", "none"), for tools.
std::string audio_state();

} // namespace platform::web_page
