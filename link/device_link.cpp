/*
 * Drives the serial link on the main thread. The port's receive and hang-up callbacks feed
 * ReplyBuffer, ReplyArrived and the receive log, and each exchange clears ReplyBuffer, sends, then
 * waits with WaitQuiet or PumpWait while those callbacks keep filling it. QueryDevice is the probe
 * that both AutoSearch and ManualConnect use; once a module answers, the link becomes Connected
 * and ForceBaud moves the port to 115200 unless KeepBaud is set. State changes go through
 * SetConnection, and log lines and user messages go out through the Logged and Messages listeners.
 * Exchange guards mark the waits so InExchange can hold other senders off.
 */
#include "link/device_link.h"

#include <cstring>

#include "core/dispatcher.h"
#include "core/gbk.h"
#include "link/device_reply.h"
#include "core/hashtable.h"

namespace quelmo {
namespace {

// Both commands end in a CR; sending sizeof minus one leaves out the terminating NUL.
constexpr char kInf[] = ";INF;\r";
constexpr char kUset[] = ";USET(6);\r";

// The delay box: a whole number, else nothing.
bool DelayValue(std::string_view text, uint32_t* out) {
    if (text.empty()) return false;
    uint64_t v = 0;
    for (char c : text) {
        // v is checked before each multiply, so it stays below ten times 4294967295 plus 9 and
        // cannot wrap in 64 bits. The check after the loop catches the last digit: "4294967296" is
        // refused and "4294967295" is kept. A sign, a space or an empty text is refused.
        if (c < '0' || c > '9' || v > 0xFFFFFFFFu) return false;
        v = v * 10 + static_cast<uint64_t>(c - '0');
    }
    if (v > 0xFFFFFFFFu) return false;
    *out = static_cast<uint32_t>(v);
    return true;
}

}  // namespace

std::string link_text::PortLost(const std::string& port) {
    return "串口" + port + "已断开,连接已关闭。请检查连接线后重新连接串口屏!";
}

// The log opens with its title line. The port's callbacks call back into this object, which is why
// the destructor clears them.
DeviceLink::DeviceLink(TComm& comm, Trom& rom) : comm_(comm), rom_(rom) {
    memo1_.push_back(link_text::kLogTitle);
    comm_.OnReceiveData = [this](const char* buffer, uint16_t length) { HandleReceive(buffer, length); };
    comm_.OnRequestHangup = [this] { HandleHangup(); };
}

DeviceLink::~DeviceLink() {
    comm_.OnReceiveData = nullptr;
    comm_.OnRequestHangup = nullptr;
}

void DeviceLink::SetConnection(ConnectionState state) {
    // Listeners hear only real changes, so setting the same state twice notifies once.
    if (state == connection_) return;
    connection_ = state;
    ConnectionChanged.Notify();
}

void DeviceLink::HandleHangup() {
    // This is read before ClosePort because only a link that was Connected reports the loss;
    // Offline or NotConnected close quietly.
    const bool connected = connection_ == ConnectionState::Connected;
    comm_.ClosePort();
    if (!connected) return;
    SetConnection(ConnectionState::NotConnected);
    Log(link_text::kLineLost);
    Message(link_text::kLineLost);
}

void DeviceLink::Log(const std::string& line) {
    memo1_.push_back(line);
    Logged.Notify(line);
}

void DeviceLink::Message(const std::string& text) { Messages.Notify(text); }

void DeviceLink::HandleReceive(const char* buffer, uint16_t length) {
    const std::string_view text(buffer, length);
    ReplyBuffer.append(text);
    // A flag, not a count: WaitQuiet clears it and checks whether any block came during its
    // period.
    ReplyArrived = 1;
    // ReplyBuffer always gets the bytes; the batch editor's receive log gets them only while that
    // view is chosen.
    if (receive_view_ == ReceiveView::BatchEditor) rxmemo_.Append(text);
}

void DeviceLink::WaitQuiet(int quiet_ms) {
    Exchange busy(*this);
    // Ends one full quiet period after the last bytes arrived.
    // A line that never falls quiet would hold it for ever: a stop ends it at once.
    do {
        // Each pass clears the flag and pumps one full period, and bytes during it start another
        // pass. With 300 ms and bytes at 100 and 350 ms, the passes 0–300 and 300–600 see bytes
        // and 600–900 is quiet, so the wait ends between one and two periods after the last bytes.
        ReplyArrived = 0;
        if (PumpUntil(quiet_ms, [this] { return Stopping(); })) return;
    } while (ReplyArrived != 0);
}

bool DeviceLink::QueryDevice(bool long_wait) {
    Exchange busy(*this);
    Log(std::string("发送:") + kInf);
    // Cleared before sending so the reply holds only the answer to this ";INF;".
    ReplyBuffer.clear();
    comm_.SendData(kInf, sizeof kInf - 1);
    WaitQuiet(long_wait ? Timings.long_wait : Timings.short_wait);
    // The reply is moved out and the buffer cleared, so later bytes start in an empty buffer.
    const std::string reply = std::move(ReplyBuffer);
    ReplyBuffer.clear();
    // Cut short: whatever came is not the whole answer, and the device stays as it was.
    if (Stopping()) return false;
    Log(GbkToUtf8(reply));
    // rfind at 0 tests the prefix. A reply starting with SN is identification and fills the ROM's
    // device info; one starting with OK counts as found without it; anything else means no module.
    if (reply.rfind("SN", 0) == 0) {
        ParseInfReply(reply, &rom_.Device());
        if (!FirmwareAccepted(rom_.Device().FirmwareText)) {
            // A refused module is nobody's screen: the project does not remember it.
            rom_.Device().Source = DeviceSource::kNone;
            Message(std::string(link_text::kVersionTooOld) + GbkToUtf8(rom_.Device().FirmwareText) +
                    link_text::kVersionTooOldEnd);
            return false;
        }
        rom_.Device().Source = DeviceSource::kModule;
        return true;
    }
    return reply.rfind("OK", 0) == 0;
}

void DeviceLink::ForceBaud() {
    Exchange busy(*this);
    // Nothing is done without a connection, at 115200 already, or when the user chose to keep the
    // rate.
    if (connection_ == ConnectionState::NotConnected || comm_.BaudRate() == 115200 || KeepBaud) return;
    Log(std::string("发送:") + kUset);
    ReplyBuffer.clear();
    ReplyArrived = 0;
    comm_.SendData(kUset, sizeof kUset - 1);
    // Gives the module time to take the command before the port changes rate; the reply is not
    // read.
    PumpWait(Timings.uset_wait);
    comm_.ClosePort();
    comm_.SetBaudRate(115200);
    if (auto s = comm_.OpenPort(); !s) {
        // The port vanished between closing and reopening: nothing is connected any more.
        SetConnection(ConnectionState::NotConnected);
        Message(s.error().message);
        return;
    }
    Log(link_text::kForced);
}

bool DeviceLink::AutoSearch(const std::vector<std::string>& ports, std::string_view delay_text) {
    uint32_t delay = 0;
    // Unlike ManualConnect, an unusable delay text falls back to 0 instead of refusing. The
    // timeout is set before the connected check, so a refused search still applies it.
    if (!DelayValue(delay_text, &delay)) delay = 0;
    comm_.SetReadIntervalTimeout(delay);
    if (connection_ == ConnectionState::Connected) {
        Message(link_text::kCloseFirst);
        return false;
    }
    std::vector<std::string> list = ports;
    // With no ports the placeholder name is still tried, so the search logs an attempt and fails
    // there.
    if (list.empty()) list.push_back(link_text::kNoPort);
    for (const std::string& port : list) {
        for (uint32_t rate : kBaudRates) {
            if (Stopping()) return false;
            comm_.SetCommName(port);
            comm_.SetBaudRate(rate);
            Log("测试" + port + " @ " + std::to_string(rate));
            if (!comm_.OpenPort()) {
                Log(port + link_text::kCannotConnect);
                // A port that will not open at one rate is not tried at the others.
                break;
            }
            if (QueryDevice(false)) {
                Log(link_text::kFound);
                SetConnection(ConnectionState::Connected);
                ForceBaud();
                // ForceBaud may lose the port while reopening it; the search then fails, with that
                // message already shown.
                if (connection_ != ConnectionState::Connected) return false;
                Message(link_text::kFound);
                return true;
            }
            // Closed before the next rate or port, so each probe opens afresh.
            comm_.ClosePort();
        }
    }
    Log(link_text::kNoneFound);
    return false;
}

Result<bool> DeviceLink::ManualConnect(const std::string& port, uint32_t baud, std::string_view delay_text) {
    uint32_t delay = 0;
    // Refused outright with error code 2, before anything on the port changes.
    if (!DelayValue(delay_text, &delay)) {
        std::string message = "'";
        message.append(delay_text).append("' is not a valid integer value");
        return Error{message, 2};
    }
    comm_.SetReadIntervalTimeout(delay);
    // When Connected or Offline, the call acts as the disconnect half of the button and returns
    // false without connecting.
    if (connection_ != ConnectionState::NotConnected) {
        Disconnect();
        return false;
    }
    comm_.SetCommName(port);
    comm_.SetBaudRate(baud);
    if (auto s = comm_.OpenPort(); !s) return s.error();
    if (QueryDevice(true)) {
        SetConnection(ConnectionState::Connected);
        ForceBaud();
        return connection_ == ConnectionState::Connected;
    }
    // With no module found, the port is closed again and the state set to NotConnected.
    comm_.ClosePort();
    SetConnection(ConnectionState::NotConnected);
    if (Stopping()) return false;  // cut short by the user, who knows why
    Message(link_text::kNotFoundOnPort);
    return false;
}

void DeviceLink::Disconnect() {
    comm_.ClosePort();
    SetConnection(ConnectionState::NotConnected);
}

Status DeviceLink::ErrorDetect(const std::string& port, uint32_t baud) {
    Exchange busy(*this);
    Message(link_text::kDetectIntro);
    // Only a Connected link is closed first. The test then marks the link Connected for its own
    // run, and Disconnect ends it.
    if (connection_ == ConnectionState::Connected) Disconnect();
    comm_.SetCommName(port);
    comm_.SetBaudRate(baud);
    if (auto s = comm_.OpenPort(); !s) return s;
    SetConnection(ConnectionState::Connected);
    // The first wait lets the opened port settle before the test text is sent; the second collects
    // the replies. Whatever came back is logged, even nothing.
    PumpWait(Timings.detect_wait);
    ReplyBuffer.clear();
    ReplyArrived = 0;
    // The test text is kept as UTF-8 and converted to GBK for the module.
    const std::string command = Utf8ToGbk(link_text::kDetectCommand);
    comm_.SendData(command.data(), command.size());
    PumpWait(Timings.detect_wait);
    Log(GbkToUtf8(ReplyBuffer));
    Disconnect();
    return {};
}

bool DeviceLink::Send(std::string_view gbk_text, bool one_line) {
    if (connection_ == ConnectionState::NotConnected) {
        Message(link_text::kConnectFirst);
        return false;
    }
    std::string text;
    // With one_line set, CR and LF are dropped, and a CR always closes the text. Example: "A\r\nB"
    // becomes "AB\r", 3 bytes.
    for (char c : gbk_text)
        if (!one_line || (c != '\n' && c != '\r')) text.push_back(c);
    text.push_back('\r');
    // Over kModuleBuffer the user is warned, but the text is still sent.
    if (text.size() > kModuleBuffer) Message(link_text::kTooLong);
    rxmemo_.AddLine("send:" + text);
    ReplyBuffer.clear();
    comm_.SendData(text.data(), text.size());  // refused while offline: echoed only
    return true;
}

bool DeviceLink::SendEditArea(std::string_view gbk_text) { return Send(gbk_text, true); }

bool DeviceLink::SendFixed(std::string_view gbk_text) { return Send(gbk_text, false); }

std::array<bool, 512> FlashBarColumns(const Trom& rom) {
    std::array<bool, 512> columns{};
    // Memory size in MB, held to 0–16. Each of the 512 columns covers mb × 2048 bytes, so the
    // columns together span mb MB. With 4 MB a column is 8192 bytes; with 0 every column stays
    // false.
    const size_t mb = static_cast<size_t>(std::clamp(rom.MemorySize(), 0, 16));
    const size_t width = mb * 2048;
    const uint8_t* image = rom.Image();
    // A column is compared whole against erased bytes: an erased 16 MB image is read at memory
    // speed rather than byte by byte.
    static const std::array<uint8_t, 16 * 2048> kErased = [] {
        // Sized for the widest column: 16 MB / 512 = 32768 bytes.
        std::array<uint8_t, 16 * 2048> a;
        a.fill(0xFF);
        return a;
    }();
    for (size_t i = 0; i < columns.size(); ++i)
        columns[i] = width > 0 && std::memcmp(image + i * width, kErased.data(), width) != 0;
    return columns;
}

StatusPanel DeviceLink::RefreshStatus() const {
    StatusPanel p;
    const DeviceInfo& d = rom_.Device();
    const std::string screen = "分辨率: " + std::to_string(d.ScreenWidth) + "X" + std::to_string(d.ScreenHeight) +
                               "   内存:" + std::to_string(d.MemorySize) + "M";
    if (connection_ == ConnectionState::NotConnected) {
        p.Label1 = link_text::kNotConnected;
        // Until a module is connected the editors draw on the screen the open project remembers.
        if (d.Source == DeviceSource::kProject) p.Label2 = screen;
    } else {
        // Offline shows its own label instead of a serial number. The screen line shows for every
        // state except NotConnected.
        p.Label1 = connection_ == ConnectionState::Connected ? "连接: SN:" + GbkToUtf8(d.SerialNo) : link_text::kOffline;
        p.Label2 = screen;
    }
    p.Label3 = "0M";
    // Integer half: a MemorySize of 5 shows 2M in the middle of the scale.
    p.Label4 = std::to_string(d.MemorySize / 2) + "M";
    p.Label5 = std::to_string(d.MemorySize) + "M";
    p.Columns = FlashBarColumns(rom_);
    return p;
}

}  // namespace quelmo
