#pragma once

#include "ui_DlgParamTunerSetting.h"
#include "ui_TabTuningSettings.h"

#include <QDialog>
#include <QStringList>
#include <QTableWidget>

class ParamTuner;
class QComboBox;
class QAction;
class Validator;

// The page "Tuning Parameter": the global parameters to tune with their ranges, optional start
// values and units, and the results of the last run.
class TabTuningParam : public QTableWidget {
    Q_OBJECT
public:
    explicit TabTuningParam(QWidget* parent = nullptr);

    void load(ParamTuner* tuner);
    bool check(QString& message);
    void store(ParamTuner* tuner);

    QAction* addAction() const { return actionAdd; }
    QAction* deleteAction() const { return actionDelete; }
    QAction* detailAction() const { return actionDetail; }
    QStringList parameterNames() const { return names; }

public slots:
    void OnAdd();
    void OnDelete();
    void OnDisplayDetail(bool shown);

private:
    bool checkCell(int row, int column, Validator& validator, QString& message, bool emptyAllowed);
    QString cellText(int row, int column) const;
    QString rowName(int row) const;
    // The name cell's box, showing names[current].
    QComboBox* nameBox(int current);
    void offerDelete(bool offered);

    QStringList names;
    QAction* actionAdd;
    QAction* actionDelete;
    QAction* actionDetail;
};

// The page "Settings": target data file, objective function, tolerance, convergence condition,
// iteration limit and work folder.
class TabTuningSettings : public QWidget {
    Q_OBJECT
public:
    explicit TabTuningSettings(QWidget* parent = nullptr);

    void load(ParamTuner* tuner);
    bool check(QString& message);
    void store(ParamTuner* tuner);

    Ui::TabTuningSettingsClass& form() { return ui; }

public slots:
    void OnDetail(bool shown);
    void OnUpdateTarget(int kind);
    void OnSelectFile();
    void OnSelectDir();

private:
    Ui::TabTuningSettingsClass ui;
};

// The settings dialog shown before every tuning run; Execute checks both pages, stores them
// into the tuner and closes with Accepted.
class DlgParamTunerSetting : public QDialog {
    Q_OBJECT
public:
    explicit DlgParamTunerSetting(ParamTuner* tuner, QWidget* parent = nullptr,
                                  Qt::WindowFlags flags = {});
    ~DlgParamTunerSetting() override;

    Ui::DlgParamTunerSettingClass& form() { return ui; }
    TabTuningParam* parameterPage() const { return tabParam; }
    TabTuningSettings* settingsPage() const { return tabSettings; }

public slots:
    void accept() override;

private:
    Ui::DlgParamTunerSettingClass ui;
    ParamTuner* tuner;
    TabTuningParam* tabParam;
    TabTuningSettings* tabSettings;
};
