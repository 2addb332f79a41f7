#include "check/signatures.h"

#include <map>

#include "check/statements.h"
#include "core/catalogue.h"
#include "core/hashtable.h"
#include "editors/statement_help.h"

namespace quelmo::check {
namespace {

std::map<std::string, Signature, std::less<>> Build() {
    std::map<std::string, Signature, std::less<>> table;
    const Catalogue& cat = Catalogue::Shared();
    for (const std::string& name : cat.Names()) {
        Signature s;
        for (const std::string& line : SplitLines(cat.Parameters(name))) {
            const auto items = SplitParameterLine(line);
            if (items.size() >= 2) s.params.push_back({items[0], items[1]});
        }
        s.most = s.params.size();
        std::string example = cat.Example(name);
        if (!example.empty() && example.back() == ';') example.pop_back();
        s.fewest = std::min(s.most, SplitArguments(example, name).args.size());
        table.emplace(name, std::move(s));
    }
    // BPIC reads a fifth argument the catalogue does not list: 1 stores the slot without drawing.
    if (auto it = table.find("BPIC"); it != table.end()) it->second.most += 1;
    // PS12 runs like the other sizes of its family but has no catalogue entry of its own.
    if (auto it = table.find("PS16"); it != table.end()) table.emplace("PS12", it->second);
    // W8UE and CEUE only open statement groups in the editors; their arguments are not read.
    for (const char* name : {"W8UE", "CEUE"}) table.emplace(name, Signature{{}, 0, SIZE_MAX});
    return table;
}

}  // namespace

const Signature* FindSignature(std::string_view name) {
    static const auto table = Build();
    const auto it = table.find(name);
    return it == table.end() ? nullptr : &it->second;
}

}  // namespace quelmo::check
