#pragma once

#include "ui_DlgTable.h"

#include <QDialog>

namespace dravik {

// Shows the capacitance coefficients of a CAP file as a table.
class DlgCapRes : public QDialog {
    Q_OBJECT
public:
    explicit DlgCapRes(QWidget* parent = nullptr, Qt::WindowFlags flags = {});
    // Fills the table; false with the reader's messages appended when the file can't be read.
    bool readCapFile(const QString& path, QString& messages);
    QTableWidget* table() const { return ui.tab; }

private:
    Ui::DlgTable ui;
};

} // namespace dravik
