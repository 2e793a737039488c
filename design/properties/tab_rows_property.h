#pragma once

#include "design/model/vec3.h"
#include "design/properties/tab_property.h"

#include <QList>
#include <QVector>

// A mechanical page described by a table of rows: texts and 2-D or 3-D vectors mapped onto
// element parameters, optionally under group rows. Reading shows "***" where the elements
// differ, writing stores what is not "***"; thickness parameters pass through "(default)".
class TabRowsProperty : public TabMechElemProperty {
    Q_OBJECT
public:
    enum Kind { Text, Vector2, Vector3, Choice, Group };
    enum Bound { NoBound, Positive, NonNegative, WholeNonNegative, OpenAngle };

    struct Row {
        Kind kind;
        const char* label;
        // One parameter per component (a text has one); empty: the subclass handles the row.
        QList<int> params;
        // Component labels of a vector; empty for "X", "Y" (, "Z").
        QStringList componentLabels = {};
        // Index of the group row it sits under, -1 for a top row.
        int group = -1;
        bool collapsed = false;
    };
    struct Check {
        int row;
        Bound bound;
        bool allowEmpty = false;
    };

    bool validate(QString& message) override;
    void readElements(const Ary1d<ElemBase*>& elements) override;
    void writeElements(Ary1d<ElemBase*>& elements) override;
    void setThicknessText(const QString& text) override;

    // The row with that (untranslated) label; null when there is none.
    QtProperty* row(const QString& label) const;
    QString text(const QString& label, int component = 0) const;
    void setText(const QString& label, int component, const QString& text);
    // A component as a number: "***" or text that does not evaluate gives 0.
    double value(const QString& label, int component = 0) const;

protected:
    // A page of a kind's own file is a subclass that gives its rows and checks here.
    TabRowsProperty(const char* context, const QList<Row>& rows, const QList<Check>& checks,
                    const QList<int>& thicknessParams, QWidget* parent, Qt::WindowFlags flags,
                    MaterialRows materialRows = WithMaterialRows);
    ~TabRowsProperty() override;

    // Hooks for values that are not plain parameters. extraValidate runs after the table checks.
    virtual bool acceptsElement(const ElemBase*) const { return true; }
    virtual void readExtra(const Ary1d<ElemBase*>&) {}
    virtual void writeExtra(ElemBase*) {}
    virtual bool extraValidate(QString&) { return true; }
    bool checkRow(int rowIndex, Bound bound, bool allowEmpty, QString& message);
    QtVariantProperty* variantRow(int rowIndex) const;

private:
    struct Shown {
        Row definition;
        QtProperty* property = nullptr;
        VectorPropertyManagerBase* manager = nullptr;
        QtAbstractEditorFactoryBase* factory = nullptr;
    };
    int indexOf(const QString& label) const;
    QString componentText(int rowIndex, int component) const;
    void setComponentText(int rowIndex, int component, const QString& text);

    const char* m_context;
    QVector<Shown> m_rows;
    QList<Check> m_checks;
    QList<int> m_thicknessParams;
    QtGroupPropertyManager* m_groupManager;
};
