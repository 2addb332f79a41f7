#pragma once
// The program's side of the device link on the main thread: the shared reply state the
// exchanges wait on, connecting (automatic search, manual connect, disconnect, forcing 115200,
// the error-detection run), identification with ";INF;", sending command text with its receive
// log, and the status panel. The windows are thin views over this; the command line drives it
// directly. Every wait is PumpWait, so received bytes reach ReplyBuffer while waiting.
#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/listeners.h"
#include "flash/trom.h"
#include "link/receive_log.h"
#include "link/tcomm.h"

namespace quelmo {

// Texts the user sees (UTF-8).
namespace link_text {
inline constexpr const char* kVersionTooOld = "当前版本的Quelmo只支持V5.5+的串口屏,您当前连接的设备是";
inline constexpr const char* kVersionTooOldEnd = ";请按照说明书进行升级后再使用新版Quelmo);";
inline constexpr const char* kCloseFirst = "请先关闭串口!";
inline constexpr const char* kFound = "发现串口屏!";
inline constexpr const char* kNoneFound = "没有发现串口屏!";
inline constexpr const char* kCannotConnect = "连接不上!";
inline constexpr const char* kNotFoundOnPort = "未发现该串口连接有Veltra串口屏!";
inline constexpr const char* kForced = "强制串口到115200传输!";
inline constexpr const char* kLogTitle = "连接日志:";
inline constexpr const char* kNoPort = "无串口";
inline constexpr const char* kDetectIntro =
    "错误检测是指无法正常连通的情况下,看屏显示信息确认发送是否正常,以及看连接日志的反馈确认接受是否正常"
    "的一种检测手段,点击OK后开始检测!";
inline constexpr const char* kDetectCommand =
    "CLS(0);BS12(0,0,219,4,'如果您看到此信息表示TTL线的TX到串口屏的RX线路正常!同时请关注连接日志的反馈提示!',15);"
    "SEND('如果您看到此信息表示TTL线的RX端与串口屏的TX端线路正常,串口屏连接正常!');\r";
inline constexpr const char* kConnectFirst = "请先连接串口液晶屏再发送指令!";
inline constexpr const char* kTooLong = "命令已经超出串口屏缓冲区，后面的指令可能无法正确执行!";
inline constexpr const char* kNotConnected = "串口屏未连接!";
inline constexpr const char* kOffline = "非连线编辑";
inline constexpr const char* kLineLost = "串口连接已断开!";
// The program's word for a port that went away while a module was connected on it.
std::string PortLost(const std::string& port);
}  // namespace link_text

// Whether a module is there: none, one connected over the port, or offline editing (the screen
// parameters were set by hand; no port is open).
enum class ConnectionState { NotConnected, Connected, Offline };
// Where received bytes are shown besides ReplyBuffer: nowhere (at start), in the batch interface
// editor's receive log, or nowhere else while the upload window is in front.
enum class ReceiveView { Nowhere, BatchEditor, Upload };

// The rates of the rate list, in list order (";USET(6);" selects 115200, the seventh).
inline constexpr std::array<uint32_t, 8> kBaudRates = {2400, 4800, 9600, 19200, 38400, 57600, 115200, 256000};
// The module's command buffer, in bytes of GBK text.
inline constexpr size_t kModuleBuffer = 1024;

// The main window's status panel as the window draws it.
struct StatusPanel {
    std::string Label1, Label2;           // connection and device lines
    std::string Label3, Label4, Label5;   // flash bar scale: "0M", half, full
    std::array<bool, 512> Columns{};      // flash bar: true (red) where a byte is not FF
};

struct LinkTimings {
    int short_wait = 300;   // QueryDevice during the automatic search
    int long_wait = 1200;   // QueryDevice during a manual connect
    int uset_wait = 100;
    int detect_wait = 200;
};

class DeviceLink {
public:
    DeviceLink(TComm& comm, Trom& rom);
    ~DeviceLink();

    // Shared state of every exchange.
    std::string ReplyBuffer;   // GBK bytes received since it was last cleared
    int ReplyArrived = 0;
    bool KeepBaud = false;     // do not force 115200 after connecting
    LinkTimings Timings;

    ConnectionState Connection() const { return connection_; }
    // Tells ConnectionChanged when the state is another one.
    void SetConnection(ConnectionState state);
    ReceiveView Receiving() const { return receive_view_; }
    void SetReceiving(ReceiveView view) { receive_view_ = view; }

    // Whoever shows them joins these; nobody replaces anybody else. All text UTF-8.
    Listeners<const std::string&> Logged;    // every connection log line
    Listeners<const std::string&> Messages;  // what the user is told in a box
    Listeners<> ConnectionChanged;
    // Asked before each probe of the automatic search and while waiting for the module's reply;
    // true ends the search or the connect there, with nothing connected and nothing told (the
    // program is closing, or the user cancelled the wait). The owner of the link sets it once.
    std::function<bool()> StopRequested;
    bool Stopping() const { return StopRequested && StopRequested(); }

    TComm& Comm() { return comm_; }
    Trom& Rom() { return rom_; }
    DeviceInfo& Device() { return rom_.Device(); }
    ReceiveLog& RxLog() { return rxmemo_; }
    const std::vector<std::string>& ConnectionLog() const { return memo1_; }

    // The ";INF;" exchange.
    bool QueryDevice(bool long_wait);
    // Tries every port at every rate; true when a module was found (and is now connected).
    bool AutoSearch(const std::vector<std::string>& ports, std::string_view delay_text);
    // Connects to one port at one rate. An unusable delay text or an unopenable port comes back
    // as the error; no module is `false` with the message shown.
    Result<bool> ManualConnect(const std::string& port, uint32_t baud, std::string_view delay_text);
    void Disconnect();
    // The wire check: sends the fixed test text and logs what comes back.
    Status ErrorDetect(const std::string& port, uint32_t baud);

    // The batch interface editor's senders: false when refused (not connected).
    bool SendEditArea(std::string_view gbk_text);
    bool SendFixed(std::string_view gbk_text);

    // Waits until the line has been quiet for `quiet_ms` (at least one period), or until the
    // owner asks to stop.
    void WaitQuiet(int quiet_ms);
    // The received-bytes handler, run on the main thread for every block.
    void HandleReceive(const char* buffer, uint16_t length);
    // The port's hang-up request (the device went away): the port is closed, and a connection
    // ends with kLineLost in the log and as a message.
    void HandleHangup();
    // A message for the user, to whoever listens.
    void Message(const std::string& text);
    // A line of the connection log, to whoever listens.
    void Log(const std::string& line);

    StatusPanel RefreshStatus() const;

    // An exchange or upload waits for its replies with PumpWait, which runs other posted work
    // meanwhile; a sender of its own (the live mirror) stays off the line while one is going on.
    bool InExchange() const { return exchanges_ > 0; }
    // Held for the length of an exchange.
    class Exchange {
    public:
        explicit Exchange(DeviceLink& link) : link_(link) { ++link_.exchanges_; }
        ~Exchange() { --link_.exchanges_; }
        Exchange(const Exchange&) = delete;
        Exchange& operator=(const Exchange&) = delete;

    private:
        DeviceLink& link_;
    };

private:
    void ForceBaud();
    bool Send(std::string_view gbk_text, bool one_line);

    TComm& comm_;
    Trom& rom_;
    ReceiveLog rxmemo_;
    std::vector<std::string> memo1_;
    ConnectionState connection_ = ConnectionState::NotConnected;
    ReceiveView receive_view_ = ReceiveView::Nowhere;
    int exchanges_ = 0;
};

// The flash bar: column i stands for MemorySize * 2048 bytes from i * MemorySize * 2048.
std::array<bool, 512> FlashBarColumns(const Trom& rom);

}  // namespace quelmo
