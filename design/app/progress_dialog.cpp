/*
 * Shows in a modal dialog how far a long step has come, and returns the Cancel state to that step.
 */
#include "design/app/progress_dialog.h"

#include <algorithm>

#include <QCoreApplication>

ProgressDialog::ProgressDialog(QWidget* parent, const QString& label)
    : m_dialog(label, QCoreApplication::translate("ProgressDialog", "Cancel"), 0, 1, parent) {
    m_dialog.setWindowTitle(QStringLiteral("Velmora"));
    m_dialog.setWindowModality(Qt::ApplicationModal);
    m_dialog.setMinimumDuration(500);
    m_dialog.setAutoReset(false);
    m_dialog.setValue(0);
    m_clock.start();
}

// The function captures this, so it must not outlive the object.
std::function<bool(int, int)> ProgressDialog::progress() {
    return [this](int done, int total) {
        // The dialog and the events are looked at every 50 ms, not at every step.
        const qint64 now = m_clock.elapsed();
        // m_shown starts at -1, so the first call passes; calls at 0, 30 and 55 ms update at 0 and
        // 55.
        if (m_shown >= 0 && now - m_shown < 50) return !m_dialog.wasCanceled();
        m_shown = now;
        // A maximum of 0 would turn the bar into a busy indicator.
        m_dialog.setMaximum(std::max(total, 1));
        m_dialog.setValue(std::min(done, total));
        return !m_dialog.wasCanceled();
    };
}
