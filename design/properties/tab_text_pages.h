#pragma once

#include "design/model/ary1d.h"

#include <QStringList>
#include <QWidget>

class ElemBase;
class QFormLayout;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTableWidget;
class QTextEdit;
class QVBoxLayout;

struct TabSubcircuitPropertyClass {
    QVBoxLayout* verticalLayout = nullptr;
    QHBoxLayout* horizontalLayout = nullptr;
    QPushButton* buttonLoad = nullptr;
    QPlainTextEdit* editContent = nullptr;

    void setupUi(QWidget* page);
};

// "Content" page of subcircuits: the ".subckt" netlist text, typed or loaded from a file.
class TabSubcircuitProperty : public QWidget {
    Q_OBJECT
public:
    explicit TabSubcircuitProperty(QWidget* parent = nullptr);

    void readElements(Ary1d<ElemBase*> elements);
    void writeElements(Ary1d<ElemBase*> elements);
    bool validate(QString& message);
    const TabSubcircuitPropertyClass& ui() const { return form; }

public slots:
    void OnLoad();

private:
    TabSubcircuitPropertyClass form;
};

struct TabMacromodelPropertyClass {
    QVBoxLayout* verticalLayout = nullptr;
    QHBoxLayout* horizontalLayout = nullptr;
    QPushButton* buttonLoad = nullptr;
    QFormLayout* formLayout = nullptr;
    QLabel* lblName = nullptr;
    QLineEdit* editName = nullptr;
    QLabel* lblFile = nullptr;
    QLineEdit* editFile = nullptr;
    QTableWidget* tableWidget = nullptr;

    void setupUi(QWidget* page);
};

// "Parameters" page of macromodels: model name, file and modes, loaded from a macromodel file;
// the subcircuit text goes into the dialog's "Detail" edit. A file that does not load leaves the
// page as it was.
class TabMacromodelProperty : public QWidget {
    Q_OBJECT
public:
    explicit TabMacromodelProperty(QWidget* parent = nullptr);

    void setDetailEdit(QTextEdit* detail) { m_detail = detail; }
    void readElements(Ary1d<ElemBase*> elements);
    void writeElements(Ary1d<ElemBase*> elements);
    bool validate(QString& message);
    bool loadFile(const QString& path, QString& message);
    const TabMacromodelPropertyClass& ui() const { return form; }
    QStringList mechanicalNodeNames() const { return m_mechNames; }
    QStringList electricalNodeNames() const { return m_elecNames; }

public slots:
    void OnLoad();

private:
    void addModeRow(const QStringList& fields);

    TabMacromodelPropertyClass form;
    QString m_modelName;
    QStringList m_mechNames;
    QStringList m_elecNames;
    QTextEdit* m_detail = nullptr;
};
