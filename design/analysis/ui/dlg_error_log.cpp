/*
 * Shows a log file as plain fixed-width text, at most its last kShownBytes, with a note above that
 * gives the path, the cut or the read error.
 */
#include "design/analysis/ui/dlg_error_log.h"

#include <QFile>
#include <QFontDatabase>
#include <QIcon>
#include <QLabel>
#include <QPlainTextEdit>
#include <QVBoxLayout>

DlgErrorLog::DlgErrorLog(QWidget* parent)
    : QDialog(parent), m_note(new QLabel(this)), m_text(new QPlainTextEdit(this)) {
    setWindowIcon(QIcon(":/Korvath/Resources/idr_main.png"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_note);
    layout->addWidget(m_text);
    m_text->setReadOnly(true);
    m_text->setLineWrapMode(QPlainTextEdit::NoWrap);
    m_text->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    m_note->setWordWrap(true);
    resize(720, 480);
}

bool DlgErrorLog::showFile(const QString& path) {
    setWindowTitle(tr("Analysis Log - %1").arg(path));
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        m_note->setText(tr("Failed to read the analysis log (%1).").arg(path));
        // The text of a file shown earlier must not remain under the error note.
        m_text->clear();
        return false;
    }
    const qint64 size = file.size();
    if (size > kShownBytes) {
        // A 5 MB log is read from 3 MB on, so the first line shown may begin in the middle; the
        // sizes in the note are rounded down to whole megabytes.
        file.seek(size - kShownBytes);
        m_note->setText(tr("The log holds %1 MB; its last %2 MB are shown (%3).")
                            .arg(size / (1024 * 1024))
                            .arg(kShownBytes / (1024 * 1024))
                            .arg(path));
    } else {
        m_note->setText(path);
    }
    m_text->setPlainText(QString::fromLocal8Bit(file.read(kShownBytes)));
    return true;
}

QString DlgErrorLog::text() const { return m_text->toPlainText(); }

QString DlgErrorLog::note() const { return m_note->text(); }
