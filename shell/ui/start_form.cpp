/*
 * Builds the start page from three panels: two share the left edge (connect or edit offline;
 * create, open, recent projects and samples), and the flow chart sits to the right. Its buttons
 * forward to the host's Navigate or RunAction by window or action name. ShowAfresh asks
 * shell::StartPageRules which panels and chart buttons apply, given whether a project is open and
 * the connection state, then refills the sample and recent lists. While OpenSample downloads,
 * busy_ makes ShowAfresh, OpenRecent and another OpenSample return at once. Events are pumped
 * meanwhile, so the cancel button or Escape can set cancelled_, which the download's progress
 * callback reads.
 */
#include "shell/ui/start_form.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include "shell/app_state.h"
#include "shell/context.h"
#include "shell/server_info.h"
#include "shell/ui/flow_chart.h"
#include "shell/ui/recent_store.h"
#include "ui/messages.h"
#include "ui/qt_text.h"
#include "ui/widgets.h"
#include "ui/shell_host.h"

namespace quelmo::ui {
namespace {

// Both left panels get this width; the chart starts 10 pixels further right, at kChartLeft.
constexpr int kLeftWidth = 290;
constexpr int kChartLeft = 300;

}  // namespace

Tstartform::Tstartform(ShellHost& host, QWidget* parent) : QWidget(parent), host_(host) {
    setObjectName("Tstartform");
    setWindowTitle(tr("mode select"));
    panel1_ = BuildPanel1();
    panel2_ = BuildPanel2();
    panel3_ = new QWidget(this);
    panel3_->setObjectName("Panel3");
    chart_ = new FlowChart(panel3_);
    // Panel3 has no layout, so it takes the chart's preferred size once here; Place only moves it
    // afterwards.
    panel3_->resize(chart_->sizeHint());

    // A1, B1 and B2 lead nowhere themselves; a click only points the user to the buttons on the
    // left.
    auto message = [this] { Inform(this, EngineText(shell::start_text::kUseLeftButtons)); };
    for (QPushButton* b : {chart_->A1, chart_->B1, chart_->B2}) connect(b, &QPushButton::clicked, this, message);
    // setup[i] is the window that chart button C[i] opens; C[5] is wired separately to the action
    // "C4".
    const char* setup[5] = {"prjini", "fontedit", "pic", "pjm", "editcmd"};
    for (int i = 0; i < 5; ++i)
        connect(chart_->C[i], &QPushButton::clicked, this, [this, w = setup[i]] { host_.Navigate(w); });
    connect(chart_->C[5], &QPushButton::clicked, this, [this] { host_.RunAction("C4"); });
    connect(chart_->D1, &QPushButton::clicked, this, [this] { host_.Navigate("sync"); });
}

QWidget* Tstartform::BuildPanel1() {
    auto* panel = new QWidget(this);
    panel->setObjectName("Panel1");
    auto* layout = new QVBoxLayout(panel);

    auto* online = new QGroupBox(tr("online mode"), panel);
    online->setAccessibleName(online->title());
    auto* ol = new QVBoxLayout(online);
    QPushButton* search = Button(online, "autosearch", tr("auto search"));
    QPushButton* manual = Button(online, "manualconnect", tr("manual connect"));
    ol->addWidget(search);
    ol->addWidget(manual);
    // Switches to the connection window first, then asks for its search action.
    connect(search, &QPushButton::clicked, this, [this] {
        host_.Navigate("commcon");
        host_.RunAction("commcon.search");
    });
    connect(manual, &QPushButton::clicked, this, [this] { host_.Navigate("commcon"); });

    auto* offline = new QGroupBox(tr("offline mode"), panel);
    offline->setAccessibleName(offline->title());
    auto* form = new QFormLayout(offline);
    fbl_ = new QComboBox(offline);
    fbl_->setObjectName("fbl");
    fbl_->setAccessibleName(tr("resolution"));
    // The combo boxes list the shell's fixed choices and start on its defaults, chosen by their
    // text.
    for (std::string_view r : shell::kResolutions) fbl_->addItem(QString::fromUtf8(r.data(), int(r.size())));
    fbl_->setCurrentText(QString::fromUtf8(shell::kDefaultResolution.data()));
    rsize_ = new QComboBox(offline);
    rsize_->setObjectName("rsize");
    rsize_->setAccessibleName(tr("memory size"));
    for (std::string_view m : shell::kMemorySizes) rsize_->addItem(QString::fromUtf8(m.data(), int(m.size())));
    rsize_->setCurrentText(QString::fromUtf8(shell::kDefaultMemorySize.data()));
    form->addRow(tr("resolution"), fbl_);
    form->addRow(tr("memory size"), rsize_);
    // Pairs each offline button's object name and caption with the window that Offline opens
    // afterwards.
    struct Target {
        const char* name;
        QString caption;
        const char* window;
    };
    for (const Target& t : {Target{"offpjm", tr("set batch interface"), "pjm"},
                            Target{"offfont", tr("setup font"), "fontedit"},
                            Target{"offpic", tr("setup image"), "pic"},
                            Target{"offprjini", tr("basic parameter"), "prjini"}}) {
        QPushButton* b = Button(offline, t.name, t.caption);
        form->addRow(b);
        connect(b, &QPushButton::clicked, this, [this, w = t.window] { Offline(w); });
    }
    layout->addWidget(online);
    layout->addWidget(offline);
    layout->addStretch();
    return panel;
}

QWidget* Tstartform::BuildPanel2() {
    auto* panel = new QWidget(this);
    panel->setObjectName("Panel2");
    panel->setAutoFillBackground(true);  // it lies over Panel1
    auto* layout = new QVBoxLayout(panel);
    layout->addWidget(Text(panel, tr("no file open, you can")));
    QPushButton* create = Button(panel, "createprj", tr("create a new project file"));
    QPushButton* open = Button(panel, "openprj", tr("open a exist project file"));
    layout->addWidget(create);
    layout->addWidget(open);
    layout->addWidget(Text(panel, tr("recent projects")));
    recent_ = new QListWidget(panel);
    Name(recent_, "recentlist", tr("recent projects"));
    // The recent list is capped at nine text lines high.
    recent_->setMaximumHeight(recent_->fontMetrics().height() * 9);
    recent_note_ = Text(panel, QString());
    recent_note_->setObjectName("recentnote");
    layout->addWidget(recent_);
    layout->addWidget(recent_note_);
    layout->addWidget(Text(panel, tr("or download a project file")));
    layout->addWidget(Text(panel, tr("(double click file in the list below to auto download and open)")));
    lb1_ = new QListWidget(panel);
    Name(lb1_, "lb1", "lb1");
    memo1_ = new QPlainTextEdit(panel);
    Name(memo1_, "Memo1", "Memo1");
    memo1_->setReadOnly(true);
    // The log and the cancel button stay hidden until OpenSample shows them in place of the sample
    // list, and hides them again when it is done.
    memo1_->hide();
    cancel_ = Button(panel, "cancelwait", tr("Cancel"));
    cancel_->hide();
    layout->addWidget(lb1_, 1);
    layout->addWidget(memo1_, 1);
    layout->addWidget(cancel_);
    connect(create, &QPushButton::clicked, this, [this] { host_.RunAction("newprj"); });
    connect(open, &QPushButton::clicked, this, [this] { host_.RunAction("loadprj"); });
    connect(cancel_, &QPushButton::clicked, this, &Tstartform::CancelDownload);
    // A double click (or Enter) opens a recent project; the list is refilled after the signal,
    // never under it.
    connect(recent_, &QListWidget::itemActivated, this, [this](QListWidgetItem* item) {
        // The row is taken now, while the item still exists, because FillRecent's clear deletes
        // every item of the list.
        QMetaObject::invokeMethod(this, [this, row = recent_->row(item)] { OpenRecent(row); }, Qt::QueuedConnection);
    });
    // A double click starts the download right inside the signal; OpenSample does not return until
    // the download ends.
    connect(lb1_, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* item) { OpenSample(lb1_->row(item)); });
    return panel;
}

void Tstartform::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    ShowAfresh();
}

bool Tstartform::event(QEvent* event) {
    // Activation also redraws the page, so changes made in another window show when the user comes
    // back.
    if (event->type() == QEvent::WindowActivate && isVisible()) ShowAfresh();
    return QWidget::event(event);
}

void Tstartform::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    Place();
}

// Panel1 and Panel2 share the left edge, Panel2 on top; the chart starts 300 pixels in.
void Tstartform::Place() {
    // The left panels are at least 500 pixels high; a window 400 pixels high cuts off their bottom
    // 100.
    const int height = std::max(this->height(), 500);
    panel1_->setGeometry(0, 0, kLeftWidth, height);
    panel2_->setGeometry(0, 0, kLeftWidth, height);
    panel3_->move(kChartLeft, 0);
}

void Tstartform::ShowAfresh() {
    // During a download, events are pumped, and show or activation events can arrive; returning
    // here leaves the panels and lists as the download left them.
    if (busy_) return;
    Place();

    AppState& state = host_.State();
    const shell::StartPageView v = shell::StartPageRules(state.Project().State().IsOpen(), state.Connection());
    panel2_->setVisible(v.panel2);
    panel1_->setVisible(v.panel1);
    panel3_->setVisible(v.panel3);
    // When both left panels are visible, Panel2 covers Panel1.
    panel2_->raise();
    chart_->A1->setEnabled(v.a1);
    chart_->B1->setEnabled(v.b);
    chart_->B2->setEnabled(v.b);
    // Every C button follows the one flag v.c.
    for (QPushButton* c : chart_->C) c->setEnabled(v.c);
    chart_->D1->setEnabled(v.d1);
    Preselect();

    state.Refresh();

    // The sample list is rebuilt on each call from the server's info file in the working folder
    // and from the bundled samples folder.
    samples_ = shell::SampleList(host_.Context().Workdir() / shell::kServerInfoFile, shell::BundledSamplesFolder());
    lb1_->clear();
    // A sample that comes with the program is marked so in the window's language; a server's
    // entry is listed as the server wrote it.
    for (const shell::SampleEntry& e : samples_)
        lb1_->addItem(e.bundled.empty() ? QString::fromStdString(e.text)
                                        : tr("%1(bundled)").arg(QString::fromStdString(e.name)));
    FillRecent();
    host_.ResetHistory();
}

// The offline lists start on the open project's screen; a choice the user made stays until the
// project or the screen it remembers changes.
void Tstartform::Preselect() {
    const shell::OfflineChoice choice = shell::OfflinePreselection(host_.State().Project().State());
    // A choice equal to the last one changes nothing, so a user's own pick survives; since
    // preselected_ starts at the defaults, an unopened project leaves the boxes as BuildPanel1 set
    // them.
    if (choice == preselected_) return;
    preselected_ = choice;
    const QString resolution = QString::fromStdString(choice.resolution);
    // A resolution missing from the fixed list is added, so setCurrentText can select it; a memory
    // size that is not listed leaves rsize_ on its previous choice.
    if (fbl_->findText(resolution) < 0) fbl_->addItem(resolution);
    fbl_->setCurrentText(resolution);
    rsize_->setCurrentText(QString::fromStdString(choice.memory));
}

void Tstartform::Offline(const std::string& window) {
    // The mode is set from what the boxes show at the moment of the click, before the window is
    // opened.
    host_.State().GoOffline(fbl_->currentText().toStdString(), rsize_->currentText().toStdString());
    host_.State().Refresh();
    host_.Navigate(window);
}

void Tstartform::FillRecent() {
    const RecentRead read = ReadRecentProjects();
    // recent_files_ lines up row for row with recent_, which OpenRecent relies on to map a row to
    // its file.
    recent_files_ = read.files;
    recent_->clear();
    for (const std::filesystem::path& file : recent_files_) {
        auto* item = new QListWidgetItem(RecentCaption(file), recent_);
        item->setToolTip(QString::fromStdString(file.string()));
    }
    // A note once read stays until the next show of the page.
    const QString note = RecentGoneNote(read.gone);
    recent_note_->setText(note);
    recent_note_->setAccessibleName(note);
    recent_note_->setVisible(!note.isEmpty());
}

void Tstartform::OpenRecent(int row) {
    // Rejects rows out of range, including the -1 that row() gives for an item not in the list.
    if (busy_ || row < 0 || row >= static_cast<int>(recent_files_.size())) return;
    const std::filesystem::path file = recent_files_[row];
    std::error_code ec;
    // With the error_code form, a file that cannot be examined counts as gone instead of throwing;
    // it is then dropped from the stored recent projects.
    if (!std::filesystem::is_regular_file(file, ec)) {
        ForgetRecentProject(file);
        Inform(this, RecentGoneNote({file}), QMessageBox::Warning);
    } else if (Status s = host_.State().OpenProjectFile(file); !s) {
        Inform(this, EngineText(s.error().message), QMessageBox::Warning);
    }
    // Runs after every outcome; it refills the recent list, so a forgotten file disappears, and it
    // switches panels if a project was opened.
    ShowAfresh();
}

void Tstartform::Log(const QString& line) {
    memo1_->appendPlainText(line);
    // Pumps events so each line is painted before the blocking download goes on.
    QCoreApplication::processEvents();
}

void Tstartform::OpenSample(int row) {
    if (busy_ || row < 0 || row >= static_cast<int>(samples_.size())) return;
    const shell::SampleEntry entry = samples_[row];
    // busy_ is set before the first event pump in Log, so no show event refills the lists under
    // the download.
    busy_ = true;
    cancelled_ = false;
    lb1_->hide();
    memo1_->clear();
    memo1_->show();
    cancel_->show();
    Log(EngineText(shell::start_text::kChosen) + QString::fromStdString(entry.name));
    Log(EngineText(shell::start_text::kPatience));
    Log(EngineText(shell::start_text::kStarting));
    shell::DownloadOptions options;
    // The window takes clicks meanwhile; a cancel or the program closing ends the download, and
    // a download cut short replaces nothing.
    options.progress = [this](uint64_t, uint64_t) {
        QCoreApplication::processEvents();
        // Returning false stops the download; the callback pumps events each time it is called.
        return !cancelled_ && !host_.State().StopRequested();
    };
    auto local = shell::FetchSample(entry, host_.Context().Workdir(), shell::ServerAddress(), options);
    bool opened = false;
    if (local) {
        Log(EngineText(shell::start_text::kUnpacking));
        if (auto s = host_.State().OpenProject(*local); !s) Inform(this, EngineText(s.error().message));
        else opened = true;
    }
    memo1_->hide();
    cancel_->hide();
    lb1_->show();
    busy_ = false;
    // ShowAfresh was suppressed while busy_ was set, so it runs only when a project was actually
    // opened; after a failure the page stays as it was.
    if (opened) ShowAfresh();
}

void Tstartform::CancelDownload() {
    // Only marks the flag; the download stops at its next progress callback, and a click outside a
    // download does nothing.
    if (busy_) cancelled_ = true;
}

void Tstartform::keyPressEvent(QKeyEvent* event) {
    // Escape is taken only during a download; otherwise it goes on to QWidget as usual.
    if (event->key() == Qt::Key_Escape && busy_) return CancelDownload();
    QWidget::keyPressEvent(event);
}

}  // namespace quelmo::ui
