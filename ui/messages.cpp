/*
 * Every box and dialog call first builds a Box and offers it to the innermost live Responder
 * through Respond, and opens a real Qt box or dialog only when no Responder is installed.
 * Responders nest: each one installs itself as the current one and restores the one before it when
 * it dies, so they must end in the reverse order of their creation. Respond records the box, takes
 * one answer from the queue that matches its kind, and then calls on_box.
 */
#include "ui/messages.h"

#include <QApplication>
#include <QCoreApplication>
#include <QAbstractButton>
#include <QColorDialog>
#include <QFileDialog>

namespace quelmo::ui {
namespace {

// The innermost live Responder, or null when none is installed; one pointer shared by every call.
Responder* g_responder = nullptr;

// The responder's reply to `box`: sets *yes for questions, gives the path for file dialogs.
bool Respond(const Box& box, bool* yes, QString* file, QColor* colour = nullptr) {
    if (!g_responder) return false;
    Responder& r = *g_responder;
    // The box is recorded before on_box runs, so the callback already finds it in boxes.
    r.boxes.push_back(box);
    if (box.kind == Box::Question) {
        *yes = !r.answers.empty() && r.answers.front();
        if (!r.answers.empty()) r.answers.pop_front();
    } else if (box.kind == Box::OpenFile || box.kind == Box::SaveFile) {
        *file = r.files.empty() ? QString() : r.files.front();
        if (!r.files.empty()) r.files.pop_front();
    } else if (box.kind == Box::Colour && colour) {
        *colour = r.colours.empty() ? QColor() : r.colours.front();
        if (!r.colours.empty()) r.colours.pop_front();
    }
    if (r.on_box) r.on_box(box);
    return true;
}

// The boxes' buttons in the window's language; without a translation they read as Qt's own.
void NameButtons(QMessageBox& mb) {
    if (QAbstractButton* b = mb.button(QMessageBox::Yes)) b->setText(QCoreApplication::translate("messages", "&Yes"));
    if (QAbstractButton* b = mb.button(QMessageBox::No)) b->setText(QCoreApplication::translate("messages", "&No"));
    if (QAbstractButton* b = mb.button(QMessageBox::Ok)) b->setText(QCoreApplication::translate("messages", "OK"));
}

QString ChooseFile(Box::Kind kind, QWidget* parent, const QString& caption, const QString& filter, const QString& path) {
    // The caption serves as both title and text, so Texts() lists a file dialog by its caption.
    Box box{kind, caption, caption, filter, path, QMessageBox::NoIcon};
    bool yes = false;
    QString file;
    // A Responder's empty path stands for a cancelled dialog and is returned as it is.
    if (Respond(box, &yes, &file)) return file;
    return kind == Box::OpenFile ? QFileDialog::getOpenFileName(parent, caption, path, filter)
                                 : QFileDialog::getSaveFileName(parent, caption, path, filter);
}

}  // namespace

// Saves the current responder so that a nested one hands control back to it when it ends.
Responder::Responder() : previous_(g_responder) { g_responder = this; }
Responder::~Responder() { g_responder = previous_; }

QStringList Responder::Texts() const {
    QStringList out;
    for (const Box& b : boxes) out << b.text;
    return out;
}

bool Ask(QWidget* parent, const QString& text) {
    Box box{Box::Question, QCoreApplication::translate("messages", kQuestionTitle), text, {}, {}, QMessageBox::Information};
    bool yes = false;
    QString unused;
    if (Respond(box, &yes, &unused)) return yes;
    QMessageBox mb(QMessageBox::Information, box.title, text, QMessageBox::Yes | QMessageBox::No, parent);
    // No is the default, so pressing Enter declines.
    mb.setDefaultButton(QMessageBox::No);
    NameButtons(mb);
    return mb.exec() == QMessageBox::Yes;
}

void Inform(QWidget* parent, const QString& text, QMessageBox::Icon icon) {
    Box box{Box::Message, QApplication::applicationDisplayName(), text, {}, {}, icon};
    bool yes = false;
    QString unused;
    if (Respond(box, &yes, &unused)) return;
    QMessageBox mb(icon, box.title, text, QMessageBox::Ok, parent);
    NameButtons(mb);
    mb.exec();
}

void Notice(QWidget* owner, const QString& text, QMessageBox::Icon icon) {
    // A hidden owner ends the call before Respond, so such a notice is not recorded in boxes
    // either.
    if (!owner->isVisible()) return;
    Box box{Box::Message, owner->windowTitle(), text, {}, {}, icon};
    bool yes = false;
    QString unused;
    if (Respond(box, &yes, &unused)) return;
    // Owned by `owner` and freed on close by WA_DeleteOnClose; open() returns at once.
    auto* mb = new QMessageBox(icon, box.title, text, QMessageBox::Ok, owner);
    mb->setAttribute(Qt::WA_DeleteOnClose);
    NameButtons(*mb);
    mb->open();
}

QString ChooseOpenFile(QWidget* parent, const QString& caption, const QString& filter, const QString& path) {
    return ChooseFile(Box::OpenFile, parent, caption, filter, path);
}

QStringList ChooseOpenFiles(QWidget* parent, const QString& caption, const QString& filter, const QString& path) {
    Box box{Box::OpenFile, caption, caption, filter, path, QMessageBox::NoIcon};
    bool yes = false;
    QString files;
    // One queued string answers the whole dialog, e.g. "a.qm\nb.qm\n" gives two paths, and an
    // empty one gives an empty list.
    if (Respond(box, &yes, &files)) return files.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    return QFileDialog::getOpenFileNames(parent, caption, path, filter);
}

QString ChooseSaveFile(QWidget* parent, const QString& caption, const QString& filter, const QString& path) {
    return ChooseFile(Box::SaveFile, parent, caption, filter, path);
}

QColor ChooseColour(QWidget* parent, const QColor& initial) {
    // A colour box has no title or text, so it adds an empty entry to Texts().
    Box box{Box::Colour, {}, {}, {}, {}, QMessageBox::NoIcon};
    bool yes = false;
    QString unused;
    QColor colour;
    if (Respond(box, &yes, &unused, &colour)) return colour;
    return QColorDialog::getColor(initial, parent);
}

}  // namespace quelmo::ui
