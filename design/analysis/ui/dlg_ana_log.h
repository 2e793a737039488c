#pragma once

#include "ui_DlgAnaLog.h"

#include <QDialog>

// The window shown while the simulator runs: its output as it arrives and a Cancel button that
// asks the main window to stop the run. Every close empties the text.
class DlgAnaLog : public QDialog {
    Q_OBJECT
public:
    explicit DlgAnaLog(QWidget* parent = nullptr, Qt::WindowFlags flags = {});
    QString text() const { return ui.browser->toPlainText(); }
    Ui::DlgAnaLogClass& form() { return ui; }

signals:
    void canceled();

public slots:
    void printLog(const QString& text);
    void OnCancelClicked();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    Ui::DlgAnaLogClass ui;
};
