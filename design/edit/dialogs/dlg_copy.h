#pragma once

#include "design/edit/copy_operations.h"

#include <QDialog>

class PMCdata;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

// Copies the selection as a parallel or an arc-like array, with a preview on the model view;
// one OK is one undo step. Modeless; one instance, kept until the application ends.
class DlgCopy : public QDialog {
    Q_OBJECT

public:
    enum CopyType { Parallel = 0, Arc = 1 };

    static DlgCopy* instance(QWidget* parent = nullptr);
    static void destroyInstance();
    ~DlgCopy() override;

    void showFor(PMCdata* document);

    // The form's widgets, named as in the form.
    QLineEdit* edit(const char* objectName) const;
    QComboBox* typeChooser() const { return m_type; }
    QCheckBox* syncBox() const { return m_sync; }
    QCheckBox* mirrorBox() const { return m_mirror; }
    QCheckBox* rotationBox() const { return m_rotation; }
    QRadioButton* upDownButton() const { return m_upDown; }
    QPushButton* okButton() const { return m_ok; }
    QPushButton* previewButton() const { return m_preview; }

public slots:
    void OnEditChanged();
    void OnTypeChanged(int index);
    void OnTypeChanged(DlgCopy::CopyType type);
    void OnSyncClicked(bool checked);
    void OnMirrorClicked(bool checked);
    void OnRotationClicked(bool checked);
    void OnPreview();
    void accept() override;
    void reject() override;

private:
    explicit DlgCopy(QWidget* parent);
    void readFields();
    // The same-position refusal in a box; true when the result was refused.
    bool refused(CopyResult result);
    int displayMode() const;
    void repaintDocument() const;

    LinearCopy m_linear;
    ArcCopy m_arc;
    PMCdata* m_document = nullptr;

    QLabel* m_typeLabel;
    QComboBox* m_type;
    QGroupBox* m_par;
    QGroupBox* m_arcBox;
    QCheckBox* m_sync;
    QLabel* m_intervalLabel;
    QCheckBox* m_mirror;
    QRadioButton* m_leftRight;
    QRadioButton* m_upDown;
    QCheckBox* m_rotation;
    QLabel* m_angleLabel;
    QPushButton* m_preview;
    QPushButton* m_ok;
    QPushButton* m_cancel;
};
