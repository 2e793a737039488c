#pragma once

// Texts that Qt itself puts into the programs' windows, as the installed translators give them.

#include <QFileDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>

// The Cancel button of a message box.
inline QString messageBoxCancelText() {
    QMessageBox box;
    box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
    return box.button(QMessageBox::Cancel)->text();
}

// The "Look in:" label of Qt's own file dialog.
inline QString fileDialogLookInText() {
    QFileDialog dialog;
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    const auto* label = dialog.findChild<QLabel*>(QStringLiteral("lookInLabel"));
    return label ? label->text() : QStringLiteral("<no label>");
}
