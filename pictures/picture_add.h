#pragma once
// Adding picture files to a picture folder: each chosen JPEG or GIF file is copied in under a
// number, so the list takes it in the numbered pass. A file named by a number (7.jpg) keeps its
// number; any other gets the next free number, after the highest one in use, in the order the
// files were chosen, so the pictures already numbered keep their numbers. Copies keep the
// extension the list reads: ".jpg" for JPEG (".jpeg" included), ".gif" for GIF.
#include <filesystem>
#include <string>
#include <vector>

#include "core/result.h"
#include "pictures/jpglist.h"

namespace quelmo::pictures {

struct PictureCopy {
    std::filesystem::path source;
    std::string target;     // the file name in the picture folder: N.jpg or N.gif
    bool replaces = false;  // a file of that name is already there
};

struct AddPlan {
    std::vector<PictureCopy> copies;  // in the order chosen
    std::vector<std::string> notes;   // a line for each file left out, with the reason
};

// Where `chosen` go in a folder holding the files `existing` (names). Left out: files that are
// neither JPEG nor GIF by their extension, GIF files on the SD card's list (it reads JPEG only),
// files already in the folder, and files past the last number (kSlots).
AddPlan PlanAddPictures(const std::vector<std::string>& existing, const std::vector<std::filesystem::path>& chosen,
                        PicLayout layout, const std::filesystem::path& folder);

// The plan for the folder as it stands (a folder that does not exist holds nothing).
Result<AddPlan> PlanAddPictures(const std::filesystem::path& folder, const std::vector<std::filesystem::path>& chosen,
                                PicLayout layout);

// Copies the plan's files into `folder` (made when missing); a copy that would replace a file
// is made only when `replace` holds. Each copy replaces its target only once whole. Stops at
// the first failure, naming the file; the copies before it stay. Gives the number copied.
Result<int> CopyPictures(const std::filesystem::path& folder, const std::vector<PictureCopy>& copies, bool replace);

}  // namespace quelmo::pictures
