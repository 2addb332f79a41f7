/*
 * Simulates touches on a page drawn by the interpreter. Start and Show run a page alone, and the
 * hot zones it leaves in the screen's widget state are what the preview tests. A press picks the
 * zone under the point and draws it pressed. The release redraws it, and when the release falls
 * inside the zone, Act applies the zone's key as a page jump, an input character, back, clear or
 * input done, changing input_ and history_. Each release is logged as a TouchRecord, which
 * DescribeTouch turns into text, and repaint_ gives the rectangle that changed.
 */
#include "display/touch_preview.h"

#include <algorithm>
#include <utility>

#include "core/hashtable.h"
#include "display/stored_page.h"
#include "display/tcmd.h"
#include "display/widgets.h"
#include "flash/layout.h"

namespace quelmo {
namespace {

using Action = TouchRecord::Action;

// A zone's place: x and y keep 9 bits, the bits above carry its a and b parts. A negative
// height (BTN with y2 above y1) reaches upward.
struct ZoneArea {
    int x1, y1, x2, y2;  // inclusive
};
ZoneArea AreaOf(const HotZone& z) {
    // Only the low 9 bits place the zone, so x = 677 gives 677 & 511 = 165. With y = 100 and h =
    // -30, the area runs from y 70 to y 100.
    const int x = z.x & 511, y = z.y & 511;
    return {std::min(x, x + z.w), std::min(y, y + z.h), std::max(x, x + z.w), std::max(y, y + z.h)};
}

std::string Quoted(const std::string& input) { return "\"" + input + "\""; }

}  // namespace

std::string DescribeTouch(const TouchRecord& r) {
    std::string line = "zone " + std::to_string(r.zone) + ", key " + std::to_string(r.key) + ": ";
    const std::string character =
        r.key >= touch::kFirstCharacter && r.key <= touch::kLastCharacter ? std::string(1, static_cast<char>(r.key)) : "";
    switch (r.action) {
        case Action::kNone: line += "nothing"; break;
        case Action::kJump: line += "page " + std::to_string(r.page) + (r.empty_page ? " (empty)" : ""); break;
        case Action::kCharacter: line += "'" + character + "', input " + Quoted(r.input); break;
        case Action::kRefused: line += "'" + character + "' refused, input " + Quoted(r.input); break;
        case Action::kBack: line += "back, input " + Quoted(r.input); break;
        case Action::kClear: line += "clear, input " + Quoted(r.input); break;
        case Action::kInputDone: line += "input done, " + Quoted(r.input); break;
        case Action::kCancelled: line += "released outside, nothing"; break;
    }
    if (r.box)
        line += " (input box " + std::to_string(r.box->x1) + "," + std::to_string(r.box->y1) + " to " +
                std::to_string(r.box->x2) + "," + std::to_string(r.box->y2) + ")";
    return line;
}

TouchPreview::TouchPreview(Tcmd& cmd) : cmd_(cmd) {}

void TouchPreview::Start(std::string_view text, int page) {
    history_.clear();
    log_.clear();
    input_.clear();
    pressed_ = -1;
    Show(Shown{std::string(text), page});
}

void TouchPreview::Show(const Shown& screen) {
    current_ = screen;
    RunPageAlone(cmd_, current_.text);
    // TSIN empties the input box it opens.
    if (OpenInputBox()) input_.clear();
    repaint_ = {0, 0, cmd_.ScreenWidth(), cmd_.ScreenHeight()};
}

const InputBox* TouchPreview::OpenInputBox() const {
    const InputBox& box = cmd_.Screen().widgets.input;
    return box.mode != 0 ? &box : nullptr;
}

int TouchPreview::ZoneAt(int x, int y) const {
    const auto& zones = cmd_.Screen().widgets.zones;
    // Zones are tested in index order, so where zones overlap the lowest index wins; a zone of
    // width 0 is skipped.
    for (int k = 0; k < kHotZones; ++k) {
        const HotZone& z = zones[static_cast<size_t>(k)];
        if (z.w == 0) continue;
        const ZoneArea a = AreaOf(z);
        if (x >= a.x1 && x <= a.x2 && y >= a.y1 && y <= a.y2) return k;
    }
    return -1;
}

void TouchPreview::DrawPressed(int zone, bool pressed) {
    // The look is drawn as the statements draw it; what they record for the editors stays.
    Tgd& gd = cmd_.Screen();
    // DrawZone may change the work area, bounds and last widget size, so they are saved here and
    // written back after it.
    const Tgd::Rect work = gd.work, bounds = gd.bounds;
    const int last_width = gd.widgets.last_width, last_height = gd.widgets.last_height;
    DrawZone(gd, zone, pressed);
    gd.work = work;
    gd.bounds = bounds;
    gd.widgets.last_width = last_width;
    gd.widgets.last_height = last_height;
    const ZoneArea a = AreaOf(gd.widgets.zones[static_cast<size_t>(zone)]);
    // The inclusive area becomes an exclusive rectangle clipped to the screen: a zone from x 10 to
    // 49 repaints x 10 up to 50.
    repaint_ = {std::max(a.x1, 0), std::max(a.y1, 0), std::min(a.x2 + 1, gd.Width()), std::min(a.y2 + 1, gd.Height())};
}

bool TouchPreview::Press(int x, int y) {
    repaint_ = {-1, -1, -1, -1};
    // A press while another zone is held changes nothing and still reports that a zone is held.
    if (pressed_ >= 0) return true;
    pressed_ = ZoneAt(x, y);
    if (pressed_ < 0) return false;
    DrawPressed(pressed_, true);
    return true;
}

std::optional<TouchRecord> TouchPreview::Release(int x, int y) {
    repaint_ = {-1, -1, -1, -1};
    if (pressed_ < 0) return std::nullopt;
    const int zone = std::exchange(pressed_, -1);
    DrawPressed(zone, false);
    const Tgd::Rect up = repaint_;
    const HotZone& z = cmd_.Screen().widgets.zones[static_cast<size_t>(zone)];
    const ZoneArea a = AreaOf(z);
    TouchRecord r;
    if (x >= a.x1 && x <= a.x2 && y >= a.y1 && y <= a.y2) {
        r = Act(zone, z.key);
    } else {
        r.zone = zone + 1;
        r.key = z.key;
        r.action = Action::kCancelled;
        r.input = input_;
    }
    // A jump keeps Show's full-screen rectangle; every other outcome repaints only the released
    // zone.
    if (r.action != Action::kJump) repaint_ = up;
    // The box is read after the action, so after a jump it is the new page's box, from x1 to
    // limit_x and from y1 to y1 + hzm.
    if (const InputBox* box = OpenInputBox()) r.box = Tgd::Rect{box->x1, box->y1, box->limit_x, box->y1 + box->hzm};
    log_.push_back(r);
    return r;
}

bool TouchPreview::Takes(char c) const {
    const InputBox* box = OpenInputBox();
    // A box with a positive length sets the limit, otherwise kInputMax does; a number box also
    // takes only digits and a single '.', so with input "3.1" a '.' is refused.
    const size_t limit = box && box->length > 0 ? static_cast<size_t>(box->length) : touch::kInputMax;
    if (input_.size() >= limit) return false;
    if (box && box->mode == touch::kInputNumber)
        return (c >= '0' && c <= '9') || (c == '.' && input_.find('.') == std::string::npos);
    return true;
}

TouchRecord TouchPreview::Act(int zone, int key) {
    TouchRecord r;
    r.zone = zone + 1;
    r.key = key;
    if (key >= touch::kFirstJump && key <= touch::kLastJump) {
        // The record counts pages from 1, while the store's key is built from page - 1. A missing
        // store or key gives empty text, which still shows and is marked empty.
        const int page = key - touch::kJumpBase;
        const THashTable* pages = cmd_.Pages();
        std::string text = pages ? pages->GetValue(flash::PageTextKey(page - 1)) : std::string();
        r.action = Action::kJump;
        r.page = page;
        r.empty_page = PageIsEmpty(text);
        // History holds at most kHistoryMax screens; at the cap the oldest is dropped before the
        // current one is pushed.
        if (history_.size() == touch::kHistoryMax) history_.erase(history_.begin());
        history_.push_back(std::move(current_));
        Show(Shown{std::move(text), page});
    } else if (key >= touch::kFirstCharacter && key <= touch::kLastCharacter) {
        const char c = static_cast<char>(key);
        r.action = Takes(c) ? Action::kCharacter : Action::kRefused;
        if (r.action == Action::kCharacter) input_.push_back(c);
    } else if (key == touch::kBack) {
        r.action = Action::kBack;
        if (!input_.empty()) input_.pop_back();
    } else if (key == touch::kClear) {
        r.action = Action::kClear;
        input_.clear();
    } else if (key == touch::kInputDone) {
        r.action = Action::kInputDone;
        // The early return keeps the finished text in the record rather than the just-emptied
        // input_.
        r.input = std::exchange(input_, std::string());
        return r;
    }
    r.input = input_;
    return r;
}

bool TouchPreview::Back() {
    repaint_ = {-1, -1, -1, -1};
    if (history_.empty()) return false;
    // A held press is dropped, and the previous page runs again from its text, so its input box
    // starts empty rather than with the input typed before.
    pressed_ = -1;
    Shown previous = std::move(history_.back());
    history_.pop_back();
    Show(previous);
    return true;
}

}  // namespace quelmo
