#pragma once
// The start page (window name "start"): without a project it offers to create or open one, or
// to fetch a sample; without a module it offers to connect or to set up offline editing; with
// both it shows the design flow chart. Its state is recomputed every time it is shown.
#include <QWidget>
#include <filesystem>
#include <vector>

#include "shell/start_page.h"

class QComboBox;
class QLabel;
class QListWidget;
class QListWidgetItem;
class QPlainTextEdit;
class QPushButton;

namespace quelmo::ui {

class FlowChart;
class ShellHost;

class Tstartform : public QWidget {
    Q_OBJECT
public:
    explicit Tstartform(ShellHost& host, QWidget* parent = nullptr);

    // Places and shows the panels for the state of this moment, refreshes the status panel,
    // refills the sample list and resets the history. Runs on every show and activation; the
    // frame also calls it after create, open and close.
    void ShowAfresh();

    // The sample download of a double click, for entry `row` of the list.
    void OpenSample(int row);
    // The cancel button, or Escape: a sample download that is running stops, and nothing is
    // opened or kept of it.
    void CancelDownload();

    const std::vector<shell::SampleEntry>& Samples() const { return samples_; }

    // Opens entry `row` of the recent projects, as a click on it does.
    void OpenRecent(int row);

protected:
    void showEvent(QShowEvent* event) override;
    bool event(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void Place();
    QWidget* BuildPanel1();
    QWidget* BuildPanel2();
    void Preselect();
    void Offline(const std::string& window);
    void Log(const QString& line);
    void FillRecent();

    ShellHost& host_;
    QWidget *panel1_, *panel2_, *panel3_;
    FlowChart* chart_;
    QComboBox *fbl_, *rsize_;
    QListWidget* lb1_;
    QListWidget* recent_;
    QLabel* recent_note_;
    std::vector<std::filesystem::path> recent_files_;
    QPlainTextEdit* memo1_;
    QPushButton* cancel_;
    std::vector<shell::SampleEntry> samples_;
    shell::OfflineChoice preselected_{std::string(shell::kDefaultResolution), std::string(shell::kDefaultMemorySize)};
    bool busy_ = false;  // a sample download is running
    bool cancelled_ = false;
};

}  // namespace quelmo::ui
