// The page's hooks: small JavaScript functions through which the browser tests (and a curious
// player in the console) see the running game as the headless driver does, without changing it.
// window.yatzy_rect(name) gives a registered object's rectangle in CSS pixels of the page (to
// click it through normal hit testing), yatzy_get(name) the object's state, yatzy_state(class) a
// controller's fields, yatzy_scene() the active scene, yatzy_frame() the frames run so far,
// yatzy_time() the game's own time, yatzy_controls() the rectangles of every shown button and
// yatzy_audio() the sound's state. One changes something: yatzy_speed(k) runs the game's time k
// times faster, so that tests play whole matches in a few seconds. Installed once by the web
// game's main; they read the backend given here.
#pragma once

namespace platform {
class WebBackend;
}

namespace yatzy {

void install_page_hooks(platform::WebBackend& backend);

} // namespace yatzy
