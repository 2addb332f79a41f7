#include "editors/ui/design_status.h"

#include "editors/arrange.h"
#include "editors/design_document.h"
#include "ui/qt_text.h"

namespace quelmo::ui {

DesignStatus::DesignStatus(const DesignDocument& doc, QWidget* parent) : QLabel(parent), doc_(doc) {
    setObjectName("designstatus");
    setTextInteractionFlags(Qt::TextSelectableByMouse);
    // The text changes at every step of a drag: its length must not move the layout.
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    Compose();
}

void DesignStatus::ShowPointer(std::optional<QPoint> pixel) {
    pointer_ = pixel ? tr("x %1  y %2").arg(pixel->x()).arg(pixel->y()) : QString();
    Compose();
}

void DesignStatus::ShowFrame() {
    frame_.clear();
    const int line = doc_.Current();
    if (doc_.HasFrame(line) && CanMove(doc_.Frame(line))) {
        const TAXclass& f = doc_.Frame(line);
        frame_ = tr("%1: x %2  y %3  w %4  h %5").arg(FromGbk(f.label)).arg(f.x1).arg(f.y1).arg(f.w).arg(f.h);
    }
    const size_t selected = doc_.Selected().Lines().size();
    if (selected > 1) frame_ += (frame_.isEmpty() ? "" : "    ") + tr("%n lines selected", nullptr, static_cast<int>(selected));
    Compose();
}

void DesignStatus::Compose() {
    QString text = pointer_;
    if (!frame_.isEmpty()) text += (text.isEmpty() ? "" : "      ") + frame_;
    // An empty line would collapse: a space keeps its height.
    setText(text.isEmpty() ? QStringLiteral(" ") : text);
}

}  // namespace quelmo::ui
