#pragma once

#include "ui_DlgParamTunerResult.h"

#include <QDialog>

class ParamTuner;

// The values a tuning run found; Accepted asks the caller to apply them to the model.
class DlgParamTunerResult : public QDialog {
    Q_OBJECT
public:
    explicit DlgParamTunerResult(ParamTuner* tuner, QWidget* parent = nullptr,
                                 Qt::WindowFlags flags = {});
    QTableWidget* table() const { return ui.resTable; }
    Ui::DlgParamTunerResultClass& form() { return ui; }

private:
    void fillTable();
    QString summaryText() const;

    Ui::DlgParamTunerResultClass ui;
    ParamTuner* tuner;
};
