#pragma once

#include "ui_DlgProbe.h"

#include <QDialog>

class Node;
class PMCdata;
class QCheckBox;

// Chooses which mechanical quantities of one node the simulator probes; an accepted change is
// one undoable node command.
class DlgProbe : public QDialog {
    Q_OBJECT
public:
    explicit DlgProbe(QWidget* parent = nullptr, Qt::WindowFlags flags = {});

    void setTarget(PMCdata* document, Node* node);

    Ui::DlgProbeClass& form() { return ui; }
    // Box i stands for raw data type i (X, Y, Z, the three rotations, the six velocities).
    QCheckBox* box(int i) const { return boxes[i]; }
    int checkedFlags() const;

public slots:
    void accept() override;
    void OnSelectAll();
    void OnDeselectAll();

private:
    void showFlags();

    Ui::DlgProbeClass ui;
    QCheckBox* boxes[12] = {};
    PMCdata* document = nullptr;
    Node* node = nullptr;
};
