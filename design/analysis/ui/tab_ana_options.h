#pragma once

#include "ui_TabAnaOptions.h"

#include <QWidget>

class ElemManager;
class QComboBox;
class QTreeWidgetItem;
class SimOptions;

// The Options page: the document's own simulator options record in a two-column property tree
// (name, value). Tolerances are texts evaluated as formulas, iteration limits integers, the
// integration method a choice.
class TabAnaOptions : public QWidget {
    Q_OBJECT
public:
    // The value properties in the order the page checks them.
    enum Property { VNTOL, ABSTOL, TDTOL, ADTOL, TVTOL, AVTOL, RELTOL, ITL1, ITL2, ITL4, METHOD,
                    PROPERTY_COUNT };

    explicit TabAnaOptions(QWidget* parent = nullptr, Qt::WindowFlags flags = {});

    void setDocument(ElemManager* manager);
    void readOptions();
    bool validate(QString& message);
    void writeOptions();

    QTreeWidgetItem* propertyItem(Property property) const { return items[property]; }
    QString propertyText(Property property) const;
    void setPropertyText(Property property, const QString& text);
    QComboBox* methodBox() const { return method; }
    QTreeWidget* browser() const { return ui.tabWidget; }

public slots:
    void OnReset();

private:
    void editProperty(Property property);

    Ui::TabAnaOptionsClass ui;
    SimOptions* options = nullptr;
    QTreeWidgetItem* items[PROPERTY_COUNT] = {};
    QComboBox* method = nullptr;
};
