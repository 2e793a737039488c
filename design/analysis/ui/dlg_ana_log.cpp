#include "design/analysis/ui/dlg_ana_log.h"

#include <QCloseEvent>
#include <QIcon>

DlgAnaLog::DlgAnaLog(QWidget* parent, Qt::WindowFlags flags) : QDialog(parent, flags) {
    ui.setupUi(this);
    setWindowIcon(QIcon(":/Korvath/Resources/idr_main.png"));
}

void DlgAnaLog::printLog(const QString& text) {
    ui.browser->append(text);
}

void DlgAnaLog::OnCancelClicked() {
    emit canceled();
    close();
}

void DlgAnaLog::closeEvent(QCloseEvent* event) {
    ui.browser->clear();
    event->accept();
}
