#pragma once
// The command palette CBG: one collapsible category per catalogue category that has commands,
// one button per command, the first two categories open. A button tells which command it is.
#include <QScrollArea>
#include <QString>
#include <string>

namespace quelmo::ui {

class DesignPalette : public QScrollArea {
    Q_OBJECT
public:
    explicit DesignPalette(QWidget* parent = nullptr);

    // A category's name and a button's caption as the window shows them, in the window's
    // language; the command's name in a caption stays as the module knows it.
    static QString CategoryText(int category);
    static QString CaptionText(const std::string& caption);

signals:
    // The caption of the button clicked (GBK), "category:NAME" as the catalogue gives it.
    void commandChosen(const std::string& caption);
};

}  // namespace quelmo::ui
