// Looking at a decoded screenshot: a pixel's luminance, and the blobs of pixels that pass a test
// in a box (pips on a die, glyphs of a caption), found by flood fill.
'use strict';

function luminance(image, x, y) {
  const i = (Math.round(y) * image.width + Math.round(x)) * 4;
  return 0.299 * image.rgba[i] + 0.587 * image.rgba[i + 1] + 0.114 * image.rgba[i + 2];
}

// Connected groups (4-neighbours) of at least minPixels pixels in the box that pass test(lum).
function findBlobs(image, box, minPixels, test) {
  const x0 = Math.max(0, Math.floor(box.x0));
  const y0 = Math.max(0, Math.floor(box.y0));
  const x1 = Math.min(image.width - 1, Math.ceil(box.x1));
  const y1 = Math.min(image.height - 1, Math.ceil(box.y1));
  const w = x1 - x0 + 1;
  const h = y1 - y0 + 1;
  if (w <= 0 || h <= 0) {
    return [];
  }
  const seen = new Uint8Array(w * h);
  const blobs = [];
  for (let y = 0; y < h; y++) {
    for (let x = 0; x < w; x++) {
      if (seen[y * w + x] || !test(luminance(image, x0 + x, y0 + y))) {
        continue;
      }
      let size = 0;
      const stack = [[x, y]];
      seen[y * w + x] = 1;
      while (stack.length > 0) {
        const [px, py] = stack.pop();
        size++;
        for (const [nx, ny] of [[px + 1, py], [px - 1, py], [px, py + 1], [px, py - 1]]) {
          if (nx < 0 || ny < 0 || nx >= w || ny >= h || seen[ny * w + nx]) {
            continue;
          }
          if (test(luminance(image, x0 + nx, y0 + ny))) {
            seen[ny * w + nx] = 1;
            stack.push([nx, ny]);
          }
        }
      }
      if (size >= minPixels) {
        blobs.push(size);
      }
    }
  }
  return blobs;
}

// A rectangle from the page hooks ({x, y, width, height} in CSS pixels) as a box of screenshot
// pixels, shrunk on every side by `inset` (a share of its size).
function boxOf(rect, scale = 1, inset = 0) {
  const dx = rect.width * inset;
  const dy = rect.height * inset;
  return {
    x0: (rect.x + dx) * scale,
    y0: (rect.y + dy) * scale,
    x1: (rect.x + rect.width - dx) * scale,
    y1: (rect.y + rect.height - dy) * scale,
  };
}

module.exports = { luminance, findBlobs, boxOf };
