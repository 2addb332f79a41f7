#include "editors/ui/palette.h"

#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/catalogue.h"
#include "ui/qt_text.h"

namespace quelmo::ui {

DesignPalette::DesignPalette(QWidget* parent) : QScrollArea(parent) {
    setObjectName("CBG");
    setAccessibleName("CBG");
    setWidgetResizable(true);
    setMinimumWidth(190);
    auto* holder = new QWidget;
    auto* layout = new QVBoxLayout(holder);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->setSpacing(1);
    const Catalogue& catalogue = Catalogue::Shared();
    int shown = 0;
    for (int category : catalogue.PaletteCategories()) {
        const QString name = FromGbk(Catalogue::CategoryName(category));
        auto* header = new QToolButton(holder);
        header->setObjectName(QStringLiteral("CBG_category%1").arg(category));
        header->setText(name);
        header->setAccessibleName(name);
        header->setCheckable(true);
        header->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        header->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        auto* body = new QWidget(holder);
        body->setObjectName(QStringLiteral("CBG_commands%1").arg(category));
        auto* body_layout = new QVBoxLayout(body);
        body_layout->setContentsMargins(8, 0, 0, 4);
        body_layout->setSpacing(1);
        for (const std::string& caption : catalogue.Captions(category)) {
            const QString text = FromGbk(caption);
            auto* b = new QPushButton(text, body);
            b->setObjectName(QStringLiteral("CBG_") + FromGbk(caption.substr(caption.find(':') + 1)));
            b->setAccessibleName(text);
            b->setStyleSheet("text-align: left; padding: 2px 6px;");
            connect(b, &QPushButton::clicked, this, [this, caption] { emit commandChosen(caption); });
            body_layout->addWidget(b);
        }
        // The first two categories start expanded, the others collapsed.
        const bool expanded = shown++ < 2;
        header->setChecked(expanded);
        header->setArrowType(expanded ? Qt::DownArrow : Qt::RightArrow);
        body->setVisible(expanded);
        connect(header, &QToolButton::toggled, body, [header, body](bool on) {
            body->setVisible(on);
            header->setArrowType(on ? Qt::DownArrow : Qt::RightArrow);
        });
        layout->addWidget(header);
        layout->addWidget(body);
    }
    layout->addStretch(1);
    setWidget(holder);
}

}  // namespace quelmo::ui
