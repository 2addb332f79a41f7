#include "shell/ui/window_table.h"

#include <QAbstractButton>

#include <cstdlib>
#include <string>

#include "codegen/ui/ccode_form.h"
#include "editors/ui/editcmd_form.h"
#include "editors/ui/pjm_form.h"
#include "editors/ui/work_keeper.h"
#include "fonts/ui/fontedit_form.h"
#include "ime/ui/pymb_form.h"
#include "link/ui/commcon_form.h"
#include "link/ui/sync_form.h"
#include "pictures/ui/gif_form.h"
#include "pictures/dither.h"
#include "pictures/ui/pic_form.h"
#include "project/project.h"
#include "shell/context.h"
#include "project/ui/prjini_form.h"
#include "sdcard/ui/sdio_form.h"
#include "sdcard/ui/sdstart_form.h"
#include "shell/app_state.h"
#include "shell/downloader.h"
#include "shell/ui/ie_form.h"
#include "shell/ui/start_form.h"
#include "ui/app_signals.h"
#include "ui/shell_host.h"

namespace quelmo::ui {
namespace {

template <class Form>
WindowEntry Entry(std::string name) {
    return {std::move(name), [](ShellHost& host, QWidget* parent) { return MadeWindow{new Form(host, parent), {}, {}}; }};
}

MadeWindow MakeCommcon(ShellHost& host, QWidget* parent) {
    auto* form = new Tcommconform(host, parent);
    return {form, {{"search", [form](const std::string&) { form->AutoConnect(); }}}, {}};
}

// Both picture windows show and set the project's "dither to RGB565"; a change is saved at once.
void ShareDitherSetting(ShellHost& host, PicForm* form) {
    form->SetDitherSetting([&host] { return pictures::DitherSetting(host.Context().Settings()); },
                           [&host](bool on) {
                               host.Context().Settings().SetInt(pictures::kDitherKey, on ? 1 : 0);
                               if (host.State().Project().State().IsOpen()) (void)host.State().Project().SaveSettings();
                           });
    QObject::connect(&host.Signals(), &AppSignals::projectChanged, form, [form] {
        if (form->isVisible()) form->ReadDitherSetting();
    });
}

MadeWindow MakePic(ShellHost& host, QWidget* parent) {
    auto* form = new PicForm(host.State().FlashPictures(), parent);
    ShareDitherSetting(host, form);
    // The list follows the workspace's picture folder, and a Make is built into the image.
    QObject::connect(&host.Signals(), &AppSignals::picturesChanged, form, &PicForm::Reflash);
    QObject::connect(form, &PicForm::Made, form, [&host] { host.State().Refresh(); });
    return {form, {}, {}};
}

MadeWindow MakeSdPic(ShellHost& host, QWidget* parent) {
    auto* form = new PicForm(host.State().SdPictures(), parent);
    ShareDitherSetting(host, form);
    return {form, {}, {}};
}

// 'Check image': the picture list reads the folder afresh, then comes to the front.
MadeWindow MakeGif(ShellHost& host, QWidget* parent) {
    auto* form = new GifForm(host.Context().Workdir(), parent);
    QObject::connect(form, &GifForm::CheckImage, form, [&host] {
        host.State().PictureFolderChanged();
        host.Navigate("pic");
    });
    return {form, {}, {}};
}

// The input method resources come from the server through the one downloader.
MadeWindow MakePymb(ShellHost& host, QWidget* parent) {
    auto* form = new Tpymbform(host, parent);
    form->SetDownloader([](const std::string& url, const std::filesystem::path& target,
                           const std::function<bool()>& keep_going) {
        shell::DownloadOptions options;
        options.progress = [&keep_going](uint64_t, uint64_t) { return keep_going(); };
        return static_cast<bool>(shell::Download(url, target, options));
    });
    return {form, {}, {}};
}

// The batch interface editor's "import code to assist design" imports here. The design and the
// edit area are kept while the program runs; "restore" offers back what the last run left.
MadeWindow MakeEditcmd(ShellHost& host, QWidget* parent) {
    auto* form = new Teditcmdform(host, parent);
    ProblemSource problems{[form](const check::Facts& facts) { return form->Problems(facts); },
                           [form](int, int line) { form->GoToLine(line); },
                           [form](std::function<void()> changed) {
                               QObject::connect(form, &Teditcmdform::designChanged, form, std::move(changed));
                           }};
    auto* keeper = new WorkKeeper(host, form->Document(), form);
    // "load": a command text file given to the program, shown in the editor.
    auto load = [form, &host](const std::string& path) {
        if (form->LoadFile(QString::fromStdString(path))) host.Navigate("editcmd");
    };
    return {form,
            {{"import", [form](const std::string&) { form->ImportCommand(); }},
             {"restore", [form, keeper](const std::string&) { keeper->Start(form); }},
             {"preview", [form](const std::string&) { form->PreviewStoredPage(); }},
             {"load", load},
             // "group": code line N (from 1) chosen and its group's own design opened, as the user
             // clicks the line and "assist design" (the program's QUELMO_TEST_GROUP).
             {"group",
              [form](const std::string& line) {
                  form->GoToLine(std::atoi(line.c_str()));
                  if (auto* assist = form->findChild<QAbstractButton*>("Button3")) assist->click();
              }}},
            std::move(problems)};
}

MadeWindow MakePjm(ShellHost& host, QWidget* parent) {
    auto* form = new Tpjmform(host, parent);
    ProblemSource problems{[form](const check::Facts& facts) { return form->Problems(facts); },
                           [form](int page, int line) { form->GoTo(page, line); },
                           [form](std::function<void()> changed) {
                               QObject::connect(form, &Tpjmform::problemsMayChange, form, std::move(changed));
                           }};
    return {form, {}, std::move(problems)};
}

MadeWindow MakeCcode(ShellHost&, QWidget* parent) {
    auto* form = new Tccodeform(parent);
    return {form, {{"show", [form](const std::string& text) { form->Open(text); }}}, {}};
}

}  // namespace

// One line per window, in the order the program creates them. A window not built yet is not
// listed; its menu entries stay out of the menus until it is.
const WindowTable& ProgramWindows() {
    static const WindowTable table = {
        {"pymb", MakePymb},
        {"gif", MakeGif},
        {"commcon", MakeCommcon},
        Entry<Tprjiniform>("prjini"),
        {"pic", MakePic},
        Entry<Tfonteditform>("fontedit"),
        {"pjm", MakePjm},
        Entry<Tsyncform>("sync"),
        {"editcmd", MakeEditcmd},
        Entry<Tsdstartform>("sdstart"),
        {"sdpic", MakeSdPic},
        Entry<Tsdioform>("sdio"),
        {"ccode", MakeCcode, true},  // modal: 'c code generate' shows it
        Entry<Tieform>("ie"),
        Entry<Tstartform>("start"),
    };
    return table;
}

}  // namespace quelmo::ui
