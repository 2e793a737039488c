#pragma once

#include <QDialog>

class PMCdata;
class QDialogButtonBox;
class QLabel;
class QLineEdit;

// Asks for the numbers of pieces and divides the selected beam or rectangular plate into them,
// as one undo step. Modeless; one instance, kept until the application ends.
class DlgDivide : public QDialog {
    Q_OBJECT

public:
    static DlgDivide* instance(QWidget* parent = nullptr, Qt::WindowFlags flags = {});
    static void destroyInstance();

    // The Y count is asked only for rectangular plates (types 3 and 4).
    void showFor(PMCdata* document, int elementType);
    QLineEdit* countXEdit() const { return m_x; }
    QLineEdit* countYEdit() const { return m_y; }
    QDialogButtonBox* buttons() const { return m_buttons; }

public slots:
    void accept() override;
    void OnLineEditTextChanged();

private:
    DlgDivide(QWidget* parent, Qt::WindowFlags flags);

    QLabel* m_labelY;
    QLineEdit* m_x;
    QLineEdit* m_y;
    QDialogButtonBox* m_buttons;
    double m_divisionsX = 0;
    double m_divisionsY = 0;
    PMCdata* m_document = nullptr;
};
