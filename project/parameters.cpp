/*
 * Builds the parameters window's model from the project state and hands edits back to
 * Tproject::SaveParameters.
 */
#include "project/parameters.h"

namespace quelmo {

ProjectParameters ProjectParameters::Of(const ProjectState& state) {
    // BaudText then BaudIndex turns any out-of-table BTL into a table index: 9 reads as "115200",
    // which gives 6.
    return {state.Name, BaudIndex(BaudText(state.BTL))};
}

Result<std::string> ProjectParameters::SaveTo(Tproject& project) const {
    // The index goes back as text because SaveParameters looks the rate up by text.
    return project.SaveParameters(name, BaudText(btl));
}

}  // namespace quelmo
