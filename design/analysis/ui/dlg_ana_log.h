#pragma once

#include "ui_DlgAnaLog.h"

#include <QDialog>
#include <QPointer>

class QMessageBox;

// The window shown while the simulator runs: its output as it arrives and a Cancel button that
// asks the main window to stop the run. Every close empties the text. The simulator's progress
// lines ("time = ...") move a progress bar; only the first few of them are kept in the text and
// the text keeps a bounded number of lines, so a long run cannot fill the memory.
class DlgAnaLog : public QDialog {
    Q_OBJECT
public:
    static constexpr int kShownProgressLines = 20;
    static constexpr int kMaximumLines = 5000;

    explicit DlgAnaLog(QWidget* parent = nullptr, Qt::WindowFlags flags = {});
    QString text() const { return ui.browser->toPlainText(); }
    Ui::DlgAnaLogClass& form() { return ui; }

    // A run begins: its stop time (s) scales the progress bar; 0 when it is not known.
    Q_INVOKABLE void startRun(double stopTime);
    bool isRunning() const { return m_running; }

signals:
    void canceled();

public slots:
    void printLog(const QString& text);
    void OnCancelClicked();
    // The simulator has ended: the window closes without asking, and an open question whether
    // to stop the run closes unanswered.
    void OnRunEnded();
    // Escape closes the window like its close box.
    void reject() override;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void showProgress(double time);

    Ui::DlgAnaLogClass ui;
    bool m_running = false;
    double m_stopTime = 0;
    int m_progressLines = 0;
    // The start of a progress line cut off at the end of a piece of output.
    QString m_pending;
    // The open question whether to stop the run, null while none is open.
    QPointer<QMessageBox> m_stopQuestion;
};
