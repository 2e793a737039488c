#pragma once

#include "design/model/vec3.h"
#include "design/properties/tab_property.h"

#include <QCoreApplication>
#include <QList>

class QComboBox;
class QHBoxLayout;

// "Parameters" page of forces, pressures, accelerations and voltage sources: the waveform kind
// and one text row per parameter of that kind. The amplitude unit stands in for unit index 24.
class TabSourceProperty : public TabProperty {
    Q_OBJECT
public:
    TabSourceProperty(int amplitudeUnit, QWidget* parent = nullptr, Qt::WindowFlags flags = {});
    ~TabSourceProperty() override;

    bool validate(QString& message) override;
    void readElements(const Ary1d<ElemBase*>& elements) override;
    void writeElements(Ary1d<ElemBase*>& elements) override;

    QComboBox* typeBox() const { return m_typeBox; }
    QList<QtVariantProperty*> rows() const { return m_rows; }

public slots:
    void updateBrowser(int index);

private:
    bool checkRow(int type, int row, QString& message);

    int m_amplitudeUnit;
    QHBoxLayout* m_box;
    QComboBox* m_typeBox;
    QtVariantPropertyManager* m_manager;
    QtVariantEditorFactory* m_factory;
    QList<QtVariantProperty*> m_rows;
};

class QFormLayout;
class QLabel;
class QLineEdit;
class QRadioButton;

struct TabDirectionClass {
    Q_DECLARE_TR_FUNCTIONS(TabDirectionClass)

public:
    QFormLayout* formLayout = nullptr;
    QRadioButton* rbPosX = nullptr;
    QRadioButton* rbNegX = nullptr;
    QRadioButton* rbPosY = nullptr;
    QRadioButton* rbNegY = nullptr;
    QRadioButton* rbPosZ = nullptr;
    QRadioButton* rbNegZ = nullptr;
    QRadioButton* rbArbitary = nullptr;
    QLabel* lblVector = nullptr;
    QHBoxLayout* horizontalLayout = nullptr;
    QLineEdit* editDirX = nullptr;
    QLineEdit* editDirY = nullptr;
    QLineEdit* editDirZ = nullptr;

    void setupUi(QWidget* page);
};

// The direction of a load as an axis or an arbitrary vector; exchanged as three values.

class TabDirection : public QWidget {
    Q_OBJECT
public:
    explicit TabDirection(QWidget* parent = nullptr);
    ~TabDirection() override;

    void setVector(const QVariant& x, const QVariant& y, const QVariant& z);
    void vector(QVariant& x, QVariant& y, QVariant& z) const;
    bool validate(QString& message);
    const TabDirectionClass& ui() const { return *form; }

public slots:
    void arbitaryDirectionSelected(bool selected);

protected:
    // Shared by the element kinds: read the direction vectors, and merge the page into one.
    void readDirections(const QList<Vec3>& directions);
    Vec3 mergedDirection(Vec3 direction) const;

private:
    TabDirectionClass* form;
};

class TabForceDirection : public TabDirection {
    Q_OBJECT
public:
    explicit TabForceDirection(QWidget* parent = nullptr) : TabDirection(parent) {}
    void readElements(Ary1d<ElemBase*> forces);
    void writeElements(Ary1d<ElemBase*> forces);
};

class TabAccelDirection : public TabDirection {
    Q_OBJECT
public:
    explicit TabAccelDirection(QWidget* parent = nullptr) : TabDirection(parent) {}
    void readElements(Ary1d<ElemBase*> accels);
    void writeElements(Ary1d<ElemBase*> accels);
};
