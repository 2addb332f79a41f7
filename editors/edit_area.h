#pragma once
// The batch interface editor's edit area (txmemo) as a model: the command text that the user
// sends to the module and saves as a page, that the assist design editor imports, and that an
// ended design is put back into. GBK, lines separated by CR LF. Both design editors use it and
// their views follow it.
#include <string>
#include <string_view>

#include "core/listeners.h"

namespace quelmo {

class EditArea {
public:
    static constexpr std::string_view kInitialText =
        "DS12(0,0,'serial port send area, can write gpu command here and send to screen',15);";

    const std::string& Text() const { return text_; }
    // False while the text holds characters that GBK cannot carry (they read as '?'): storing
    // it would lose them.
    bool Exact() const { return exact_; }
    // Tells Changed when the text or its exactness is another one.
    void SetText(std::string gbk, bool exact = true);
    // The text a fresh start shows, as for another project.
    void Restart() { SetText(std::string(kInitialText)); }

    Listeners<> Changed;

private:
    std::string text_{kInitialText};
    bool exact_ = true;
};

}  // namespace quelmo
