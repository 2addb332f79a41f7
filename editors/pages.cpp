/*
 * Keeps the 128 page items in step with the store's name and text keys: Save and ImportOld write
 * each page to the store and to its item together, so the list needs no Rebuild after them. Choose
 * sets the page that Save writes to and hands its text out laid out by LayoutPage. ImportOld finds
 * old page files by case-blind name beside the chosen file and reports each page as imported, too
 * long or unreadable.
 */
#include "editors/pages.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <map>
#include <sstream>

namespace quelmo {
namespace fs = std::filesystem;
using namespace pages;

namespace {

// Page n is shown as n + 1: page 4 named "Main" is captioned "5:Main".
std::string Caption(int n, std::string_view name) { return std::to_string(n + 1) + ":" + std::string(name); }

// Copies the text between matches and puts `to` in place of each; the search resumes after the
// match, so text just put in is never searched again. "a|Rb|R" with "|R" to "\r" gives "a\rb\r".
std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to) {
    std::string out;
    out.reserve(text.size());
    size_t pos = 0;
    for (size_t hit = text.find(from); hit != std::string_view::npos; hit = text.find(from, pos)) {
        out.append(text.substr(pos, hit - pos));
        out.append(to);
        pos = hit + from.size();
    }
    out.append(text.substr(pos));
    return out;
}

// An old page file's bytes: a regular file only (a pipe would wait for ever, a device never
// end), read up to the limit.
Result<std::string> ReadOldPage(const fs::path& file) {
    // O_NONBLOCK keeps the open of a pipe from waiting for a writer; the checks below use fstat on
    // this descriptor, so they apply to the very file that is then read.
    const int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return Error{std::strerror(errno), 2};
    struct stat st{};
    std::string bytes;
    std::string why;
    if (::fstat(fd, &st) != 0) {
        why = std::strerror(errno);
    } else if (!S_ISREG(st.st_mode)) {
        why = "not a regular file";
    } else if (static_cast<uint64_t>(st.st_size) > kOldPageFileLimit) {
        why = "larger than an old page file (" + std::to_string(st.st_size) + " bytes)";
    } else {
        char buffer[8192];
        for (;;) {
            const ssize_t n = ::read(fd, buffer, sizeof buffer);
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) {
                why = std::strerror(errno);
                break;
            }
            if (n == 0) break;
            bytes.append(buffer, static_cast<size_t>(n));
            // The size is checked again while reading, as the file may have grown since fstat.
            if (bytes.size() > kOldPageFileLimit) {
                why = "larger than an old page file";
                break;
            }
        }
    }
    ::close(fd);
    if (!why.empty()) return Error{why, 2};
    return bytes;
}

std::string Lower(std::string s) {
    // Each byte goes through unsigned char so GBK bytes above 0x7F are valid std::tolower
    // arguments.
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

}  // namespace


std::string LayoutPage(std::string_view text) {
    std::string out;
    out.reserve(text.size() + text.size() / 8);
    bool in_string = false, escape = false;
    // Example: "a = 1; b='x;y';" becomes "a=1;" CR LF "b='x;y';" CR LF, the ';' inside the quotes
    // getting no break; line breaks go even inside strings.
    for (char c : text) {
        if (c == '\r' || c == '\n') continue;
        if (c != ' ' || in_string) out.push_back(c);
        if (c == ';' && !in_string) out.append("\r\n");
        // A backslash in a string sets `escape`, which the next byte clears whatever it is; a
        // quote right after a backslash therefore leaves the string open.
        if (c == '\'' && !in_string) {
            in_string = true;
        } else if (c == '\'' && in_string && !escape) {
            in_string = false;
        } else if (c == '\\' && in_string && !escape) {
            escape = true;
        } else if (escape) {
            escape = false;
        }
    }
    return out;
}

PageEditor::PageEditor(THashTable& store) : store_(store) { Rebuild(); }

std::vector<std::string> PageEditor::Captions() const {
    std::vector<std::string> captions;
    for (const PageItem& item : items_) captions.push_back(item.caption);
    return captions;
}

void PageEditor::Rebuild() {
    for (int n = 0; n < kPageCount; ++n)
        items_[static_cast<size_t>(n)] = {Caption(n, store_.GetValue(PageNameKey(n))), store_.GetValue(PageTextKey(n))};
}

ChosenPage PageEditor::Choose(int n) {
    current_ = n + 1;
    const PageItem& item = Item(n);
    // The name is everything after the caption's first ':', the one Caption put after the number,
    // so a name with its own ':' survives: "12:a:b" gives "a:b".
    return {LayoutPage(item.text), item.caption.substr(item.caption.find(':') + 1)};
}

Status PageEditor::Save(std::string_view text, std::string_view name) {
    if (current_ == 0) return Error{std::string(kMsgNoPageChosen), 1};
    if (text.size() >= kTextLimit) return Error{std::string(kMsgTooLong), 1};
    const int n = current_ - 1;
    store_.SetValue(PageTextKey(n), text);
    store_.SetValue(PageNameKey(n), name);
    items_[static_cast<size_t>(n)] = {Caption(n, name), std::string(text)};
    return {};
}

Result<ImportReport> PageEditor::ImportOld(const fs::path& page1) {
    if (Lower(page1.filename().string()) != "page1.str")
        return Error{"choose the old page file Page1.str (" + page1.string() + " is not one)", 2};
    std::error_code ec;
    if (!fs::is_regular_file(page1, ec)) return Error{"cannot read " + page1.string(), 2};

    // The old files come from a file system that ignores letter case: match names that way.
    fs::path folder = page1.parent_path();
    // A bare file name has an empty parent; "." lists the working folder instead.
    if (folder.empty()) folder = ".";
    std::map<std::string, fs::path> by_name;
    // A listing error ends the loop quietly; of names that differ only by letter case, the first
    // entry met is kept.
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
        by_name.emplace(Lower(it->path().filename().string()), it->path());
    // The chosen file is entered by hand so it is found even when the listing failed or met
    // another case variant first.
    by_name[Lower(page1.filename().string())] = page1;

    ImportReport report;
    for (int m = 1; m <= kOldPageLast; ++m) {
        auto hit = by_name.find("page" + std::to_string(m) + ".str");
        if (hit == by_name.end()) continue;
        auto bytes = ReadOldPage(hit->second);
        if (!bytes) {
            report.unreadable.emplace_back(m, hit->second.filename().string() + ": " + bytes.error().message);
            continue;
        }
        // Line 1 is unused, line 2 the name, line 3 the text with "|R" for CR and "|A" for LF;
        // a line the file lacks reads as empty.
        const std::vector<std::string> lines = SplitLines(*bytes);
        const std::string name = lines.size() > 1 ? lines[1] : std::string();
        const std::string text =
            ReplaceAll(ReplaceAll(lines.size() > 2 ? lines[2] : std::string(), "|R", "\r"), "|A", "\n");
        if (text.size() >= kTextLimit) {
            report.too_long.push_back(m);
            continue;
        }
        const int n = m - 1;
        store_.SetValue(PageTextKey(n), text);
        store_.SetValue(PageNameKey(n), name);
        items_[static_cast<size_t>(n)] = {Caption(n, name), text};
        report.imported.push_back(m);
    }
    return report;
}

}  // namespace quelmo
