/*
 * Saves unsaved editor work to a file in the work directory and reads it back. The file is a
 * header line followed by records "name size\n value\n", ending with an "end" record.
 * EncodeKeptWork writes them; DecodeKeptWork checks their order and counts and rejects anything
 * else. WorkToKeep picks what is unsaved, KeepWork writes it or deletes the file, ReadKeptWork
 * loads it under a size limit, KeptFor matches it to a project and RestoreKeptWork puts it back.
 */
#include "editors/kept_work.h"

#include <algorithm>
#include <charconv>
#include <fstream>
#include <iterator>
#include <system_error>
#include <utility>

#include "core/file_write.h"
#include "editors/edit_area.h"
#include "editors/pages.h"
#include "editors/statement_help.h"
#include "flash/layout.h"

namespace quelmo {
namespace fs = std::filesystem;
namespace {

constexpr std::string_view kHeader = "quelmo unsaved work 1\n";
// Far above any design the editors hold; a bigger file is not ours.
constexpr uintmax_t kReadLimit = 64u << 20;

void Put(std::string& out, std::string_view name, std::string_view value) {
    out.append(name).append(" ").append(std::to_string(value.size())).append("\n");
    out.append(value).append("\n");
}

Error Damaged(const std::string& why) { return Error{"the kept work is damaged: " + why, 2}; }

}  // namespace

std::string EncodeKeptWork(const KeptWork& work) {
    std::string out(kHeader);
    Put(out, "project", work.project);
    if (work.edit) {
        Put(out, "edit", *work.edit);
        Put(out, "exact", work.edit_exact ? "1" : "0");
    }
    if (work.design) {
        const DesignState& d = *work.design;
        // The line count comes before the lines so the decoder can bound them.
        Put(out, "design", std::to_string(d.lines.size()));
        for (const std::string& line : d.lines) Put(out, "line", line);
        Put(out, "current", std::to_string(d.current));
        // The selected lines, ascending, joined by ','.
        std::string selected;
        for (int line : d.selected) selected += (selected.empty() ? "" : ",") + std::to_string(line);
        Put(out, "selected", selected);
        if (d.group_open) {
            Put(out, "group-before", d.group.before);
            Put(out, "group-head", d.group.head);
            Put(out, "group-after", d.group.after);
        }
    }
    Put(out, "end", "");
    return out;
}

Result<KeptWork> DecodeKeptWork(std::string_view bytes) {
    if (bytes.substr(0, kHeader.size()) != kHeader) return Damaged("no header");
    bytes.remove_prefix(kHeader.size());
    KeptWork work;
    size_t lines_expected = 0;
    bool have_exact = false, ended = false;
    int group_parts = 0;
    while (!bytes.empty()) {
        // Any byte after the "end" record makes the whole file damaged.
        if (ended) return Damaged("bytes after the end");
        const size_t space = bytes.find(' '), eol = bytes.find('\n');
        if (space == std::string_view::npos || eol == std::string_view::npos || space > eol) return Damaged("a record without a size");
        const std::string_view name = bytes.substr(0, space), digits = bytes.substr(space + 1, eol - space - 1);
        size_t size = 0;
        auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), size);
        // The size must be digits only, with nothing after them.
        if (ec != std::errc() || end != digits.data() + digits.size() || digits.empty()) return Damaged("a bad size");
        bytes.remove_prefix(eol + 1);
        // The byte right after the value must be '\n': "edit 3\nA;B\n" gives value "A;B".
        if (size >= bytes.size() || bytes[size] != '\n') return Damaged("a record cut short");
        const std::string value(bytes.substr(0, size));
        bytes.remove_prefix(size + 1);

        auto number = [&](int& out) {
            auto [e, c] = std::from_chars(value.data(), value.data() + value.size(), out);
            return c == std::errc() && e == value.data() + value.size() && !value.empty();
        };
        if (name == "project") {
            work.project = value;
        } else if (name == "edit") {
            work.edit = value;
        } else if (name == "exact") {
            if (value != "0" && value != "1") return Damaged("a bad exactness");
            work.edit_exact = value == "1";
            have_exact = true;
        } else if (name == "design") {
            int count = 0;
            // A second design record or a negative count is damaged.
            if (work.design || !number(count) || count < 0) return Damaged("a bad design");
            work.design.emplace();
            lines_expected = static_cast<size_t>(count);
        } else if (name == "line") {
            // Lines are accepted only after the design record and up to its count.
            if (!work.design || work.design->lines.size() >= lines_expected) return Damaged("a line outside the design");
            work.design->lines.push_back(value);
        } else if (name == "current") {
            if (!work.design || !number(work.design->current)) return Damaged("a bad current line");
        } else if (name == "selected") {
            // One selected record only; entries must lie in 0 up to the line count and rise
            // strictly, so "0,2,5" passes while "2,2", "3,1" and "1,,2" are damaged.
            if (!work.design || !work.design->selected.empty()) return Damaged("a selection outside the design");
            for (size_t at = 0; at < value.size();) {
                const size_t comma = std::min(value.find(',', at), value.size());
                int line = -1;
                auto [e, c] = std::from_chars(value.data() + at, value.data() + comma, line);
                if (c != std::errc() || e != value.data() + comma || line < 0 || line >= static_cast<int>(lines_expected) ||
                    (!work.design->selected.empty() && line <= work.design->selected.back()))
                    return Damaged("a bad selection");
                work.design->selected.push_back(line);
                at = comma + 1;
            }
        } else if (name == "group-before" || name == "group-head" || name == "group-after") {
            if (!work.design) return Damaged("a group outside the design");
            GroupDesign& g = work.design->group;
            (name == "group-before" ? g.before : name == "group-head" ? g.head : g.after) = value;
            work.design->group_open = true;
            // Each group record opens the group; the record count is checked once the end is
            // reached.
            ++group_parts;
        } else if (name == "end") {
            ended = true;
        } else {
            return Damaged("an unknown record");
        }
    }
    // A missing end, missing exactness, a short line count, a group count other than 0 or 3, or a
    // current line at or past the count makes the file damaged.
    if (!ended) return Damaged("cut short");
    if (work.edit && !have_exact) return Damaged("an edit area without its exactness");
    if (work.design && work.design->lines.size() != lines_expected) return Damaged("lines missing");
    if (group_parts != 0 && group_parts != 3) return Damaged("a group cut short");
    if (work.design && work.design->current >= static_cast<int>(lines_expected)) return Damaged("a current line past the end");
    return work;
}

bool EditAreaUnsaved(const EditArea& edit, const PageEditor& pages) {
    const std::string& text = edit.Text();
    // The edit area counts as saved when empty, still the initial text, or equal to a non-empty
    // page's text as stored or as LayoutPage lays it out.
    if (text.empty() || text == EditArea::kInitialText) return false;
    for (int n = 0; n < flash::kPageCount; ++n) {
        const std::string& page = pages.Item(n).text;
        if (page.empty()) continue;
        if (text == page || text == LayoutPage(page)) return false;
    }
    return true;
}

KeptWork WorkToKeep(const DesignDocument& design, const EditArea& edit, const PageEditor& pages,
                    const fs::path& project) {
    KeptWork work;
    work.project = project.string();
    if (design.Dirty()) work.design = design.State();
    if (EditAreaUnsaved(edit, pages)) {
        work.edit = edit.Text();
        work.edit_exact = edit.Exact();
    }
    return work;
}

Status KeepWork(const fs::path& workdir, const KeptWork& work) {
    // With nothing to keep, an older file is removed so it is not restored later.
    if (work.Empty()) {
        DropKeptWork(workdir);
        return {};
    }
    const std::string bytes = EncodeKeptWork(work);
    return WriteFileWhole(workdir / kKeptWorkFile, reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
}

std::optional<KeptWork> ReadKeptWork(const fs::path& workdir) {
    const fs::path file = workdir / kKeptWorkFile;
    std::error_code ec;
    // Symbolic links, directories and missing files are not read; a failed status has no regular
    // type, so its error code needs no check.
    if (fs::symlink_status(file, ec).type() != fs::file_type::regular) return std::nullopt;
    const uintmax_t size = fs::file_size(file, ec);
    if (ec || size > kReadLimit) return std::nullopt;
    std::ifstream in(file, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (!in.good() && !in.eof()) return std::nullopt;
    Result<KeptWork> work = DecodeKeptWork(bytes);
    // Damaged or empty work reads as nothing kept.
    if (!work || work->Empty()) return std::nullopt;
    return std::move(*work);
}

void DropKeptWork(const fs::path& workdir) {
    std::error_code ec;
    fs::remove(workdir / kKeptWorkFile, ec);
}

bool KeptFor(const KeptWork& work, const fs::path& project) {
    // Empty project paths match only each other.
    if (work.project.empty() || project.empty()) return work.project.empty() && project.empty();
    std::error_code ec1, ec2;
    // equivalent needs both paths to exist; otherwise their weakly canonical forms are compared.
    if (fs::equivalent(fs::path(work.project), project, ec1)) return true;
    return fs::weakly_canonical(fs::path(work.project), ec1) == fs::weakly_canonical(project, ec2);
}

void RestoreKeptWork(const KeptWork& work, DesignDocument& design, EditorState& editor, EditArea& edit) {
    if (work.edit) edit.SetText(*work.edit, work.edit_exact);
    if (work.design) {
        design.Restore(*work.design);
        // The restored design is marked dirty so it still counts as unsaved.
        editor.design_dirty = 1;
    }
}

}  // namespace quelmo
