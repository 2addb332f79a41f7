#pragma once
// A stored page drawn on its own: the run behind `quelmo page render`, the page thumbnails and
// the touch preview's page jumps, so that all of them show a page alike, whatever ran before it.
#include <string_view>

namespace quelmo {

class Tcmd;

// Puts the screen's state back as it is when created (default colours, background colour 0, no
// display offset, no widgets, icon sheet or background pictures), clears the screen to black
// and runs `text`.
void RunPageAlone(Tcmd& cmd, std::string_view text);

// True when `text` holds no statement that would run (nothing is ended by a ';').
bool PageIsEmpty(std::string_view text);

}  // namespace quelmo
