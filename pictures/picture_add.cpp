/*
 * Plans and performs the copying of chosen picture files into a picture folder under numbered
 * names. PlanAddPictures works in two passes. The first pass drops files the layout's list cannot
 * read, and files that already sit in the folder, and gives numbered files their own number. The
 * second pass gives each remaining file the next number past the highest in use, in chosen order.
 * CopyPictures then writes the plan's copies.
 */
#include "pictures/picture_add.h"

#include <fstream>
#include <iterator>
#include <set>

#include "core/file_write.h"
#include "pictures/picture_list.h"

namespace quelmo::pictures {
namespace {

namespace fs = std::filesystem;

// The extension a copy takes, or empty for a file the list does not read.
std::string CopyExtension(const fs::path& file, PicLayout layout) {
    // A .jpeg file also maps to .jpg, so a chosen 2.jpeg is planned as 2.jpg; GIF is accepted on
    // the flash layout only.
    if (IsJpegName(file.string())) return ".jpg";
    if (IsGifName(file.string()) && layout == PicLayout::kFlash) return ".gif";
    return {};
}

bool SameFile(const fs::path& a, const fs::path& b) {
    std::error_code ec;
    return fs::equivalent(a, b, ec);
}

}  // namespace

AddPlan PlanAddPictures(const std::vector<std::string>& existing, const std::vector<fs::path>& chosen,
                        PicLayout layout, const fs::path& folder) {
    AddPlan plan;
    const std::set<std::string> there(existing.begin(), existing.end());
    // Existing files are read as on the flash list, so JPEG and GIF numbers both count on either
    // layout: with 3.jpg and 5.gif present, highest starts at 5.
    std::set<int> used;
    for (const std::string& name : existing)
        if (!CopyExtension(name, PicLayout::kFlash).empty())
            if (const int n = NameNumber(name)) used.insert(n);
    int highest = used.empty() ? 0 : *used.rbegin();
    std::set<std::string> planned;

    // A numbered file keeps its number unless an earlier choice took that name.
    std::vector<const fs::path*> unnumbered;
    std::vector<std::pair<const fs::path*, std::string>> targets;  // in the order chosen
    for (const fs::path& file : chosen) {
        const std::string ext = CopyExtension(file, layout);
        if (ext.empty()) {
            plan.notes.push_back(file.filename().string() +
                                 (layout == PicLayout::kSd && IsGifName(file.string())
                                      ? ": the SD card's list takes JPEG pictures only"
                                      : ": not a JPEG or GIF picture"));
            continue;
        }
        // This check is skipped when folder is empty; equivalent gives false when either path
        // cannot be examined.
        if (!folder.empty() && SameFile(file.parent_path(), folder)) {
            plan.notes.push_back(file.filename().string() + ": already in the picture folder");
            continue;
        }
        // Each accepted file gets its entry now, with the target left empty while its number is
        // open, so the second pass keeps the chosen order.
        targets.emplace_back(&file, std::string());
        if (const int n = NameNumber(file.filename().string())) {
            const std::string target = std::to_string(n) + ext;
            // Only the first chosen file for a target keeps it, and a later 7.jpg gets a fresh
            // number. Existing names are not checked here, so a chosen 3.jpg over an existing
            // 3.jpg becomes a replacement.
            if (planned.insert(target).second) {
                targets.back().second = target;
                used.insert(n);
                highest = std::max(highest, n);
            }
        }
    }
    for (auto& [file, target] : targets) {
        if (target.empty()) {
            // Numbers only go past the highest, never into gaps: with highest 7 the next file
            // becomes 8.jpg, and once highest reaches kSlots each further file is noted and left
            // out.
            if (highest >= kSlots) {
                plan.notes.push_back(file->filename().string() + ": no picture number is left (the last is " +
                                     std::to_string(kSlots) + ")");
                continue;
            }
            target = std::to_string(++highest) + CopyExtension(*file, layout);
            planned.insert(target);
        }
        plan.copies.push_back({*file, target, there.count(target) > 0});
    }
    return plan;
}

Result<AddPlan> PlanAddPictures(const fs::path& folder, const std::vector<fs::path>& chosen, PicLayout layout) {
    std::vector<std::string> names;
    std::error_code ec;
    fs::directory_iterator it(folder, ec);
    if (ec == std::errc::no_such_file_or_directory) return PlanAddPictures(names, chosen, layout, folder);
    for (const fs::directory_iterator end; !ec && it != end; it.increment(ec)) names.push_back(it->path().filename().string());
    if (ec) return Error{"cannot read the picture folder " + folder.string() + ": " + ec.message(), 2};
    return PlanAddPictures(names, chosen, layout, folder);
}

Result<int> CopyPictures(const fs::path& folder, const std::vector<PictureCopy>& copies, bool replace) {
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec) return Error{"cannot create the picture folder " + folder.string() + ": " + ec.message(), 2};
    int copied = 0;
    for (const PictureCopy& c : copies) {
        // Skipped replacements are not counted in the result.
        if (c.replaces && !replace) continue;
        std::ifstream in(c.source, std::ios::binary);
        if (!in) return Error{"cannot read " + c.source.string(), 2};
        std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        if (in.bad()) return Error{"cannot read " + c.source.string(), 2};
        if (Status s = WriteFileWhole(folder / c.target, reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()); !s)
            return s.error();
        ++copied;
    }
    return copied;
}

}  // namespace quelmo::pictures
