/*
 * Declares a window that walks through extraction steps on one shared table. For a step, the on…
 * slot makes it current and fills the table, check… reads the cells back, store… copies them into
 * the project record, and run…, where the step has one, plans and launches the outside programs.
 * These methods address cells by row and column number, so check… and store… only make sense while
 * the page built by their own on… slot is displayed. The check has to come before the store,
 * because the store methods do not report text that fails to convert.
 */
#pragma once

#include "ui_Dravik_GUI.h"

#include "extractor/core/ext_proc_manager.h"
#include "extractor/core/mprj.h"

#include <QList>
#include <QMainWindow>
#include <QString>

#include <memory>

class QCloseEvent;
class QComboBox;

namespace dravik {

// The one main window of the extraction front end: it holds at most one open project with its
// step list, owns the chain of outside programs, and derives everything it shows from whether
// a project is open, which step is current and done, and whether a chain runs.
class Dravik_GUI : public QMainWindow {
    Q_OBJECT
public:
    // programFolder holds "Dravik.INI"; empty means the program's own folder.
    explicit Dravik_GUI(QWidget* parent = nullptr, Qt::WindowFlags flags = {},
                        const QString& programFolder = QString());
    ~Dravik_GUI() override;

    void resetProject();
    void updateUi();
    void setRowLists();
    void initTable(int rows, int columns, bool horizontalHeader, bool verticalHeader);
    static QString filterText(const QString& description, const QString& extension);

    void execProcs(const QStringList& programs, const QList<QStringList>& arguments);
    void execProc(const QString& program, const QStringList& arguments);
    bool checkStep(QString& message);
    void runStep();
    void showStep(int key);
    void goNextStep();
    void goPrevStep();
    void storePage();

    QString settingsPath() const { return iniPath; }
    QString projectFile() const { return projectPath; }
    // Null while no project is open. The window keeps ownership, so the pointer must not be
    // deleted or kept beyond the project's life.
    Mprj* project() const { return mprj.get(); }
    ExtProcManager* chain() const { return extProc; }
    Ui::Dravik_GUI& form() { return ui; }
    const QList<int>& basicRowList() const { return basicRows; }
    const QList<int>& detailRowList() const { return detailRows; }

public slots:
    void onSetting();
    void onModeAna();
    void onModeSel();
    void onCapAna();
    void onCapEqGet();
    void onNodeSel();
    void onOutput();
    void newFile();
    void open();
    bool save();
    bool saveAs();
    void saveTemp();
    bool close();
    void exit();
    void showVersion();
    void back();
    void next();
    void cancel();
    void showResult();
    void add();
    void remove();
    void selectAnaF();
    void selectDisp();
    void selectEigen();
    void selectCap();
    void changeModTypeCombo();
    void changeModFormatCombo();
    void changeDrSetTypeCombo();
    void selectModDir();
    void setTabChanged(int row, int column);
    // Overload without a cell position, for the check boxes of the Mode Selection page, whose
    // state change belongs to a widget and not to a table item.
    void setTabChanged();
    void clickDetailCheck();
    void onOptions();
    void finishProc(bool ok);
    void outputLog(const QString& text, bool heading);
    void outputLog(const QString& text);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void checkTools();
    void updateFlowPanel(int cur, const QList<int>& flow, const QList<int>& done, bool running);
    void updateTableArea(int cur, bool running);
    void updateActions(bool running);
    void updateFlowButtons(int cur, bool running);
    void updateStatusBar(int cur, bool running);
    void setProjectTitle(const QString& fileName);
    void quietTable(bool quiet);
    bool askSaveChanges(const QString& text);
    // False, after a "Save Error" box, when `folder` exists: a copy never replaces a folder.
    bool refuseTakenFolder(const QString& folder);
    void selectData(int row, const char* caption, const char* resultKey, const char* orgKey,
                    const char* scriptKey, bool disp);
    void failCell(int row, int column, const QString& text, QString& message);
    QString cellText(int row, int column) const;
    QComboBox* comboAt(int row) const;

    // The check methods append their text to `message` and do not clear it first, so the caller
    // passes in an empty string if it wants this page's text alone.
    bool checkSetting(QString& message);
    bool checkModeAna(QString& message);
    bool checkModeSel(QString& message);
    bool checkCapAna(QString& message);
    bool checkCapEqGet(QString& message);
    bool checkNodeSel(QString& message);
    // Can return false with `message` untouched: that is the user declining to overwrite an
    // existing model file, not an invalid entry.
    bool checkOutput(QString& message);
    void runSetting();
    void runModeAna();
    void runCapAna();
    void runCapEqGet();
    void runOutput();
    void storeSetting();
    void storeModeAna();
    void storeModeSel();
    void storeCapAna();
    void storeCapEqGet();
    void storeNodeSel();
    void storeOutput();

    QString iniPath;
    QString projectPath;
    // Null without a project. The on… slots of the steps test this first; the check, store and run
    // methods dereference it untested and rely on a page being open.
    std::unique_ptr<Mprj> mprj;
    // Row numbers of the current page's table. They go stale when the page or the macromodel type
    // changes, so setRowLists follows both.
    QList<int> basicRows;
    QList<int> detailRows;
    ExtProcManager* extProc = nullptr; // child of this window
    Ui::Dravik_GUI ui;
};

} // namespace dravik
