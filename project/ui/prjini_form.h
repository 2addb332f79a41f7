#pragma once
// The project parameters window (Tprjiniform): a grid of parameter names and values over the
// project's parameters, filled from the open project whenever the window comes to the front,
// and 'save'. The name is typed; the baud rate is chosen from the rates the project takes.
#include <QWidget>

#include "project/parameters.h"

class QComboBox;
class QPushButton;
class QTableWidget;

namespace quelmo::ui {

class ShellHost;

class Tprjiniform : public QWidget {
    Q_OBJECT
public:
    static constexpr const char* kNameRow = "工程名称";
    static constexpr const char* kBaudRow = "串口波特率";

    Tprjiniform(ShellHost& host, QWidget* parent = nullptr);

    QTableWidget* Grid() const { return grid_; }
    // The baud rate row's value.
    QComboBox* BaudRate() const { return baud_; }
    const ProjectParameters& Parameters() const { return parameters_; }

public slots:
    // Takes the name and baud rate from the project.
    void Fill();
    void Save();

protected:
    void showEvent(QShowEvent* event) override;

private:
    ShellHost& host_;
    ProjectParameters parameters_;
    QTableWidget* grid_;
    QComboBox* baud_;
    QPushButton* save_;
    bool filling_ = false;
};

}  // namespace quelmo::ui
