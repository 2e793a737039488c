/*
 * Declares a table page that gets its model through setDocument and, by the parameters of its fill
 * functions, works in steps: an element type comes first, then an element id of that type, then
 * one of its quantities.
 */
#pragma once

#include <QList>
#include <QTableWidget>

class ElemManager;
class QAction;
class QComboBox;
class QSignalMapper;
class SaveDataList;

// The Output Parameters page: one row per element quantity the simulator is to save.
class TabOutParm : public QTableWidget {
    Q_OBJECT
public:
    explicit TabOutParm(QWidget* parent = nullptr);
    ~TabOutParm() override;

    void setDocument(ElemManager* manager);
    void writeSaveData();

    QAction* addAction() const { return actionAdd; }
    QAction* deleteAction() const { return actionDelete; }
    // Returned by value, so a caller that keeps the list does not see later changes to it.
    QList<int> rowBinding() const { return binding; }

public slots:
    void OnAddParm();
    void OnDeleteParm();
    void OnEditCell(int code);

private:
    void fillTable();
    bool fillTypeBox(QComboBox* box, int type);
    bool fillIdBox(QComboBox* box, int type, int id);
    bool fillQuantityBox(QComboBox* box, int type, int elemId, int index);
    void updateName(QTableWidgetItem* item, int type, int elemId, int index);
    void attach(QComboBox* box, int row, int column);
    void offerDelete(bool offered);
    int rowType(int row) const;
    int rowElemId(int row) const;
    int rowQuantity(int row) const;
    QTableWidgetItem* nameItem(const QString& text) const;

    // These three pointers have no default value here, so the constructor has to set them before
    // an accessor or slot reads them.
    QAction* actionAdd;
    QAction* actionDelete;
    QSignalMapper* mapper;
    ElemManager* manager = nullptr;
    SaveDataList* list = nullptr;
    QList<int> types;
    QList<int> binding;
    QList<int> removed;
};
