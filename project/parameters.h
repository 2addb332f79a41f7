#pragma once
// The project parameters window's model: the project name and the baud rate it shows, taken
// from the open project whenever the window comes to the front and given back by 'save'.
#include <cstdint>
#include <string>

#include "core/result.h"
#include "project/project.h"

namespace quelmo {

struct ProjectParameters {
    std::string name;                    // GBK
    int32_t btl = project::kDefaultBtl;  // an index of project::kBaudRates

    // A BTL outside the table reads as the rate its text shows, 115200.
    static ProjectParameters Of(const ProjectState& state);
    // 'save': the name is taken, then the rate; gives kMsgSaved.
    Result<std::string> SaveTo(Tproject& project) const;
};

}  // namespace quelmo
