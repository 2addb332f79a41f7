/*
 * Uploads the flash image to the module over the device link. Press turns a button into unit
 * ranges, and Run handles each range in turn. It asks the module for sector check values with RCPG
 * and compares them with the image's own. It then erases blank sectors or writes differing ones
 * block by block with BUP, and queries the written span again to verify it. Each wait uses
 * PumpUntil, which ends on a reply, a stop or a lost port; a lost line or a missing reply
 * disconnects the link. final_message_ keeps the last outcome text, and the On* callbacks report
 * the log, status and sector map to a view.
 */
#include "link/upload.h"

#include <algorithm>
#include <chrono>
#include <thread>

#include "core/dispatcher.h"
#include "core/gbk.h"
#include "flash/layout.h"

namespace quelmo {
namespace {

using Clock = std::chrono::steady_clock;

bool Contains(const std::string& s, std::string_view what) { return s.find(what) != std::string::npos; }

// Upper-case hexadecimal digits only; the value saturates instead of wrapping for sectors.
uint64_t ReadHex(std::string_view s, size_t& pos) {
    // Once v reaches 2^40 it stops growing, so a very long digit run cannot wrap round to a small
    // value that passes the kMaxSectors check.
    uint64_t v = 0;
    // Any other character ends the number and leaves pos on it, so lower-case hex ends a number
    // early.
    for (; pos < s.size(); ++pos) {
        const char c = s[pos];
        int d;
        if (c >= '0' && c <= '9') d = c - '0';
        else if (c >= 'A' && c <= 'F') d = c - 'A' + 10;
        else break;
        v = v < (uint64_t{1} << 40) ? v * 16 + static_cast<uint64_t>(d) : v;
    }
    return v;
}

}  // namespace

// Reads "sector sep sum|" pairs after the first '=' and returns true when a '|' is followed by
// '='. Example: "X=1A,FF|2,10|=OK" stores sums[26]=255 and sums[2]=16, then returns true. It
// returns false as soon as a pair is not closed by '|', and pairs stored before that stay stored.
bool ParseRcpgReply(std::string_view reply, std::array<uint32_t, kMaxSectors>& sums, std::vector<int>* reported) {
    const size_t eq = reply.find('=');
    // With no '=' at all, parsing starts at the first byte.
    size_t pos = eq == std::string_view::npos ? 0 : eq + 1;
    for (;;) {
        const uint64_t sector = ReadHex(reply, pos);
        ++pos;  // the separator, whatever it is
        const uint64_t sum = ReadHex(reply, pos);
        if (pos >= reply.size() || reply[pos] != '|') return false;
        // A sector at or past kMaxSectors is parsed but dropped, so it never indexes outside sums.
        if (sector < kMaxSectors) {
            sums[sector] = static_cast<uint32_t>(sum);
            if (reported) reported->push_back(static_cast<int>(sector));
        }
        ++pos;
        if (pos < reply.size() && reply[pos] == '=') return true;
    }
}

SyncUpload::SyncUpload(DeviceLink& link) : link_(link) {}

void SyncUpload::Log(const std::string& line) {
    if (OnLog) OnLog(line);
}

void SyncUpload::Status(const std::string& text) {
    if (OnStatus) OnStatus(text);
}

// Ranges are in flash units, and the sync below uses 16 units per sector. All covers everything
// from the config block to the end of the module's memory. The Pictures data range ends at
// picture_end rounded down to whole units.
std::vector<SyncUpload::Range> SyncUpload::RangesFor(Button button, int memory_mb, int64_t picture_end) {
    switch (button) {
        using flash::Units;
        case Button::All: {
            const int from = Units(flash::kConfigBlock);
            return {{from, memory_mb * Units(flash::kMegabyte) - from}};
        }
        case Button::Fonts:
            return {{Units(flash::kMiniIndex), Units(flash::kMiniIndexSize)},
                    {Units(flash::kMiniGlyphs), Units(flash::kMiniGlyphsSize)}};
        case Button::Pages: return {{Units(flash::kPageTable), Units(flash::kPageSlotSize * flash::kPageCount)}};
        case Button::Pictures: {
            const int64_t e = picture_end / static_cast<int64_t>(flash::kUnit);
            return {{Units(flash::kPicIndex), Units(flash::kPicIndexSize)},
                    {Units(flash::kPicData), static_cast<int>(e - Units(flash::kPicData))}};
        }
    }
    return {};
}

bool SyncUpload::HoldsDataBeyond(const Trom& image, int memory_mb) {
    // A negative memory size counts as zero, so the whole image is searched for any byte that is
    // not the erased value 0xFF.
    const size_t from = static_cast<size_t>(std::max(memory_mb, 0)) * flash::kMegabyte;
    const uint8_t* bytes = image.Image();
    for (size_t a = from; a < Trom::Size(); ++a)
        if (bytes[a] != 0xFF) return true;
    return false;
}

SyncUpload::Outcome SyncUpload::Press(Button button) {
    // The exchange is held for the whole press, so it spans every range of the button.
    DeviceLink::Exchange busy(link_);
    final_message_.clear();
    // A refused refresh leaves final_message_ empty, which tells the refusal apart from the
    // not-connected case below.
    if (OnRefresh && !OnRefresh()) return Outcome::Refused;
    if (link_.Connection() == ConnectionState::NotConnected || !link_.Comm().IsOpen()) {
        final_message_ = upload_text::kNotConnected;
        link_.Message(final_message_);
        return Outcome::Refused;
    }
    // Stop is cleared here and not in Run, so a stop during one range also ends the remaining
    // ranges. config_changed_ is reset only for a full sync.
    Stop = false;
    if (button == Button::All) config_changed_ = false;
    Outcome outcome = Outcome::Done;
    // PictureEnd, when set, overrides the end that the image itself reports.
    const int64_t picture_end = PictureEnd ? *PictureEnd : link_.Rom().PictureDataEnd();
    for (const Range& r : RangesFor(button, link_.Rom().MemorySize(), picture_end)) {
        outcome = Run(r);
        if (outcome != Outcome::Done) break;
    }
    return outcome;
}

bool SyncUpload::Send(const std::string& bytes) {
    if (link_.Comm().SendData(bytes.data(), bytes.size())) return true;
    LineLost();
    return false;
}

bool SyncUpload::LineUp() {
    if (Connected()) return true;
    LineLost();
    return false;
}

// After this the link is disconnected, so every later wait and LineUp check ends at once.
void SyncUpload::LineLost() {
    // The port refused the bytes or went away while waiting: no reply can come, so the run ends
    // now. The link has said so already when its hang-up handler closed the port.
    const bool told = link_.Connection() == ConnectionState::NotConnected;
    final_message_ = link_text::kLineLost;
    if (!told) link_.Message(final_message_);
    link_.Disconnect();
    Status("");
}

void SyncUpload::Fail(bool during_query) {
    final_message_ = upload_text::kNoReply;
    link_.Message(final_message_);
    link_.Disconnect();
    // Only the query path clears the status line here, and Run clears it for the other paths.
    if (during_query) Status("");
}

// Waits for "|=OK", a stop or a lost port. A timeout that still leaves partial data is parsed
// anyway, and only an empty buffer counts as no reply.
SyncUpload::Step SyncUpload::QuerySums(int first, int count, int limit_ms, std::vector<int>* reported) {
    const std::string command = ";RCPG(" + std::to_string(first) + "," + std::to_string(count) + ");\r";
    Log("Send:" + command);
    link_.ReplyBuffer.clear();
    if (!Send(command)) return Step::Failed;
    const auto t0 = Clock::now();
    PumpUntil(limit_ms, [this] { return Stopping() || !Connected() || Contains(link_.ReplyBuffer, "|=OK"); });
    // The line is checked before the stop, so a lost port reports Failed even while stopping.
    if (!LineUp()) return Step::Failed;
    if (Stopping()) {
        Status("");
        return Step::Stopped;
    }
    Log("msec:" + std::to_string(std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - t0).count()));
    if (link_.ReplyBuffer.empty()) {
        Fail(true);
        return Step::Failed;
    }
    Log("rec:" + GbkToUtf8(link_.ReplyBuffer));
    if (reported) {
        // The reply is parsed into a copy, and only the sectors it reported are copied back. A
        // sector left out keeps its old value and stays missing from reported, which lets the
        // verify catch it.
        std::array<uint32_t, kMaxSectors> read = module_sums_;
        ParseRcpgReply(link_.ReplyBuffer, read, reported);
        for (int s : *reported) module_sums_[s] = read[s];
        return Step::Ok;
    }
    // A malformed reply only shows a message: the step still returns Ok, with whatever pairs
    // parsed before the fault.
    if (!ParseRcpgReply(link_.ReplyBuffer, module_sums_)) link_.Message(upload_text::kBadReply);
    return Step::Ok;
}

SyncUpload::Outcome SyncUpload::Run(Range range) {
    DeviceLink::Exchange busy(link_);
    Trom& rom = link_.Rom();
    // Sectors are 256 per megabyte, capped at kMaxSectors. Example: 4 MB gives 1024 sectors.
    const int sectors = std::min(std::max(rom.MemorySize(), 0) * 256, kMaxSectors);
    const int s0 = range.start_unit / 16;
    const int c = std::max(range.units / 16, 0);
    unverified_.clear();

    Status(upload_text::kGettingInfo);
    if (Step st = QuerySums(s0, c, Timings.checksums); st != Step::Ok)
        return st == Step::Stopped ? Outcome::Stopped : Outcome::Failed;

    for (int s = 0; s < sectors; ++s) local_sums_[s] = rom.SectorSum(s);
    Status(upload_text::kUploading);
    for (int s = 0; s < kMaxSectors; ++s) {
        // The span runs from s0 to s0 + c inclusive and is clipped to the module's sectors.
        // Example: s0=2 and c=3 mark sectors 2 to 5.
        const bool inside = s >= s0 && s <= s0 + c && s < sectors;
        map_[s] = !inside ? kOutside : module_sums_[s] == local_sums_[s] ? kSame : kDiffers;
    }
    if (OnMapDrawn) OnMapDrawn();

    const int last = std::min(s0 + c, sectors - 1);
    int first_written = -1, last_written = -1;
    for (int s = s0; s <= last; ++s) {
        if (Stopping()) return Outcome::Stopped;
        // ForceAll rewrites matching sectors too. A sector that is blank in the image is erased
        // rather than written.
        if (module_sums_[s] != local_sums_[s] || ForceAll) {
            const Step st = rom.SectorBlank(s) ? EraseSector(s) : WriteSector(s);
            if (st == Step::Failed) return Outcome::Failed;
            if (first_written < 0) first_written = s;
            last_written = s;
            // A sector stopped partway still counts as written and shows as done.
            if (st == Step::Stopped) {
                map_[s] = kDone;
                return Outcome::Stopped;
            }
        }
        map_[s] = kDone;
        // Progress counts every sector in the span, including the skipped ones that already
        // matched.
        if (OnProgress) OnProgress(s - s0 + 1, last - s0 + 1);
    }

    if (first_written >= 0) {
        // Confirm: the module's check values over what was written must now match the image.
        std::vector<int> reported;
        // The count passed is last minus first, the same inclusive convention as the first query.
        if (Step st = QuerySums(first_written, last_written - first_written, Timings.verify, &reported); st != Step::Ok)
            return st == Step::Stopped ? Outcome::Stopped : Outcome::Failed;
        // An answer that does not give every sector's value confirms nothing, and says nothing
        // against the module either.
        std::vector<bool> seen(static_cast<size_t>(last_written - first_written + 1), false);
        for (int s : reported)
            if (s >= first_written && s <= last_written) seen[static_cast<size_t>(s - first_written)] = true;
        if (std::find(seen.begin(), seen.end(), false) != seen.end()) {
            final_message_ = upload_text::kNotChecked;
            link_.Message(final_message_);
            Status("");
            return Outcome::VerifyFailed;
        }
        for (int s = first_written; s <= last_written; ++s)
            if (module_sums_[s] != local_sums_[s]) unverified_.push_back(s);
        // Every sector that still differs after the verify query is listed in the message, in
        // order.
        if (!unverified_.empty()) {
            std::string list;
            for (int s : unverified_) list += (list.empty() ? "" : ", ") + std::to_string(s);
            final_message_ = "verify failed: the module's sectors " + list + " still differ from the image";
            link_.Message(final_message_);
            Status("");
            return Outcome::VerifyFailed;
        }
    }
    // config_changed_ is set by writing sector 1, and it persists across all the ranges of one
    // press.
    final_message_ = config_changed_ ? upload_text::kDoneRestart : upload_text::kDone;
    link_.Message(final_message_);
    Status("");
    return Outcome::Done;
}

SyncUpload::Step SyncUpload::EraseSector(int sector) {
    const std::string command = ";EMEM(" + std::to_string(sector) + ");\r";
    Log("Send:" + command);
    link_.ReplyBuffer.clear();
    if (!Send(command)) return Step::Failed;
    // A stop (or the port going away) ends the wait at once; the module then needs no reply.
    const bool answered =
        PumpUntil(Timings.erase, [this] { return Stopping() || !Connected() || !link_.ReplyBuffer.empty(); });
    if (!LineUp()) return Step::Failed;
    // A stop is honoured only if no reply arrived. Once the module has answered, the erase counts
    // as Ok, and Run checks the stop before the next sector.
    if (link_.ReplyBuffer.empty() && Stopping()) return Step::Stopped;
    if (!answered) {
        Fail(false);
        return Step::Failed;
    }
    Log(GbkToUtf8(link_.ReplyBuffer));
    return Step::Ok;
}

// Each sector has four blocks of 4 units, so sector 3 sends blocks 48, 52, 56 and 60. For each
// block, a BUP command carries the address and BlockValue, and any reply lets the payload go. The
// payload reply must contain "W OK". "OKOK" means the module fell out of step and the whole sector
// restarts from block 0. Any other reply of more than 6 bytes fails.
SyncUpload::Step SyncUpload::WriteSector(int sector) {
    if (sector == 1) config_changed_ = true;
    const uint8_t* image = link_.Rom().Image();
    std::string payload(1024, '\0');
    for (int restarts = 0;; ++restarts) {
        bool out_of_step = false;
        for (int k = 0; k < 4 && !out_of_step; ++k) {
            const int a = sector * 16 + k * 4;
            const std::string command =
                ";BUP(" + std::to_string(a) + "," + std::to_string(link_.Rom().BlockValue(a)) + ");\r";
            link_.ReplyBuffer.clear();
            if (!Send(command)) return Step::Failed;
            // Byte i of the block travels as image byte XOR (i mod 256).
            const uint8_t* block = image + static_cast<size_t>(a) * flash::kUnit;
            // Example: byte 300 is sent XORed with 44, since 300 & 0xFF is 44.
            for (size_t i = 0; i < payload.size(); ++i) payload[i] = static_cast<char>(block[i] ^ (i & 0xFF));
            const bool answered = PumpUntil(
                Timings.command, [this] { return Stopping() || !Connected() || !link_.ReplyBuffer.empty(); });
            if (!LineUp()) return Step::Failed;
            if (link_.ReplyBuffer.empty() && Stopping()) return Step::Stopped;
            if (!answered) {
                Fail(false);
                return Step::Failed;
            }
            link_.ReplyBuffer.clear();
            if (!Send(payload)) return Step::Failed;
            const std::string& reply = link_.ReplyBuffer;
            PumpUntil(Timings.ack, [&] {
                return Stopping() || !Connected() || Contains(reply, "OKOK") || Contains(reply, "W OK") ||
                       reply.size() > 6;
            });
            if (!LineUp()) return Step::Failed;
            if (Stopping()) return Step::Stopped;
            if (Contains(reply, "OKOK")) {
                out_of_step = true;
            } else if (!Contains(reply, "W OK")) {
                Fail(false);
                return Step::Failed;
            }
        }
        if (!out_of_step) return Step::Ok;
        // A module that never gets back in step would otherwise be written for ever.
        if (restarts + 1 >= MaxRestarts) {
            Fail(false);
            return Step::Failed;
        }
        // The preamble is 30 "NOPA" followed by a carriage return, sent kPreambleRepeats times.
        // The pause after it sleeps without pumping events.
        std::string preamble;
        for (int i = 0; i < 30; ++i) preamble += "NOPA";
        preamble += '\r';
        for (int i = 0; i < kPreambleRepeats; ++i)
            if (!Send(preamble)) return Step::Failed;
        std::this_thread::sleep_for(std::chrono::milliseconds(Timings.okok_pause));
    }
}

}  // namespace quelmo
