// The page's elements and the browser's gesture and network state, through JavaScript.
#include "platform/backends/web/web_page.h"

#include <cstdlib>

// From web_library.js.
extern "C" {
void yatzy_page_first_frame();
void yatzy_page_mark(const char* step);
int yatzy_page_put_picture(const char* name, int width, int height);
int yatzy_page_await_pictures();
void yatzy_page_notice(const char* text);
void yatzy_page_message(const char* text);
void yatzy_page_resume_audio();
void yatzy_page_pause_audio(int paused);
void yatzy_page_keep_awake(int on);
char* yatzy_page_audio_state();
int yatzy_page_online();
void yatzy_page_open(const char* url);
}

namespace platform::web_page {

void first_frame_shown() {
    yatzy_page_first_frame();
}

void mark(const char* step) {
    yatzy_page_mark(step);
}

bool put_decoded_picture(const std::string& name, int width, int height) {
    // Any non-zero answer from the page counts as true, here and in the other yes-or-no calls. The
    // function takes a C string, so it gets a pointer into name, which must outlive the call.
    return yatzy_page_put_picture(name.c_str(), width, height) != 0;
}

bool await_decoded_pictures() {
    return yatzy_page_await_pictures() != 0;
}

void show_notice(const std::string& text) {
    yatzy_page_notice(text.c_str());
}

void show_message(const std::string& text) {
    yatzy_page_message(text.c_str());
}

void resume_audio_on_gestures() {
    yatzy_page_resume_audio();
}

void keep_screen_on(bool on) {
    // The C interface has no bool, so the flag crosses as 1 or 0.
    yatzy_page_keep_awake(on ? 1 : 0);
}

void pause_audio(bool paused) {
    yatzy_page_pause_audio(paused ? 1 : 0);
}

bool online() {
    return yatzy_page_online() != 0;
}

void open_in_new_tab(const std::string& url) {
    yatzy_page_open(url.c_str());
}

std::string audio_state() {
    // The page hands over a heap string that this function then owns. It is copied into out before
    // it is freed, as the pointer is dead afterwards. Null becomes "none", and free does nothing
    // with null.
    char* text = yatzy_page_audio_state();
    std::string out(text != nullptr ? text : "none");
    std::free(text);
    return out;
}

} // namespace platform::web_page
