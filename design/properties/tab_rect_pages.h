#pragma once

#include "design/model/vec3.h"
#include "design/properties/tab_property.h"

// Parameters pages of the anchor, the elastic plate and the rectangular rigid plate: Center
// 0-2, Size 3-5 (5 the thickness), Rotation 6-8 (none for the anchor).
class TabRectElemPage : public TabRectMechElemProperty {
    Q_OBJECT
public:
    void readElements(const Ary1d<ElemBase*>& elements) override;
    void writeElements(Ary1d<ElemBase*>& elements) override;
    void setThicknessText(const QString& text) override;

protected:
    TabRectElemPage(bool hasRotation, QWidget* parent, Qt::WindowFlags flags);
    // The parameters read beyond the first nine.
    virtual QList<int> extraParams() const { return {}; }
    virtual void readExtra(const QStringList&) {}
    virtual void writeExtra(ElemBase*) {}
    // The thickness as the page shows it, and back.
    virtual QString displayThickness(const QString& text) const;
    // Null: leave parameter 5 as it is.
    virtual QString elementThickness(const QString& text, bool* write) const;

private:
    bool m_hasRotation;
};

class TabAnchorProperty : public TabRectElemPage {
    Q_OBJECT
public:
    explicit TabAnchorProperty(QWidget* parent = nullptr, Qt::WindowFlags flags = {});
    void readElements(const Ary1d<ElemBase*>& elements) override;

protected:
    QString displayThickness(const QString& text) const override;
    QString elementThickness(const QString& text, bool* write) const override;
};

class TabRectEPlateProperty : public TabRectElemPage {
    Q_OBJECT
public:
    explicit TabRectEPlateProperty(QWidget* parent = nullptr, Qt::WindowFlags flags = {});
};

class TabRectRPlateProperty : public TabRectElemPage {
    Q_OBJECT
public:
    explicit TabRectRPlateProperty(QWidget* parent = nullptr, Qt::WindowFlags flags = {});
    ~TabRectRPlateProperty() override;

    bool validate(QString& message) override;
    // The Size components as numbers; "***" or a text that does not evaluate counts 0.
    Vec3 sizeValue() const;

    Vector2DPropertyManager* perforationManager() const { return m_manager2D; }
    QtProperty* perforationSize() const { return m_perfSize; }
    QtProperty* perforationNumber() const { return m_perfNumber; }
    QtProperty* perforationOffset() const { return m_perfOffset; }

protected:
    QList<int> extraParams() const override { return {9, 10, 11, 12, 13, 14}; }
    void readExtra(const QStringList& texts) override;
    void writeExtra(ElemBase* element) override;

private:
    QtGroupPropertyManager* m_groupManager;
    Vector2DPropertyManager* m_manager2D;
    Vector2DEditorFactory* m_factory2D;
    QtProperty* m_group;
    QtProperty* m_perfSize;
    QtProperty* m_perfNumber;
    QtProperty* m_perfOffset;
};

// A vector component as a number: "***" or a text that does not evaluate counts 0.
double componentValue(const QString& text);
