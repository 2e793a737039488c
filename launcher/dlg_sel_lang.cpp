#include "launcher/dlg_sel_lang.h"

#include "launcher/launcher_start.h"

#include <QApplication>
#include <QFontMetrics>

#include <algorithm>

DlgSelLang::DlgSelLang(QWidget* parent, const QString& folder)
    : QDialog(parent), folder_(folder.isEmpty() ? launcher::programFolder() : folder) {
    ui.setupUi(this);
    // The title bar holds the icon and the window buttons beside the title; the form's width
    // alone cuts the title short.
    const int title = QFontMetrics(QApplication::font()).horizontalAdvance(windowTitle());
    resize(std::max(width(), title + kTitleBarExtras), height());
}

void DlgSelLang::accept() {
    if (ui.comboLanguage->currentText() == "Japanese") launcher::installJapanese(folder_);
    QDialog::accept();
}
