#pragma once

#include <QDialog>

class QPlainTextEdit;

// The analysis log window the shell shows until the analysis dialogs bring their own: the
// simulator's output as it arrives and a Cancel button.
class AnaLogWindow : public QDialog {
    Q_OBJECT

public:
    explicit AnaLogWindow(QWidget* parent = nullptr);
    QString text() const;

signals:
    void canceled();

public slots:
    void printLog(const QString& text);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    QPlainTextEdit* m_text;
};
