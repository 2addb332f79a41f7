#pragma once
// The undo steps of the batch interface editor's page table.
#include <QUndoCommand>
#include <functional>

#include "editors/page_search.h"

namespace quelmo {
class THashTable;
}

namespace quelmo::ui {

// "replace all" across the stored pages: every page the plan changes, in one step. `stored` runs
// after each redo and undo, for the page list and the image to follow the store.
class ReplaceInPagesCommand : public QUndoCommand {
public:
    ReplaceInPagesCommand(THashTable& store, ReplacePlan plan, std::function<void()> stored, const QString& text);
    void redo() override;
    void undo() override;

private:
    THashTable& store_;
    ReplacePlan plan_;
    std::function<void()> stored_;
};

}  // namespace quelmo::ui
