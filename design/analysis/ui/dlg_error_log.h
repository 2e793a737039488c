#pragma once

#include <QDialog>

class QLabel;
class QPlainTextEdit;

// Korvath's own read-only view of a run's error log, for when no text editor can be started.
// A log too long to show whole shows its end and says so; the file is never written.
class DlgErrorLog : public QDialog {
    Q_OBJECT
public:
    static constexpr qint64 kShownBytes = 2 * 1024 * 1024;

    explicit DlgErrorLog(QWidget* parent = nullptr);
    // Loads the file; false (with the window showing why) when it cannot be read.
    bool showFile(const QString& path);
    QString text() const;
    QString note() const;

private:
    QLabel* m_note;
    QPlainTextEdit* m_text;
};
