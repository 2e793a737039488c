#pragma once

#include "design/model/ary1d.h"

#include <QDialog>
#include <QList>

class ElemBase;
class PMCdata;
class QComboBox;
class QDialogButtonBox;
class QRadioButton;

// Chooses, among the element types of a mixed selection, the type (and optionally the one
// element) whose properties are shown.
class DlgSelectElem : public QDialog {
    Q_OBJECT

public:
    explicit DlgSelectElem(QWidget* parent = nullptr, Qt::WindowFlags flags = {});

    // 0 when there is nothing to show, the one type when only one is left, else 22 with the
    // rows built.
    int setDocument(PMCdata* document);
    int selectedType() const;
    // -1 for all elements of the type.
    int selectedId() const;

    int rowCount() const { return m_buttons.size(); }
    QRadioButton* rowButton(int row) const { return m_buttons.at(row); }
    QComboBox* rowChooser(int row) const { return m_choosers.at(row); }

public slots:
    void OnActivate(int value);

private:
    void buildRows(const QList<int>& types, const Ary1d<ElemBase*>& selection);

    QList<QRadioButton*> m_buttons;
    QList<QComboBox*> m_choosers;
    QList<int> m_types;
    PMCdata* m_document = nullptr;
};

// Chooses one of several element terminals under the mouse; a negative terminal index stands
// for the element itself.
class DlgSelectNode : public QDialog {
    Q_OBJECT

public:
    DlgSelectNode(const QString& word, QWidget* parent = nullptr, Qt::WindowFlags flags = {});

    void setCandidates(const Ary1d<ElemBase*>& elements, const Ary1d<int>& terminals);
    // -1 when none is checked.
    int selectedIndex() const;
    int candidateCount() const { return m_buttons.size(); }
    QRadioButton* candidate(int i) const { return m_buttons.at(i); }

private:
    QList<QRadioButton*> m_buttons;
};
