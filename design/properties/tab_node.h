#pragma once

#include "design/model/ary1d.h"
#include "design/model/vec3.h"

#include <QWidget>

class ElemBase;
class QAction;
class QLabel;
class QTableWidget;
class QVBoxLayout;

struct TabNodeClass {
    QVBoxLayout* verticalLayout = nullptr;
    QLabel* labelTip = nullptr;
    QTableWidget* nodeTable = nullptr;

    void setupUi(QWidget* page);
};

// The "Nodes" page of rigid plates and frames: the plate nodes' plate-local positions in a
// table, with rows to add and delete; plain numbers only.
class TabNode : public QWidget {
    Q_OBJECT
public:
    explicit TabNode(QWidget* parent = nullptr, Qt::WindowFlags flags = {});
    ~TabNode() override;

    virtual bool validate(QString& message);
    virtual void readElements(const Ary1d<ElemBase*>& elements);
    virtual void writeElements(Ary1d<ElemBase*>& elements);
    // Whether a plate-local point lies on the plate (dimensions handed over by the dialog).
    virtual bool nodeInside(const Vec3& point) const = 0;

    QTableWidget* table() const { return form.nodeTable; }
    QLabel* label() const { return form.labelTip; }
    QAction* addAction() const { return m_addAction; }
    QAction* deleteAction() const { return m_deleteAction; }

public slots:
    void OnAddNode();
    void OnDeleteNode();

protected:
    TabNodeClass form;

private:
    void showActions(bool withDelete);
    bool failAt(int row, int column, QString& message, const char* text);
    // Two nodes of one plate at the same point, whatever their texts: a warning, not a refusal.
    void warnAboutCoincidentNodes();

    QAction* m_addAction;
    QAction* m_deleteAction;
    // The plates the page was read from (the dialog's working copies).
    Ary1d<ElemBase*> m_elements;
};

class TabRectRPlateNode : public TabNode {
    Q_OBJECT
public:
    explicit TabRectRPlateNode(QWidget* parent = nullptr, Qt::WindowFlags flags = {});
    bool setGeometry(const Vec3& size, QString& message);
    bool nodeInside(const Vec3& point) const override;

private:
    Vec3 m_size;
};

class TabCircRPlateNode : public TabNode {
    Q_OBJECT
public:
    explicit TabCircRPlateNode(QWidget* parent = nullptr, Qt::WindowFlags flags = {});
    bool setGeometry(double radius, double thickness, QString& message);
    bool nodeInside(const Vec3& point) const override;

private:
    double m_radius = 0.0;
    double m_thickness = 0.0;
};

class TabRectFrameNode : public TabNode {
    Q_OBJECT
public:
    explicit TabRectFrameNode(QWidget* parent = nullptr, Qt::WindowFlags flags = {});
    bool setGeometry(const Vec3& innerSize, const Vec3& outerSize, QString& message);
    bool nodeInside(const Vec3& point) const override;

private:
    Vec3 m_inner;
    Vec3 m_outer;
};

class TabCircFrameNode : public TabNode {
    Q_OBJECT
public:
    explicit TabCircFrameNode(QWidget* parent = nullptr, Qt::WindowFlags flags = {});
    bool setGeometry(double outerRadius, double innerRadius, double thickness, QString& message);
    bool nodeInside(const Vec3& point) const override;

private:
    double m_outerRadius = 0.0;
    double m_innerRadius = 0.0;
    double m_thickness = 0.0;
};
