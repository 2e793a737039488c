/*
 * Declares the damping page and the plain struct that holds its widgets. A caller runs
 * readDampers, then validate, then writeDampers on the same page, because the rows, their
 * visibility and the gas ids carry over from one step to the next.
 */
#pragma once

#include "design/model/ary1d.h"
#include "design/properties/browser/qt_tree_property_browser.h"

#include <QWidget>

class Damper;
class QCheckBox;
class QRadioButton;
class QVBoxLayout;
class QHBoxLayout;

// Plain pointers to widgets that setupUi creates; the page passed in owns them through Qt's parent
// tree. They are null until setupUi has run.
struct TabDampingClass {
    QVBoxLayout* verticalLayout = nullptr;
    QCheckBox* cbIsValid = nullptr;
    QHBoxLayout* horizontalLayout = nullptr;
    QRadioButton* rbApplyModel = nullptr;
    QRadioButton* rbSpecifyCoeffs = nullptr;
    QtTreePropertyBrowser* propBrowser = nullptr;

    void setupUi(QWidget* page);
};

// The "Damping" page: whether damping is written, and either the gas model (gas, pressure, an
// air gap per face) or the user's coefficients, for the dampers of the edited elements.
class TabDamping : public QWidget {
    Q_OBJECT
public:
    explicit TabDamping(QWidget* parent = nullptr);
    ~TabDamping() override;

    // The array is passed by value but holds pointers, so writeDampers changes the caller's
    // dampers.
    void readDampers(Ary1d<Damper*> dampers);
    bool validate(QString& message);
    void writeDampers(Ary1d<Damper*> dampers);

    const TabDampingClass& ui() const { return form; }
    QtVariantProperty* fluidProperty() const { return m_fluid; }
    QtVariantProperty* pressureProperty() const { return m_pressure; }
    // The index must be 0 to 5; it is not checked.
    QtVariantProperty* airGapProperty(int i) const { return m_airGaps[i]; }
    QtVariantProperty* resistanceProperty(int i) const { return m_resistances[i]; }
    QtVariantProperty* springProperty(int i) const { return m_springs[i]; }
    bool isRowShown(QtProperty* property) const;

public slots:
    // The slots change only enabling and visibility, never a damper.
    void OnClickedCheckBox(bool checked);
    void OnClickedApplyModel();
    void OnClickedSpecifyCoeffs();

private:
    void showGroup(QtProperty* group, bool shown);
    void showRow(QtProperty* property, bool shown);
    bool fail(QtProperty* property, QString& message, const char* text);

    // Its browser is deleted explicitly, ahead of the managers.
    TabDampingClass form;
    // Owned without a Qt parent and deleted in the destructor.
    QtVariantPropertyManager* m_manager;
    QtVariantEditorFactory* m_factory;
    QtGroupPropertyManager* m_groupManager;
    QtProperty* m_fluidGroup;
    QtProperty* m_airGapGroup;
    QtProperty* m_resistanceGroup;
    QtProperty* m_springGroup;
    QtVariantProperty* m_fluid;
    QtVariantProperty* m_pressure;
    QtVariantProperty* m_airGaps[6];
    QtVariantProperty* m_resistances[6];
    QtVariantProperty* m_springs[6];
    // The gas id for each entry of the fluid list, with -1 for the blank one. It is filled by
    // readDampers and looked up by writeDampers.
    Ary1d<int> m_gasIds;
};
