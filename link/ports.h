#pragma once
// The serial ports the user can choose from.
#include <filesystem>
#include <string>
#include <vector>

namespace quelmo {

// Device paths of the serial ports under `sys_tty` (/sys/class/tty) that have a device behind
// them, plus `typed` (any path the user names, pseudo-terminals included), without duplicates
// and sorted as text.
std::vector<std::string> ListPorts(const std::vector<std::string>& typed = {},
                                   const std::filesystem::path& sys_tty = "/sys/class/tty");

// The connection window's port list as a model: the serial devices and every path the user has
// typed so far, sorted as text. The window shows it and the automatic search tries it.
class PortList {
public:
    explicit PortList(std::filesystem::path sys_tty = "/sys/class/tty") : sys_tty_(std::move(sys_tty)) {}

    void SetRoot(std::filesystem::path sys_tty) { sys_tty_ = std::move(sys_tty); }
    // Keeps a path the user typed for every later listing; blanks, "无串口" and a port that is
    // listed already are not kept.
    void Remember(const std::string& typed);
    // Lists the ports afresh.
    void Refresh();
    // The ports of the last listing; empty when there was none.
    const std::vector<std::string>& Ports() const { return ports_; }
    // What the port box lists: the ports, or "无串口" alone.
    std::vector<std::string> Entries() const;

private:
    std::filesystem::path sys_tty_;
    std::vector<std::string> typed_;
    std::vector<std::string> ports_;
};

}  // namespace quelmo
