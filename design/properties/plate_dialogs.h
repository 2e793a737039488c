#pragma once

#include "design/properties/mech_dialogs.h"

class TabCircFrameNode;
class TabNode;
class TabProperty;
class TabCircFrameProperty;
class TabCircRPlateNode;
class TabCircRPlateProperty;
class TabCombProperty;
class TabPResistorProperty;
class TabRectFrameNode;
class TabRectFrameProperty;
class TabRectRPlateNode;
class TabRectRPlateProperty;

class DlgCombProperty : public DlgParameterDampingProperty {
    Q_OBJECT
public:
    DlgCombProperty(QWidget* parent = nullptr, Qt::WindowFlags flags = {});
    TabCombProperty* parametersPage() const { return m_parameters; }

private:
    TabCombProperty* m_parameters;
};

// The round plate and the frames: Parameters, Damping and Nodes pages.
class DlgNodePlateProperty : public DlgParameterDampingProperty {
    Q_OBJECT
public:
    void readElements() override;
    void writeElements() override;

protected:
    // The tab titles come translated in the concrete dialog's context.
    DlgNodePlateProperty(QWidget* parent, Qt::WindowFlags flags, TabProperty* parameters,
                         TabNode* nodes, const QString& parametersTitle,
                         const QString& dampingTitle, const QString& nodesTitle);
    bool validateWith(QString& message, bool nodesPass);

    TabNode* m_nodePage;
};

class DlgRectRPlateProperty : public DlgNodePlateProperty {
    Q_OBJECT
public:
    DlgRectRPlateProperty(QWidget* parent = nullptr, Qt::WindowFlags flags = {});
    bool validate(QString& message) override;
    TabRectRPlateProperty* parametersPage() const { return m_parameters; }
    TabRectRPlateNode* nodePage() const { return m_nodes; }

private:
    TabRectRPlateProperty* m_parameters;
    TabRectRPlateNode* m_nodes;
};

class DlgCircRPlateProperty : public DlgNodePlateProperty {
    Q_OBJECT
public:
    DlgCircRPlateProperty(QWidget* parent = nullptr, Qt::WindowFlags flags = {});
    bool validate(QString& message) override;
    TabCircRPlateProperty* parametersPage() const { return m_parameters; }
    TabCircRPlateNode* nodePage() const { return m_nodes; }

private:
    TabCircRPlateProperty* m_parameters;
    TabCircRPlateNode* m_nodes;
};

class DlgRectFrameProperty : public DlgNodePlateProperty {
    Q_OBJECT
public:
    DlgRectFrameProperty(QWidget* parent = nullptr, Qt::WindowFlags flags = {});
    bool validate(QString& message) override;
    TabRectFrameProperty* parametersPage() const { return m_parameters; }
    TabRectFrameNode* nodePage() const { return m_nodes; }

private:
    TabRectFrameProperty* m_parameters;
    TabRectFrameNode* m_nodes;
};

class DlgCircFrameProperty : public DlgNodePlateProperty {
    Q_OBJECT
public:
    DlgCircFrameProperty(QWidget* parent = nullptr, Qt::WindowFlags flags = {});
    bool validate(QString& message) override;
    TabCircFrameProperty* parametersPage() const { return m_parameters; }
    TabCircFrameNode* nodePage() const { return m_nodes; }

private:
    TabCircFrameProperty* m_parameters;
    TabCircFrameNode* m_nodes;
};

class DlgPResistorProperty : public DlgProperty {
    Q_OBJECT
public:
    DlgPResistorProperty(QWidget* parent = nullptr, Qt::WindowFlags flags = {});
    bool validate(QString& message) override;
    void readElements() override;
    void writeElements() override;
    TabPResistorProperty* parametersPage() const { return m_parameters; }

private:
    TabPResistorProperty* m_parameters;
};

class QTextEdit;
class TabMacromodelProperty;
class TabSubcircuitProperty;

class DlgMacromodelProperty : public DlgProperty {
    Q_OBJECT
public:
    DlgMacromodelProperty(QWidget* parent = nullptr, Qt::WindowFlags flags = {});
    bool validate(QString& message) override;
    void readElements() override;
    void writeElements() override;
    TabMacromodelProperty* parametersPage() const { return m_parameters; }
    TabDisplayProperty* displayPage() const { return m_display; }
    QTextEdit* detailEdit() const { return m_detail; }

protected:
    // A file loaded again, or a subcircuit edited in "Detail", is a change even under the same
    // file and model name.
    bool differs(const ElemBase& copy, const ElemBase& target) const override;

private:
    TabMacromodelProperty* m_parameters;
    TabDisplayProperty* m_display;
    QTextEdit* m_detail;
};

class DlgSubcircuitProperty : public DlgProperty {
    Q_OBJECT
public:
    DlgSubcircuitProperty(QWidget* parent = nullptr, Qt::WindowFlags flags = {});
    bool validate(QString& message) override;
    void readElements() override;
    void writeElements() override;
    TabSubcircuitProperty* contentPage() const { return m_content; }
    TabDisplayProperty* displayPage() const { return m_display; }

private:
    TabSubcircuitProperty* m_content;
    TabDisplayProperty* m_display;
};

class TabGapProperty;
class TabSurface;
class TabSurfaceFilm;

class DlgGapProperty : public DlgProperty {
    Q_OBJECT
public:
    DlgGapProperty(QWidget* parent = nullptr, Qt::WindowFlags flags = {});
    bool validate(QString& message) override;
    void readElements() override;
    void writeElements() override;
    TabGapProperty* parameterPage() const { return m_parameter; }
    TabSurfaceFilm* filmPage() const { return m_film; }
    bool hasFilmPage() const;

private:
    TabGapProperty* m_parameter;
    TabSurfaceFilm* m_film;
};

// Writes straight into the live pressure loads: no undo step.
class DlgPressureProperty : public DlgProperty {
    Q_OBJECT
public:
    DlgPressureProperty(QWidget* parent = nullptr, Qt::WindowFlags flags = {});
    bool validate(QString& message) override;
    void readElements() override;
    void writeElements() override;
    void apply() override;
    void setSurfaces(const Ary1d<ElemBase*>& elements, int face);
    TabSurface* surfacePage() const { return m_surfaces; }
    TabSourceProperty* parametersPage() const { return m_parameters; }

private:
    TabSourceProperty* m_parameters;
    TabSurface* m_surfaces;
};

class TabLayerProperty;
class TabLBeamProperty;

class DlgLBeamProperty : public DlgDampedProperty {
    Q_OBJECT
public:
    DlgLBeamProperty(QWidget* parent = nullptr, Qt::WindowFlags flags = {});
    bool validate(QString& message) override;
    void readElements() override;
    void writeElements() override;
    TabLayerProperty* layersPage() const { return m_layers; }
    TabLBeamProperty* parametersPage() const { return m_parameters; }

private:
    TabLayerProperty* m_layers;
    TabLBeamProperty* m_parameters;
};
