/*
 * Resets the screen's colours, widgets, pictures and offset before running a page, and tests a
 * page for statements with the interpreter's own splitter.
 */
#include "display/stored_page.h"

#include "display/tcmd.h"

namespace quelmo {

void RunPageAlone(Tcmd& cmd, std::string_view text) {
    Tgd& gd = cmd.Screen();
    gd.ResetColourTable();
    gd.SetBackgroundNumber(0);
    // Only the text-line function carries over the widget reset; every other widget field returns
    // to its default.
    const TextLineFn text_line = gd.widgets.text_line;
    gd.widgets = WidgetState{};
    gd.widgets.text_line = text_line;
    gd.pictures = PictureState{};
    cmd.SetOffset(0, 0);
    cmd.RunStatement("CLS(0)");
    cmd.RunText(text);
}

bool PageIsEmpty(std::string_view text) {
    bool empty = true;
    Tcmd::ForEachStatement(text, [&](std::string_view) { empty = false; });
    return empty;
}

}  // namespace quelmo
