#pragma once
// Work the user has not stored yet, kept in the working folder while the program runs so that a
// program that dies does not take it along: the assist design editor's design not yet ended
// (its lines, the current line and the selected ones, an open group design) and the batch interface editor's edit area
// while it holds text no page holds. A clean end, "end design" with the edit area stored, and a
// project close remove the copy; the next start after a program that died offers it back.
//
// The copy names the project file it was made for, and is offered only while that project is
// open (or none, when none was). It is written through the safe write, so a kill while it is
// written leaves the whole previous copy.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "core/result.h"
#include "editors/design_document.h"

namespace quelmo {

class EditArea;
class PageEditor;

inline constexpr std::string_view kKeptWorkFile = ".quelmo.unsaved";

struct KeptWork {
    std::string project;                // the project file (UTF-8 path); empty when none was open
    std::optional<DesignState> design;  // a design not yet ended
    std::optional<std::string> edit;    // the edit area's text (GBK), when no page holds it
    bool edit_exact = true;             // the edit area's exactness with it
    bool Empty() const { return !design && !edit; }
    bool operator==(const KeptWork&) const = default;
};

// The file's bytes: a first line "quelmo unsaved work 1", then one record per field,
// "NAME SIZE\n" followed by SIZE bytes and "\n", so any bytes of a GBK text survive.
std::string EncodeKeptWork(const KeptWork& work);
// Refused (code 2) for anything EncodeKeptWork does not write: a damaged copy is never taken.
Result<KeptWork> DecodeKeptWork(std::string_view bytes);

// True while the edit area holds text the user would lose: neither empty, its text at the start,
// nor the text of a stored page, as stored or as laid out for editing.
bool EditAreaUnsaved(const EditArea& edit, const PageEditor& pages);
// What of the two editors is worth keeping now.
KeptWork WorkToKeep(const DesignDocument& design, const EditArea& edit, const PageEditor& pages,
                    const std::filesystem::path& project);

// Writes the copy into `workdir`, or removes it when `work` is empty.
Status KeepWork(const std::filesystem::path& workdir, const KeptWork& work);
// The copy in `workdir`; none when there is none or it is damaged.
std::optional<KeptWork> ReadKeptWork(const std::filesystem::path& workdir);
void DropKeptWork(const std::filesystem::path& workdir);
// True when the copy was made for `project` (the open project's file; empty for none).
bool KeptFor(const KeptWork& work, const std::filesystem::path& project);

// Puts the kept work back: the design as it was, edited and not ended, and the edit area.
void RestoreKeptWork(const KeptWork& work, DesignDocument& design, EditorState& editor, EditArea& edit);

}  // namespace quelmo
