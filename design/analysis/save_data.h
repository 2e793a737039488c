#pragma once

#include "design/model/ary1d.h"

#include <QString>

// One output parameter of a document: the simulator quantity its ".SAVE" card names.
class SaveData {
public:
    SaveData(int id, int elemType, int elemId, int paramType, int paramId,
             const QString& paramName)
        : m_id(id), m_elemType(elemType), m_elemId(elemId), m_paramType(paramType),
          m_paramId(paramId), m_paramName(paramName) {}

    int id() const { return m_id; }
    bool isValid() const { return m_valid; }
    int elemType() const { return m_elemType; }
    // Type 0 (no element) also clears the element id and the output index.
    void setElemType(int value);
    int elemId() const { return m_elemId; }
    void setElemId(int value) { m_elemId = value; }
    int paramType() const { return m_paramType; }
    void setParamType(int value) { m_paramType = value; }
    int paramId() const { return m_paramId; }
    void setParamId(int value) { m_paramId = value; }
    QString paramName() const { return m_paramName; }
    void setParamName(const QString& value) { m_paramName = value; }

private:
    int m_id;
    bool m_valid = true;
    int m_elemType;
    int m_elemId;
    int m_paramType;
    int m_paramId;
    QString m_paramName;
};

// The output parameters of a document; owns its records. Ids count up from 0 and are never
// reused.
class SaveDataList : public Ary1d<SaveData*> {
public:
    SaveDataList() = default;
    SaveDataList(const SaveDataList&) = delete;
    SaveDataList& operator=(const SaveDataList&) = delete;
    ~SaveDataList() override;

    SaveData* add(int elemType, int elemId, int paramType, int paramId, const QString& paramName);
    int indexOf(int id) const;
    // The last record takes the removed one's place.
    void remove(int id);
    int count() const { return size(); }

private:
    int m_nextId = -1;
};
