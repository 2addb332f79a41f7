#pragma once
// The command palette CBG: one collapsible category per catalogue category that has commands,
// one button per command, the first two categories open. A button tells which command it is.
#include <QScrollArea>
#include <string>

namespace quelmo::ui {

class DesignPalette : public QScrollArea {
    Q_OBJECT
public:
    explicit DesignPalette(QWidget* parent = nullptr);

signals:
    // The caption of the button clicked (GBK), "category:NAME" as the catalogue gives it.
    void commandChosen(const std::string& caption);
};

}  // namespace quelmo::ui
