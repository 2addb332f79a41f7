#pragma once
// The parameters of every command the checks know, taken from the catalogue: names, kinds, and
// how many arguments a statement may carry. The catalogue's own default statement shows which
// trailing parameters may be left out (a text's right-edge limit, a button's key code).
#include <string>
#include <string_view>
#include <vector>

namespace quelmo::check {

struct Parameter {
    std::string name;  // x1, c, str, ...
    std::string kind;  // X, Y, int, str, c, pic, color, asc
};

struct Signature {
    std::vector<Parameter> params;
    size_t fewest = 0;  // arguments a statement needs at least
    size_t most = 0;    // arguments the module reads at most
};

// The signature of a command name as StatementName gives it, or nullptr for a name the module
// does not know. Names whose number is part of the name (Qn, Sn, DRn) have no parameters here.
const Signature* FindSignature(std::string_view name);

}  // namespace quelmo::check
