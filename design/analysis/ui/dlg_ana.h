#pragma once

#include "design/model/ary1d.h"
#include "ui_DlgAna.h"

#include <QDialog>

class Analyze;
class PMCdata;
class QTextEdit;
class TabAnaOptions;
class TabAnalysis;
class TabOutParm;
class TabParmSweep;

// The Netlist page: the netlist that will be run, editable by hand.
class TabNetlist : public QWidget {
    Q_OBJECT
public:
    explicit TabNetlist(QWidget* parent = nullptr);
    QString text() const;
    void setText(const QString& text);
    QTextEdit* editor() const { return edit; }

private:
    QTextEdit* edit;
};

// The Analysis Settings dialog: one analysis condition of a document with its parametric sweep,
// the output parameters, the simulator options and the netlist to be run. Run stores everything
// and fixes the netlist text; the dialog never starts the simulator itself.
class DlgAna : public QDialog {
    Q_OBJECT
public:
    enum Page { ANALYSIS = 0, SWEEP = 1, OUTPUT = 2, OPTIONS = 3, NETLIST = 4 };

    explicit DlgAna(QWidget* parent = nullptr, Qt::WindowFlags flags = {});
    ~DlgAna() override;

    void setDocument(PMCdata* document);
    bool checkPages(QString& message, int& page);
    bool apply();

    Ui::DlgAnaClass& form() { return ui; }
    TabAnalysis* analysisPage() const { return tabAnalysis; }
    TabParmSweep* sweepPage() const { return tabParmSweep; }
    TabOutParm* outputPage() const { return tabOutParm; }
    TabAnaOptions* optionsPage() const { return tabAnaOptions; }
    TabNetlist* netlistPage() const { return tabNetlist; }
    int conditionCount() const { return conditions.size(); }
    const Analyze* condition(int i) const { return conditions.at(i); }
    int currentCondition() const { return current; }
    bool isNetlistShown() const { return netlistShown; }

public slots:
    void OnTabChanged(int index);
    void OnSave();
    void accept() override;

private:
    void loadConditions();
    void clearConditions();

    Ui::DlgAnaClass ui;
    Ary1d<Analyze*> conditions;
    PMCdata* document = nullptr;
    int current = -1;
    int nameCounter = 0;
    bool netlistShown = false;
    TabAnalysis* tabAnalysis;
    TabParmSweep* tabParmSweep;
    TabOutParm* tabOutParm;
    TabAnaOptions* tabAnaOptions;
    TabNetlist* tabNetlist;
};
