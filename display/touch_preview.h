#pragma once
// The touch preview: the simulated screen acting as the module's touch panel. A press on a hot
// zone draws the zone's pressed look and the release its up look again; then the zone's key
// code acts as it does on the module:
//   129..256  stored page code - 128 is shown, run on its own as SPG shows it on the module;
//   32..126   the character goes into the input buffer;
//   1, 2, 13  back (the last character goes), clear (the buffer empties) and input done (the
//             buffer's text is handed over and the buffer empties).
// Every touch goes into the touch log; Back returns to the screen shown before the last jump.
// The preview only draws: whatever the screen showed before stays the caller's to restore.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "display/tgd.h"

namespace quelmo {

class Tcmd;

namespace touch {
inline constexpr int kBack = 1;
inline constexpr int kClear = 2;
inline constexpr int kInputDone = 13;
inline constexpr int kFirstCharacter = 32;
inline constexpr int kLastCharacter = 126;
inline constexpr int kFirstJump = 129;  // page 1
inline constexpr int kLastJump = 256;   // page 128
inline constexpr int kJumpBase = 128;   // page = key code - 128
// The module's input buffer holds at most 15 characters (TSIN keeps its length mod 16).
inline constexpr size_t kInputMax = 15;
// TSIN's input modes: 0 no input box, 1 a number (digits and one decimal point), 2 any text.
inline constexpr int kInputNumber = 1;
// Screens kept for Back; the oldest is forgotten beyond this.
inline constexpr size_t kHistoryMax = 64;
}  // namespace touch

struct TouchRecord {
    enum class Action {
        kNone,        // a key code without a meaning here
        kJump,        // `page` is shown
        kCharacter,   // the character went into the input buffer
        kRefused,     // the input box did not take the character: full, or not part of a number
        kBack,        // the last character went
        kClear,       // the buffer emptied
        kInputDone,   // `input` was handed over; the buffer emptied
        kCancelled,   // released off the zone: the key code did not act
    };
    int zone = 0;  // numbered as the statements number zones, 1..32
    int key = 0;
    Action action = Action::kNone;
    int page = 0;             // kJump: 1..128
    bool empty_page = false;  // kJump to a page without statements
    std::string input;        // the buffer after the touch; kInputDone: the text handed over
    // The input box TSIN opened, (x1, y1) to (limitX, y1 + size), when one was open.
    std::optional<Tgd::Rect> box;
};

// A touch log line, for example "zone 3, key 131: page 3".
std::string DescribeTouch(const TouchRecord& r);

class TouchPreview {
public:
    // Draws on the screen of `cmd`; jumps run the stored pages of cmd.Pages() (none: empty pages).
    explicit TouchPreview(Tcmd& cmd);

    // The first screen: `text` (a design, or stored page `page`'s text, 1..128) run on its own.
    // The log, the input buffer and the jump history start empty.
    void Start(std::string_view text, int page = 0);

    // The zone under (x, y), 0..31, or -1. Zones are looked up from zone 0 on; a zone includes
    // its frame's far edges (x .. x + w, y .. y + h).
    int ZoneAt(int x, int y) const;
    // Mouse down: the pressed look of the zone under (x, y); false when there is none.
    bool Press(int x, int y);
    // Mouse up: the up look again, then the key code acts, unless the release is off the zone.
    // Nothing when no zone is pressed.
    std::optional<TouchRecord> Release(int x, int y);
    // The screen shown before the last jump; false when there was no jump to return from.
    bool Back();

    // The pixels the last Press, Release or Back changed, x1 <= x < x2 and y1 <= y < y2 (the
    // whole screen after a jump), or -1 in all four.
    Tgd::Rect Repaint() const { return repaint_; }
    // 0 while the first screen shows, else the stored page shown (1..128).
    int Page() const { return current_.page; }
    bool CanGoBack() const { return !history_.empty(); }
    const std::vector<TouchRecord>& Log() const { return log_; }
    const std::string& Input() const { return input_; }
    // The input box TSIN opened on the screen shown, or null.
    const InputBox* OpenInputBox() const;

private:
    struct Shown {
        std::string text;
        int page = 0;
    };
    void Show(const Shown& screen);
    void DrawPressed(int zone, bool pressed);
    TouchRecord Act(int zone, int key);
    bool Takes(char c) const;

    Tcmd& cmd_;
    Shown current_;
    std::vector<Shown> history_;
    int pressed_ = -1;
    Tgd::Rect repaint_{-1, -1, -1, -1};
    std::vector<TouchRecord> log_;
    std::string input_;
};

}  // namespace quelmo
