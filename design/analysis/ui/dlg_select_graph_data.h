#pragma once

#include "ui_DlgSelectGraphData.h"

#include "design/analysis/raw_file.h"
#include "design/model/ary1d.h"

#include <QDialog>

// Between a finished run and the graph script: the user checks sweep values and variables,
// the dialog writes the CSV graph data (with a block of resonance peaks for complex data) and
// tells the main window how the CSV is laid out.
class DlgSelectGraphData : public QDialog {
    Q_OBJECT
public:
    explicit DlgSelectGraphData(QWidget* parent = nullptr, Qt::WindowFlags flags = {});
    ~DlgSelectGraphData() override = default;

    // False when the raw file cannot be read as results (missing, not a raw file, binary, cut
    // short); the lists are then empty and readError() says why.
    bool setFiles(const QString& rawPath, const QString& csvPath);
    QString readError() const;
    // The vectors chosen before for this model, by name; set before setFiles. Empty for a model
    // without a choice yet: the list then opens with the preselection, every sweep value
    // included.
    void setSelection(const QStringList& names);
    // The names of the chosen vectors, the scale first.
    QStringList selection() const;
    // Begins with a blank: the numbers the graph script reads after the CSV path.
    QString graphArguments() const;

    Ui::DlgSelectGraphDataClass& form() { return ui; }
    bool onSweepPage() const { return sweepPage; }
    int headerLineCount() const { return headerLines; }

public slots:
    void accept() override;
    void OnSelectAll();
    void OnDeselectAll();

private:
    void fillList();
    void collectChecked();
    QList<int> largestDisplacements() const;
    // The peak block before the column-name line; returns the number of lines written.
    int writePeakBlock(std::FILE* csv, const QString& tmp, const QString& nameLine);
    // The value pass met the end of the raw file: say so and end the graph step.
    void refuseValues();

    Ui::DlgSelectGraphDataClass ui;
    int itemCount = 0;
    int sweepCount = 0;
    QString csvPath;
    int headerLines = 3;
    bool sweepPage = false;
    RawFile raw;
    QString readStamp;  // modification time and size of the raw file when its header was read
    QStringList chosenNames;
    Ary1d<int> itemSelection;
    Ary1d<int> sweepSelection;
};
