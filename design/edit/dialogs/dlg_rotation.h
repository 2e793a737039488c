#pragma once

#include <QDialog>

class PMCdata;
class QDialogButtonBox;
class QLineEdit;

// Asks for an angle and turns the selection by it in the working plane, as one undo step.
// Modeless; one instance, kept until the application ends.
class DlgRotation : public QDialog {
    Q_OBJECT

public:
    static DlgRotation* instance(QWidget* parent = nullptr, Qt::WindowFlags flags = {});
    static void destroyInstance();

    void showFor(PMCdata* document);
    QLineEdit* angleEdit() const { return m_edit; }
    QDialogButtonBox* buttons() const { return m_buttons; }

public slots:
    void accept() override;
    void OnLineEditTextChanged();

private:
    DlgRotation(QWidget* parent, Qt::WindowFlags flags);

    QLineEdit* m_edit;
    QDialogButtonBox* m_buttons;
    double m_angle = 0.0;
    PMCdata* m_document = nullptr;
};
