/*
 * Shows simulator output as it arrives and turns its progress lines into a bar. startRun() resets
 * the run's state, printLog() cuts each piece into lines and passes the latest time to
 * showProgress(), and closing the window empties the display. m_running decides whether
 * closeEvent() asks about stopping; the slots that end a run clear it before they call close().
 */
#include "design/analysis/ui/dlg_ana_log.h"

#include <QCloseEvent>
#include <QIcon>
#include <QMessageBox>
#include <QStringList>

#include <algorithm>
#include <cmath>

namespace {

const QLatin1String kProgress("time = ");

// The simulated time of a progress line; NaN when the line is none.
double progressTime(const QString& line) {
    const QString text = line.trimmed();
    if (!text.startsWith(kProgress)) return std::nan("");
    bool ok = false;
    // "time = 2e-6 s" leaves "2e-6 s" after the prefix, and its first word, 2e-6, is the time.
    const double time = text.mid(kProgress.size()).section(QLatin1Char(' '), 0, 0).toDouble(&ok);
    return ok ? time : std::nan("");
}

} // namespace

DlgAnaLog::DlgAnaLog(QWidget* parent, Qt::WindowFlags flags) : QDialog(parent, flags) {
    ui.setupUi(this);
    setWindowIcon(QIcon(":/Korvath/Resources/idr_main.png"));
    ui.browser->document()->setMaximumBlockCount(kMaximumLines);
    ui.progressBar->hide();
}

void DlgAnaLog::startRun(double stopTime) {
    m_running = true;
    m_stopTime = stopTime;
    m_progressLines = 0;
    m_pending.clear();
    ui.progressBar->hide();
}

void DlgAnaLog::showProgress(double time) {
    if (!ui.progressBar->isVisible()) ui.progressBar->show();
    if (m_stopTime > 0) {
        ui.progressBar->setRange(0, 1000);
        // 2.5 us of a 10 us run gives 250 of 1000, shown as 25 %; a time beyond the stop time
        // stays at the full bar.
        ui.progressBar->setValue(int(std::clamp(time / m_stopTime, 0.0, 1.0) * 1000));
        ui.progressBar->setFormat(tr("time = %1 s (%p%)").arg(time, 0, 'g', 4));
    } else {
        // No stop time known: the bar only shows that the run goes on.
        ui.progressBar->setRange(0, 0);
        ui.progressBar->setFormat(tr("time = %1 s").arg(time, 0, 'g', 4));
    }
}

void DlgAnaLog::printLog(const QString& text) {
    QString piece = m_pending + text;
    m_pending.clear();
    // A progress line cut at the end of the piece waits for its rest.
    const qsizetype lastBreak = piece.lastIndexOf(QLatin1Char('\n'));
    const QString tail = piece.mid(lastBreak + 1);
    // A bare start such as "ti" waits too. Blank tails are excluded, as every string starts with
    // the empty one and they would be held back.
    if (!tail.isEmpty() && (tail.trimmed().startsWith(kProgress) ||
                            (!tail.trimmed().isEmpty() && kProgress.startsWith(tail.trimmed())))) {
        m_pending = tail;
        piece.truncate(lastBreak + 1);
    }
    if (piece.isEmpty()) return;
    QStringList kept;
    bool dropped = false;
    double latest = std::nan("");
    for (const QString& line : piece.split(QLatin1Char('\n'))) {
        const double time = progressTime(line);
        if (!std::isnan(time)) {
            latest = time;
            if (++m_progressLines > kShownProgressLines) {
                dropped = true;
                continue;
            }
        }
        kept.append(line);
    }
    if (!std::isnan(latest)) showProgress(latest);
    QString shown = kept.join(QLatin1Char('\n'));
    // append() begins a new line itself, so the closing break would leave a blank one.
    if (shown.endsWith(QLatin1Char('\n'))) shown.chop(1);
    // A piece of nothing but dropped lines would otherwise add an empty line.
    if (dropped && shown.trimmed().isEmpty()) return;
    ui.browser->append(shown);
}

void DlgAnaLog::OnCancelClicked() {
    // Cleared first, so that close() does not ask about a run just cancelled.
    m_running = false;
    emit canceled();
    close();
}

void DlgAnaLog::OnRunEnded() {
    m_running = false;
    // A question about stopping the run is moot now: it closes unanswered.
    if (m_stopQuestion) m_stopQuestion->done(QMessageBox::No);
    close();
}

// QDialog's own reject() would hide the window without closeEvent(), skipping the question and the
// clean-up.
void DlgAnaLog::reject() {
    close();
}

void DlgAnaLog::closeEvent(QCloseEvent* event) {
    if (m_running) {
        QMessageBox question(QMessageBox::Question, tr("Velmora"),
                             tr("The analysis is still running.") + QStringLiteral("\n") +
                                 tr("Do you stop it? (No closes this window and lets it run on.)"),
                             QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, this);
        // exec() runs an event loop, in which OnRunEnded() can arrive and close the box through
        // this pointer.
        m_stopQuestion = &question;
        const int answer = question.exec();
        m_stopQuestion = nullptr;
        // The run may have ended while the question was open: then the answer stops nothing.
        if (m_running && answer == QMessageBox::Cancel) {
            event->ignore();
            return;
        }
        // After No the run stays marked as running and canceled() is not emitted.
        if (m_running && answer == QMessageBox::Yes) {
            m_running = false;
            emit canceled();
        }
    }
    ui.browser->clear();
    ui.progressBar->hide();
    m_pending.clear();
    event->accept();
}
