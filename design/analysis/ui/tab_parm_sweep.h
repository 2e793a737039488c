/*
 * Declares a form page that loads an Analyze condition through setDocument, checks the entries
 * with validate and stores them with writeAnalyze. The condition is not kept as a member, so the
 * caller hands it over each time.
 */
#pragma once

#include "ui_TabParmSweep.h"

#include <QList>
#include <QWidget>

class Analyze;
class ElemManager;

// The Parametric Sweep page: what the edited condition sweeps around its analysis, and how.
class TabParmSweep : public QWidget {
    Q_OBJECT
public:
    explicit TabParmSweep(QWidget* parent = nullptr);

    void setDocument(ElemManager* manager, Analyze* condition);
    bool validate(QString& message);
    void writeAnalyze(Analyze* condition);

    // Gives direct access to the widgets; a change made through it is what validate and
    // writeAnalyze then read.
    Ui::TabParmSweepClass& form() { return ui; }
    QList<int> offeredTypes() const { return types; }

public slots:
    void OnCheckBoxClicked(bool on);
    void OnRbElemClicked();
    void OnRbGlobalClicked();
    void OnRbOtherClicked();
    void OnRbLinearClicked();
    void OnRbOctaveClicked();
    void OnRbDecadeClicked();
    void OnRbListClicked();
    void OnCbElemTypeChanged(int index);
    void OnCbElemIdChanged(int index);

private:
    void readAnalyze(const Analyze* condition);
    void fillElemIds(int type, int id);
    void fillElemParams(int type, int id, int index);
    void makeElemSweepName(Analyze* condition);
    int currentType() const;
    void showElementRows(bool visible);
    void showRangeRows(bool startStop, bool increment, bool points, bool list);

    Ui::TabParmSweepClass ui;
    // Null until setDocument is called; the functions that use it test for that.
    ElemManager* manager = nullptr;
    QList<int> types;
};
