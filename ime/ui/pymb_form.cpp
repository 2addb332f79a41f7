/*
 * A window for editing the key configuration and code table texts of the workspace, compiling them
 * into the input method table, and getting the ready-made 320 x 240 resources. On disk the texts
 * are GBK with CR LF lines, and they are converted when loaded and saved. The documents' modified
 * flags decide when to save (hiding, destruction) and when to reload (showing). Download fetches
 * the configuration into the work folder and then the two pictures into the picture folder,
 * pumping events so Cancel and Escape can work. Without a server or fetcher, the bundled resources
 * are written instead.
 */
#include "ime/ui/pymb_form.h"

#include <QCoreApplication>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>

#include <fstream>
#include <sstream>
#include <system_error>

#include "core/file_write.h"
#include "shell/context.h"
#include "ime/resources.h"
#include "project/project.h"
#include "shell/app_state.h"
#include "ui/engine_text.h"
#include "ui/messages.h"
#include "ui/qt_text.h"
#include "ui/widgets.h"
#include "ui/shell_host.h"

namespace quelmo::ui {
namespace {

namespace fs = std::filesystem;

// Shared by Generate and SaveTexts, which both refuse text that GBK cannot hold.
QString NotGbkText() {
    return QCoreApplication::translate("quelmo::ui::Tpymbform",
                                       "The texts hold characters that GBK cannot store; the module could not show them. "
                                       "Remove them and try again.");
}

// The `gbk` string is filled either way; the result is false when ToGbkLines reports a character
// it could not convert.
bool ToFile(const QPlainTextEdit* edit, std::string& gbk) {
    bool ok = true;
    gbk = ToGbkLines(edit->toPlainText(), &ok);
    return ok;
}

// Returns false only when the file cannot be opened. It reads in binary, so the CR LF bytes reach
// FromGbkLines unchanged.
bool ReadText(const fs::path& file, std::string& out) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return false;
    std::ostringstream s;
    s << in.rdbuf();
    out = s.str();
    return true;
}

// No wrapping, so each configuration or code table line stays on one screen line.
QPlainTextEdit* Editor(QWidget* parent, const char* name) {
    auto* e = new QPlainTextEdit(parent);
    e->setObjectName(name);
    e->setAccessibleName(name);
    e->setLineWrapMode(QPlainTextEdit::NoWrap);
    return e;
}

}  // namespace

// The server address starts from the environment, and SetServer can replace it later.
Tpymbform::Tpymbform(ShellHost& host, QWidget* parent)
    : QWidget(parent), host_(host), server_(qEnvironmentVariable("QUELMO_SERVER")) {
    setObjectName("pymbform");
    setWindowTitle(tr("input method code table configure"));
    auto* grid = new QGridLayout(this);
    srfini_ = Editor(this, "srfini");
    srfmb_ = Editor(this, "srfmb");
    errors_ = new QListWidget(this);
    errors_->setObjectName("errlist");
    errors_->setAccessibleName(tr("error code"));
    generate_ = Button(this, "Button1", tr("generate code table file"));
    download_ = Button(this, "Button2", tr("download(320x240) configure text and image resources"));
    cancel_ = Button(this, "cancelwait", tr("Cancel"));
    // Shown only while a download runs.
    cancel_->hide();
    grid->addWidget(new QLabel("srf.ini", this), 0, 0);
    grid->addWidget(new QLabel("srf.mb", this), 0, 1);
    grid->addWidget(srfini_, 1, 0);
    grid->addWidget(srfmb_, 1, 1);
    grid->addWidget(new QLabel(tr("error code"), this), 2, 0, 1, 2);
    grid->addWidget(errors_, 3, 0, 1, 2);
    grid->addWidget(generate_, 4, 0);
    grid->addWidget(download_, 4, 1);
    grid->addWidget(cancel_, 5, 1);
    grid->setRowStretch(1, 3);
    grid->setRowStretch(3, 1);
    connect(generate_, &QPushButton::clicked, this, &Tpymbform::Generate);
    connect(download_, &QPushButton::clicked, this, qOverload<>(&Tpymbform::Download));
    connect(cancel_, &QPushButton::clicked, this, &Tpymbform::CancelDownload);
    // Loading last leaves both documents unmodified, so nothing is saved unless the user edits.
    LoadTexts();
}

Tpymbform::~Tpymbform() {
    const fs::path ws = host_.Context().Workspace();
    std::error_code ec;
    // Saves when there are pending edits, or when either file is missing or cannot be checked, so
    // the workspace ends up with both files. A failed save is ignored here.
    if (Edited() || !fs::exists(ws / ime::kKeyConfigFile, ec) || !fs::exists(ws / ime::kCodeTableFile, ec))
        (void)SaveTexts();
}

bool Tpymbform::Edited() const { return srfini_->document()->isModified() || srfmb_->document()->isModified(); }

void Tpymbform::showEvent(QShowEvent* event) {
    // Pending edits are kept rather than overwritten. An unedited window picks up files that were
    // replaced while it was hidden, such as another project's.
    if (!Edited()) LoadTexts();
    QWidget::showEvent(event);
}

void Tpymbform::hideEvent(QHideEvent* event) {
    // On failure the flags stay set, so the next hide or the destructor tries again.
    if (Edited())
        if (auto s = SaveTexts(); !s) Inform(this, QString::fromStdString(s.error().message), QMessageBox::Warning);
    QWidget::hideEvent(event);
}

void Tpymbform::LoadTexts() {
    const fs::path ws = host_.Context().Workspace();
    std::string text;
    // A file that cannot be read falls back to the built-in default text.
    srfini_->setPlainText(FromGbkLines(ReadText(ws / ime::kKeyConfigFile, text) ? text : ime::DefaultKeyConfig()));
    srfmb_->setPlainText(FromGbkLines(ReadText(ws / ime::kCodeTableFile, text) ? text : ime::DefaultCodeTable()));
    // The texts just loaded count as unedited, so they are not written back unless changed.
    srfini_->document()->setModified(false);
    srfmb_->document()->setModified(false);
}

Status Tpymbform::SaveTexts() {
    const fs::path ws = host_.Context().Workspace();
    std::error_code ec;
    fs::create_directories(ws, ec);
    std::string ini, mb;
    // A character GBK cannot hold would turn into '?' on disk; both texts stay as they were.
    if (!ToFile(srfini_, ini) || !ToFile(srfmb_, mb)) return Error{NotGbkText().toStdString(), 1};
    // The key configuration is written first. If the code table write then fails, the flags stay
    // set for another try.
    if (auto s = WriteFileWhole(ws / ime::kKeyConfigFile, reinterpret_cast<const uint8_t*>(ini.data()), ini.size()); !s)
        return s;
    if (auto s = WriteFileWhole(ws / ime::kCodeTableFile, reinterpret_cast<const uint8_t*>(mb.data()), mb.size()); !s)
        return s;
    srfini_->document()->setModified(false);
    srfmb_->document()->setModified(false);
    return {};
}

void Tpymbform::Generate() {
    // Cleared first, so the list holds only this run's lines.
    errors_->clear();
    std::string ini, mb;
    if (!ToFile(srfini_, ini) || !ToFile(srfmb_, mb)) return Inform(this, NotGbkText(), QMessageBox::Warning);
    std::error_code ec;
    fs::create_directories(host_.Context().Workspace(), ec);
    // Fatal errors come back as a message mapped to the texts below. Problems in single lines come
    // back in `errors`, next to a table that was still produced.
    auto out = ime::WritePymb(builder_, host_.Context().Workspace(), ini, mb);
    if (!out)
        return Inform(this,
                      EngineText("quelmo::ui::Tpymbform", out.error().message,
                                 {QT_TRANSLATE_NOOP("quelmo::ui::Tpymbform", "the code table line for \"%1\" has more than 1530 characters"),
                                  QT_TRANSLATE_NOOP("quelmo::ui::Tpymbform", "the input method table would be %1 bytes; its 16-bit offsets "
                                                                          "reach 65535 at most")}),
                      QMessageBox::Warning);
    // The builder's lines are GBK and are converted for display.
    for (const auto& line : out->errors) errors_->addItem(FromGbk(line));
}

void Tpymbform::LoadKeyConfig(const fs::path& file) {
    std::string text;
    if (!ReadText(file, text)) return;
    srfini_->setPlainText(FromGbkLines(text));
    srfini_->document()->setModified(true);  // to be saved as the workspace's srf.ini
}

bool Tpymbform::Download(const std::string& name, const fs::path& target) {
    // Trailing slashes are dropped, because kServerFolder starts with one. A server address ending
    // in "/" or "//" still gives a single slash before the folder.
    std::string base = server_.toStdString();
    while (!base.empty() && base.back() == '/') base.pop_back();
    std::error_code ec;
    // A folder that cannot be created counts as a failed download of that file.
    fs::create_directories(target.parent_path(), ec);
    // The window takes clicks meanwhile; a cancel or the program closing ends the download.
    const auto keep_going = [this] {
        QCoreApplication::processEvents();
        return !cancelled_ && !host_.State().StopRequested();
    };
    if (!ec && fetch_(base + ime::kServerFolder + name, target, keep_going)) return true;
    // A cancelled download ends without a message.
    if (cancelled_) return false;
    Inform(this, tr("%1 文件没有下载成功,请重新启动下载.").arg(QString::fromStdString(name)), QMessageBox::Warning);
    return false;
}

void Tpymbform::Download() {
    // A click let through by the event pumping cannot start a second download.
    if (downloading_) return;
    // Without an address or a fetcher, the bundled resources are offered instead.
    if (server_.isEmpty() || !fetch_) return UseReadyResources();
    downloading_ = true;
    cancelled_ = false;
    download_->setEnabled(false);
    cancel_->show();
    const fs::path pic = host_.Context().Workspace() / project::kPictureFolder;
    // The configuration goes to the work folder, then into the editor as an edit, so it is later
    // saved as the workspace's file.
    bool ok = Download(ime::kReadyKeyConfigFile, host_.Context().Workdir() / ime::kReadyKeyConfigFile);
    if (ok) LoadKeyConfig(host_.Context().Workdir() / ime::kReadyKeyConfigFile);
    for (const char* name : ime::kKeyboardPictures) {
        // The first failure or cancel stops the remaining pictures.
        if (!ok) break;
        // Lets a cancel clicked between files count before the next file starts.
        QCoreApplication::processEvents();
        ok = !cancelled_ && Download(name, pic / name);
        // Announced after each picture, so views of the picture folder see it at once.
        if (ok) host_.State().PictureFolderChanged();
    }
    cancel_->hide();
    download_->setEnabled(true);
    downloading_ = false;
    // The message appears only when all three files arrived; a failure has already been reported.
    if (ok) Inform(this, tr("下载完成"));
}

void Tpymbform::CancelDownload() {
    // Only sets the flag. The running download sees it through keep_going and stops.
    if (downloading_) cancelled_ = true;
}

void Tpymbform::keyPressEvent(QKeyEvent* event) {
    // Escape cancels only while downloading; otherwise it takes the base class's handling.
    if (event->key() == Qt::Key_Escape && downloading_) return CancelDownload();
    QWidget::keyPressEvent(event);
}

void Tpymbform::UseReadyResources() {
    if (!Ask(this, tr("No server is set for downloads. Use the 320 x 240 key configuration and keyboard pictures "
                      "that come with the program?")))
        return;
    // Drawn here from the key configuration, as the build draws the installed copies.
    const fs::path pic = host_.Context().Workspace() / project::kPictureFolder;
    // Writes the same files a download would, into the same folders.
    const Status s = ime::WriteReadyResources(host_.Context().Workdir(), pic);
    if (s) LoadKeyConfig(host_.Context().Workdir() / ime::kReadyKeyConfigFile);
    // Announced even on failure, since some pictures may already have been written.
    host_.State().PictureFolderChanged();
    if (!s) return Inform(this, QString::fromStdString(s.error().message), QMessageBox::Warning);
    Inform(this, tr("The key configuration is loaded and the keyboard pictures are in the picture folder."));
}

}  // namespace quelmo::ui
