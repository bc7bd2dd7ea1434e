// Reads the pixels of the current framebuffer (the back buffer, before the swap) into a bitmap
// with rows from the top, for screenshots and pixel tests. Needs a current GL context.
#pragma once

#include "platform/core/bitmap.h"

namespace platform::gl {

Bitmap read_framebuffer(int width, int height);

} // namespace platform::gl
