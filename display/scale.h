#pragma once
// Pictures of the screen at another size (file managers' previews).
#include "display/framebuffer.h"

namespace quelmo {

// The picture scaled to fit a size x size square with its proportions kept: the longer side
// becomes `size` pixels, the shorter one its share of them, rounded, at least 1. Along a side
// that shrinks each pixel is the area-weighted mean of the source pixels it covers; along a
// side that grows pixels repeat (the nearest source pixel), so the screen's pixels stay sharp.
PixelBuffer ScaleToFit(const Framebuffer& src, int size);

}  // namespace quelmo
