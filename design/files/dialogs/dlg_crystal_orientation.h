#pragma once

#include <QDialog>
#include <QIntValidator>

class ElemManager;
class QLineEdit;
class QPushButton;

// Edits the directions of a document's crystal X, Y and Z axes in model coordinates, each three
// integer components; the three axes must be pairwise perpendicular.
class DlgCrystalOrientation : public QDialog {
    Q_OBJECT

public:
    explicit DlgCrystalOrientation(QWidget* parent = nullptr, Qt::WindowFlags flags = {});

    // Shows the manager's axes; null changes nothing.
    void setManager(ElemManager* manager);
    // False with the message; the first unreadable field gets the focus.
    bool validate(QString& message);

    QLineEdit* field(int axis, int component) const { return m_fields[axis][component]; }
    QPushButton* okButton() const { return m_ok; }
    QPushButton* cancelButton() const { return m_cancel; }

public slots:
    void accept() override;

private:
    bool readComponent(QLineEdit* field, double& value) const;

    ElemManager* m_manager = nullptr;
    QIntValidator m_validator;
    QLineEdit* m_fields[3][3] = {};
    QPushButton* m_ok = nullptr;
    QPushButton* m_cancel = nullptr;
};
