#pragma once

#include "design/model/ary1d.h"
#include "design/properties/browser/qt_tree_property_browser.h"
#include "design/properties/vector_property_managers.h"

#include <QWidget>

class ElemBase;
class QVBoxLayout;
class Validator;

// "***": a value that differs among the edited elements; never written.
const QString& multipleValuesText();
// "(default)": a thickness that is its mask layer's thickness variable.
const QString& defaultThicknessText();

// A property page: a tree property browser and the three operations every dialog calls on its
// pages. A page always works on a list of elements (the dialog's working copies): reading shows
// "***" where they differ, writing stores every value that is not "***" into every element.
class TabProperty : public QWidget {
    Q_OBJECT
public:
    explicit TabProperty(QWidget* parent = nullptr, Qt::WindowFlags flags = {});
    ~TabProperty() override;

    virtual bool validate(QString& message) = 0;
    virtual void readElements(const Ary1d<ElemBase*>& elements) = 0;
    virtual void writeElements(Ary1d<ElemBase*>& elements) = 0;

    QtTreePropertyBrowser* browser() const { return m_browser; }

    // A double variant: a formula through the global parameters, else a plain number.
    static QVariant toValue(const QString& text, bool isFormula, bool* ok);

    bool checkValue(QtProperty* property, QString& message, bool allowEmpty, bool isFormula,
                    const Validator* validator);
    bool checkVector2D(QtProperty* property, Vector2DPropertyManager* manager, QString& message,
                       bool allowEmpty, bool isFormula, const Validator* validator);
    bool checkVector3D(QtProperty* property, Vector3DPropertyManager* manager, QString& message,
                       bool allowEmpty, bool isFormula, const Validator* validator);
    void setExpanded(QtProperty* property, bool expanded);
    // Focuses the browser and opens the editor of the property, or of its child index >= 0.
    void editProperty(QtProperty* property, int index);

private:
    bool checkText(QtProperty* property, int index, const QString& text, QString& message,
                   bool allowEmpty, bool isFormula, const Validator* validator);

    QtTreePropertyBrowser* m_browser;
    QVBoxLayout* m_layout;
};

// The page base of mechanical elements: the "Matetrial" and "Layer" choices of layer 0 and the
// "(default)" thickness of a mask layer. A page of a kind without a material leaves the two
// choices out: they are never shown and never read or written.
class TabMechElemProperty : public TabProperty {
    Q_OBJECT
public:
    enum MaterialRows { WithMaterialRows, WithoutMaterialRows };

    explicit TabMechElemProperty(QWidget* parent = nullptr, Qt::WindowFlags flags = {},
                                 MaterialRows materialRows = WithMaterialRows);
    ~TabMechElemProperty() override;

    void readElements(const Ary1d<ElemBase*>& elements) override;
    void writeElements(Ary1d<ElemBase*>& elements) override;
    virtual void setThicknessText(const QString& text) = 0;

    QVariant thicknessToDisplay(const QVariant& value) const;
    QString thicknessToElement(const QString& text) const;

    QtVariantProperty* materialProperty() const { return m_material; }
    QtVariantProperty* layerProperty() const { return m_layer; }
    QtVariantPropertyManager* variantManager() const { return m_variantManager; }

public slots:
    void OnUpdateItem(QtProperty* property, const QVariant& value);

protected:
    // The id of the "***" entry of the Layer choice: the elements lie on different layers, and
    // while it is chosen each keeps its own.
    static constexpr int kMixedLayers = -2;
    // The mask-layer id of the Layer choice's selection, -1 when it is outside the list.
    int selectedLayerId() const;

    Ary1d<int> m_materialIds;
    Ary1d<int> m_layerIds;
    QtVariantPropertyManager* m_variantManager;
    QtVariantEditorFactory* m_variantFactory;
    QtVariantProperty* m_material;
    QtVariantProperty* m_layer;
};

// The page base of rectangular mechanical elements: "Center", "Size" and "Rotation" vectors.
class TabRectMechElemProperty : public TabMechElemProperty {
    Q_OBJECT
public:
    explicit TabRectMechElemProperty(QWidget* parent = nullptr, Qt::WindowFlags flags = {});
    ~TabRectMechElemProperty() override;

    bool validate(QString& message) override;

    Vector3DPropertyManager* vectorManager() const { return m_vectorManager; }
    QtProperty* centerProperty() const { return m_center; }
    QtProperty* sizeProperty() const { return m_size; }
    QtProperty* rotationProperty() const { return m_rotation; }

protected:
    Vector3DPropertyManager* m_vectorManager;
    Vector3DEditorFactory* m_vectorFactory;
    QtProperty* m_center;
    QtProperty* m_size;
    QtProperty* m_rotation;
};

// Helpers of the "***" rule for parameter texts.
namespace page_values {
// The text of a parameter as a page shows it: the stored text, or a real in the text form that
// setParamText recognises as the stored value, so an untouched row writes nothing.
QString paramText(const ElemBase* element, int index);
// A value the page writes back through a setter that compares by value: a real in the shortest
// form that reads back as the same number.
QString exactText(const QVariant& value);
QString exactText(double value);
// Parameter texts of the first element, "***" where any further element differs.
QStringList collectParams(const Ary1d<ElemBase*>& elements, const QList<int>& indexes);
// setParamText with notify unless the text is "***".
void writeParam(ElemBase* element, int index, const QString& text);
// Texts first, first + 1 and first + 2 into the row's x, y and z.
void showVector(Vector3DPropertyManager* manager, QtProperty* row, const QStringList& texts,
                int first);
// The row's x, y and z into parameters first, first + 1 and first + 2, as writeParam does.
void writeVector(ElemBase* element, int first, const Vector3DPropertyManager* manager,
                 const QtProperty* row);
} // namespace page_values
