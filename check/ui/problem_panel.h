#pragma once
// The problem list as a dockable panel under the design editors: one row per problem, with its
// severity, page, line and message, checked afresh whenever the text being edited changes. The
// panel knows nothing of the editors: the frame tells it what to check and follows a double-click
// (or Enter) on a row to that page and line.
#include <QDockWidget>
#include <functional>
#include <vector>

#include "check/problems.h"

class QTreeWidget;

namespace quelmo {
class Tglobal;
}

namespace quelmo::ui {

class ProblemPanel : public QDockWidget {
    Q_OBJECT
public:
    // The problems of what is being edited, for the project's facts.
    using Checker = std::function<std::vector<check::Problem>(const check::Facts&)>;

    explicit ProblemPanel(QWidget* parent = nullptr);

    // What the checks know of the project: its screen, pictures and fonts. Set again after a
    // build, so that a font set up since counts.
    void SetFacts(check::Facts facts);
    const check::Facts& Facts() const { return facts_; }
    // What is checked from now on; it is checked at once.
    void Watch(Checker checker);
    // Checks again and shows what it finds.
    void Refresh();
    const std::vector<check::Problem>& Problems() const { return problems_; }

signals:
    // A row was double-clicked: page (0..127, or -1 for a design that is no stored page) and
    // line (from 1; 0 when the problem has no line of its own).
    void problemActivated(int page, int line);

private:
    void Show();

    QTreeWidget* list_;
    check::Facts facts_;
    Checker checker_;
    std::vector<check::Problem> problems_;
};

// The facts of the project open in the context, on the module's screen when one is known.
check::Facts ProjectFacts(Tglobal& g);

}  // namespace quelmo::ui
