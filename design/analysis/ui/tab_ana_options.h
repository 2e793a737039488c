#pragma once

#include "ui_TabAnaOptions.h"

#include <QWidget>

class ElemManager;
class QtGroupPropertyManager;
class QtProperty;
class QtVariantEditorFactory;
class QtVariantProperty;
class QtVariantPropertyManager;
class SimOptions;

// The Options page: the document's own simulator options record in a property browser.
// Tolerances are texts evaluated as formulas, iteration limits integers, the integration method
// an enumeration.
class TabAnaOptions : public QWidget {
    Q_OBJECT
public:
    // The value properties in the order the page checks them.
    enum Property {
        VNTOL,
        ABSTOL,
        TDTOL,
        ADTOL,
        TVTOL,
        AVTOL,
        RELTOL,
        ITL1,
        ITL2,
        ITL4,
        METHOD,
        PROPERTY_COUNT
    };

    explicit TabAnaOptions(QWidget* parent = nullptr, Qt::WindowFlags flags = {});

    void setDocument(ElemManager* manager);
    void readOptions();
    bool validate(QString& message);
    void writeOptions();

    QtVariantProperty* property(Property which) const { return properties[which]; }
    QtTreePropertyBrowser* browser() const { return ui.tabWidget; }

public slots:
    void OnReset();

private:
    void editProperty(QtProperty* property);

    Ui::TabAnaOptionsClass ui;
    SimOptions* options = nullptr;
    QtVariantPropertyManager* variantManager;
    QtVariantEditorFactory* variantFactory;
    QtGroupPropertyManager* groupManager;
    QtVariantProperty* properties[PROPERTY_COUNT] = {};
    QtProperty* absoluteGroup = nullptr;
    QtProperty* limitGroup = nullptr;
};
