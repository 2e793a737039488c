#pragma once

#include "ui_DlgTable.h"

#include <QDialog>

namespace dravik {

// "Option settings": the user-editable entries of the settings file as one table, checked
// and written back on OK.
class DlgOptions : public QDialog {
    Q_OBJECT
public:
    explicit DlgOptions(const QString& settingsPath, QWidget* parent = nullptr,
                        Qt::WindowFlags flags = {});

    bool validate(QString& message);
    void save();
    // Whether the entries passed the check (the last OK, or the opening check otherwise).
    bool isValid() const { return valid; }
    QTableWidget* table() const { return ui.tab; }

public slots:
    void accept() override;
    void reject() override;
    bool close();

private:
    Ui::DlgTable ui;
    QString settingsPath;
    bool valid = false;
    bool openingValid = false;
};

} // namespace dravik
