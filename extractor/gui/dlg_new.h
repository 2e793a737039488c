#pragma once

#include "ui_DlgNew.h"

#include <QDialog>

namespace dravik {

// The new-project dialog: name, folder, macromodel type and FEM solver use. Accepting it
// creates the project folder (folder/name), replacing an old one only when the user agrees.
class DlgNew : public QDialog {
    Q_OBJECT
public:
    explicit DlgNew(const QString& iniPath, QWidget* parent = nullptr);

    QString name() const { return name_; }
    QString projectDir() const { return projectDir_; }
    int type() const { return type_; }
    bool solverUsed() const { return ui.useRadio->isChecked(); }
    Ui::DlgNew& form() { return ui; }

public slots:
    void selectDir();
    void accept() override;

private:
    Ui::DlgNew ui;
    QString iniPath;
    QString name_;
    QString projectDir_;
    int type_ = 0;
};

} // namespace dravik
