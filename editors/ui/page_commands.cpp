/*
 * Wraps a page-table "replace all" as one undo step. Redo applies the plan to the store and undo
 * applies it in reverse; each then runs the stored callback so the views follow.
 */
#include "editors/ui/page_commands.h"

namespace quelmo::ui {

ReplaceInPagesCommand::ReplaceInPagesCommand(THashTable& store, ReplacePlan plan, std::function<void()> stored,
                                             const QString& text)
    : QUndoCommand(text), store_(store), plan_(std::move(plan)), stored_(std::move(stored)) {
    // A plan with no edits marks the command obsolete, so a caller can drop it instead of
    // recording an empty step.
    if (plan_.edits.empty()) setObsolete(true);
}

void ReplaceInPagesCommand::redo() {
    ApplyPlan(store_, plan_);
    if (stored_) stored_();
}

void ReplaceInPagesCommand::undo() {
    ApplyPlan(store_, plan_, true);
    if (stored_) stored_();
}

}  // namespace quelmo::ui
