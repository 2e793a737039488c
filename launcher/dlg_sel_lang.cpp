#include "launcher/dlg_sel_lang.h"

#include "launcher/launcher_start.h"

DlgSelLang::DlgSelLang(QWidget* parent, const QString& folder)
    : QDialog(parent), folder_(folder.isEmpty() ? launcher::programFolder() : folder) {
    ui.setupUi(this);
}

void DlgSelLang::accept() {
    if (ui.comboLanguage->currentText() == "Japanese") launcher::installJapanese(folder_);
    QDialog::accept();
}
