/*
 * Adds, finds and deletes heap records; a record's index can change on removal, so its id is the
 * lasting key.
 */
#include "design/analysis/save_data.h"

void SaveData::setElemType(int value) {
    m_elemType = value;
    if (value == 0) {
        m_elemId = -1;
        m_paramType = -1;
    }
}

SaveDataList::~SaveDataList() {
    for (int i = 0; i < size(); ++i)
        delete at(i);
}

SaveData* SaveDataList::add(int elemType, int elemId, int paramType, int paramId,
                            const QString& paramName) {
    auto* record = new SaveData(++m_nextId, elemType, elemId, paramType, paramId, paramName);
    append(record);
    return record;
}

int SaveDataList::indexOf(int id) const {
    for (int i = 0; i < size(); ++i)
        if (at(i)->id() == id) return i;
    return -1;
}

void SaveDataList::remove(int id) {
    const int i = indexOf(id);
    if (i < 0) return;
    delete at(i);
    // The last pointer fills the gap, so order is not kept; removing the last record just copies
    // its own slot.
    at(i) = at(size() - 1);
    setSize(size() - 1);
}
