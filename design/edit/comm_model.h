#pragma once

#include "design/edit/comm_base.h"
#include "design/model/vec3.h"

#include <memory>

class ElemBase;

// Element add and delete commands. They never touch node connections; the editing operations
// put the node and connection commands around them. A re-created element keeps its old id.

// An element of the type built from a box on the working plane the document had when the
// command was made (also on every redo).
class CommModelAdd : public CommBase {
public:
    CommModelAdd(const Vec3& corner1, const Vec3& corner2, int type, int documentId,
                 bool executeNow);
    int execute() override;
    int undo() override;
    ElemBase* addedElement() const { return m_added; }
    int elementId() const { return m_elementId; }

private:
    int m_elementId = -1;
    Vec3 m_corner1;
    Vec3 m_corner2;
    int m_type;
    int m_documentId;
    int m_plane = 0;
    ElemBase* m_added = nullptr;
};

class CommModelAddGap : public CommBase {
public:
    CommModelAddGap(const ElemBase* electrode1, const ElemBase* electrode2, int documentId,
                    bool executeNow);
    int execute() override;
    int undo() override;
    ElemBase* addedElement() const { return m_added; }

private:
    int m_gapId = -1;
    int m_types[2];
    int m_ids[2];
    int m_documentId;
    ElemBase* m_added = nullptr;
};

class CommModelAddPResistor : public CommBase {
public:
    CommModelAddPResistor(const ElemBase* carrier, int documentId, bool executeNow);
    int execute() override;
    int undo() override;
    ElemBase* addedElement() const { return m_added; }

private:
    int m_id = -1;
    int m_carrierType;
    int m_carrierId;
    int m_documentId;
    ElemBase* m_added = nullptr;
};

// A wire with free terminals.
class CommModelAddWire : public CommBase {
public:
    CommModelAddWire(int documentId, bool executeNow);
    int execute() override;
    int undo() override;
    ElemBase* addedWire() const { return m_added; }

private:
    int m_id = -1;
    int m_documentId;
    ElemBase* m_added = nullptr;
};

// Deletes an element that is neither a gap, a piezoresistor nor a wire; undo re-creates it
// with all its values (attachments, terminals and node ids included).
class CommModelDelete : public CommBase {
public:
    CommModelDelete(const ElemBase* element, int documentId, bool executeNow);
    ~CommModelDelete() override;
    int execute() override;
    int undo() override;

private:
    int m_documentId;
    std::unique_ptr<ElemBase> m_copy;
};

// Deleting a gap, a piezoresistor or a wire; undo re-creates it under its id on the same
// carriers with the values it had.
class CommModelDeleteGap : public CommBase {
public:
    CommModelDeleteGap(const ElemBase* gap, int documentId, bool executeNow);
    ~CommModelDeleteGap() override;
    int execute() override;
    int undo() override;

private:
    int m_documentId;
    std::unique_ptr<ElemBase> m_copy;
    int m_types[2];
    int m_ids[2];
};

class CommModelDeletePResistor : public CommBase {
public:
    CommModelDeletePResistor(const ElemBase* presistor, int documentId, bool executeNow);
    ~CommModelDeletePResistor() override;
    int execute() override;
    int undo() override;

private:
    int m_documentId;
    std::unique_ptr<ElemBase> m_copy;
};

class CommModelDeleteWire : public CommBase {
public:
    CommModelDeleteWire(const ElemBase* wire, int documentId, bool executeNow);
    ~CommModelDeleteWire() override;
    int execute() override;
    int undo() override;

private:
    int m_documentId;
    std::unique_ptr<ElemBase> m_copy;
};
