#pragma once

#include "design/analysis/analyze.h"
#include "design/model/ary1d.h"
#include "ui_TabAnalysis.h"

#include <QSet>
#include <QWidget>

class ElemManager;

// The Analysis page: kind of the edited condition and the kind's own settings.
class TabAnalysis : public QWidget {
    Q_OBJECT
public:
    explicit TabAnalysis(QWidget* parent = nullptr, Qt::WindowFlags flags = {});
    ~TabAnalysis() override;

    void setDocument(ElemManager* manager, Analyze* condition);
    bool validate(QString& message);
    // The condition to keep: a new object when the kind changed (the old one is deleted).
    Analyze* writeAnalyze(Analyze* condition);

    Ui::TabAnalysisClass& form() { return ui; }
    QStringList sourceNameList() const;
    // The message of a number field's own check (kind, sign, zero); empty when it passes.
    QString fieldMessage(const QLineEdit* field) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

public slots:
    void OnAnaTypeChanged(int index);
    void OnAnaTypeChanged(Analyze::TYPE kind);
    void OnSrcChanged(int index);
    void OnAcTypeChanged(int index);

private:
    void collectSources(ElemManager* manager);
    void clearSources();
    void fillCombos();
    void readAnalyze(const Analyze* condition);
    Analyze::TYPE selectedKind() const;
    QList<QLineEdit*> numberFields() const;

    Ui::TabAnalysisClass ui;
    Analyze::TYPE kinds[3] = {Analyze::TRAN, Analyze::DC, Analyze::AC};
    int acTypes[3] = {Analyze::LIN, Analyze::DEC, Analyze::OCT};
    int lastAcType = Analyze::LIN;
    Ary1d<QString*> sourceNames;
    Ary1d<QString*> sourceLabels;
    QSet<QLineEdit*> m_edited;  // fields changed since their last check
};
