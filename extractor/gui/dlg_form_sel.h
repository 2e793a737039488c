#pragma once

#include "ui_DlgFormSel.h"

#include <QDialog>

namespace dravik {

// Asks which of two data forms the user is going to pick.
class DlgFormSel : public QDialog {
    Q_OBJECT
public:
    explicit DlgFormSel(QWidget* parent = nullptr, Qt::WindowFlags flags = {});
    // index 0 labels the first choice, 1 the second; other indices do nothing.
    void setChoiceText(int index, const QString& text);
    // 0 when the first choice is checked, else 1.
    int choice() const;
    void setChoice(int index);

private:
    Ui::DlgFormSel ui;
};

} // namespace dravik
