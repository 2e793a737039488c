/*
 * Declares the editing pages for gap elements and for the faces a pressure load acts on. The two
 * gap pages are handed the element list on both reading and writing, with a validate step that can
 * report a message. The surface page differs: it receives a document and elements on reading and
 * keeps a document and a pressure pointer as members, so its writeElements takes no argument. Its
 * slots change the listed faces between those two steps.
 */
#pragma once

#include "design/properties/tab_property.h"

class PMCdata;
class QGridLayout;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

// "Parameter" page of gaps: model level, permittivity and the user-defined capacitance formula.
class TabGapProperty : public TabProperty {
    Q_OBJECT
public:
    explicit TabGapProperty(QWidget* parent = nullptr, Qt::WindowFlags flags = {});
    ~TabGapProperty() override;

    bool validate(QString& message) override;
    void readElements(const Ary1d<ElemBase*>& elements) override;
    void writeElements(Ary1d<ElemBase*>& elements) override;

    QtVariantProperty* typeProperty() const { return m_type; }
    QtVariantProperty* permittivityProperty() const { return m_permittivity; }
    QtVariantProperty* variableProperty() const { return m_variable; }
    QtVariantProperty* formulaProperty() const { return m_formula; }
    bool isRowShown(QtProperty* property) const;

public slots:
    void OnValueChanged(QtProperty* property, const QVariant& value);

private:
    int selectedLevel() const;
    void showUserRows(bool shown);

    QtVariantPropertyManager* m_manager;
    QtVariantEditorFactory* m_factory;
    QtVariantProperty* m_type;
    QtVariantProperty* m_permittivity;
    QtVariantProperty* m_variable;
    QtVariantProperty* m_formula;
    QList<int> m_levels;
};

// Holds the page's widget pointers, which start out null; setupUi receives the page to build on,
// so nothing may be dereferenced before that call.
struct TabSurfaceFilmClass {
    QTableWidget* filmTable = nullptr;
    QHBoxLayout* horizontalLayout = nullptr;
    QLabel* lblAdhesion = nullptr;
    QLineEdit* editAdhesion = nullptr;

    void setupUi(QWidget* page);
};

// "Electrode Surface Film" page of beam gaps: film thickness and material on each electrode,
// and the adhesion energy.
class TabSurfaceFilm : public QWidget {
    Q_OBJECT
public:
    explicit TabSurfaceFilm(QWidget* parent = nullptr);

    bool validate(QString& message);
    // The list is taken by value here, whereas TabGapProperty takes a reference and overrides a
    // base method; this class derives from QWidget directly and overrides nothing with these
    // calls.
    void readElements(Ary1d<ElemBase*> gaps);
    void writeElements(Ary1d<ElemBase*> gaps);
    const TabSurfaceFilmClass& ui() const { return form; }

private:
    TabSurfaceFilmClass form;
    Ary1d<int> m_materialIds;
};

struct TabSurfaceClass {
    QGridLayout* gridLayout = nullptr;
    QPushButton* selectBtn = nullptr;
    QTableWidget* surfTable = nullptr;

    void setupUi(QWidget* page);
};

// "Applied Surfaces" page of a pressure load: element faces the pressure acts on.
class TabSurface : public QWidget {
    Q_OBJECT
public:
    explicit TabSurface(QWidget* parent = nullptr);

    // Accepts the page unconditionally and leaves the message argument untouched.
    bool validate(QString&) { return true; }
    void readElements(PMCdata* document, Ary1d<ElemBase*> elements);
    void setSurfaces(Ary1d<ElemBase*> picked, int face);
    void writeElements();
    void setAllFaces(int face);
    const TabSurfaceClass& ui() const { return form; }

public slots:
    void OnSelectSurfaces();
    // Face codes run in pairs, plus before minus, in the order Z, Y, X: 0 is +Z, 1 is -Z, and 5 is
    // -X. The same numbering has to hold wherever a face value is stored or shown.
    void OnAllPlusZ() { setAllFaces(0); }
    void OnAllMinusZ() { setAllFaces(1); }
    void OnAllPlusY() { setAllFaces(2); }
    void OnAllMinusY() { setAllFaces(3); }
    void OnAllPlusX() { setAllFaces(4); }
    void OnAllMinusX() { setAllFaces(5); }
    void OnDeleteAll();

private:
    void addRow(int type, int id, int face);

    TabSurfaceClass form;
    PMCdata* m_document = nullptr;
    ElemBase* m_pressure = nullptr;
};
