#pragma once

#include "design/model/ary1d.h"
#include "design/model/vec3.h"

// A connection point of the model where element terminals meet. The document's element manager
// owns its nodes; elements refer to a node by id, and the node lists back the elements that use
// it as connections (element type code, element id), each element at most once, with a per
// connection flag (1 = confirmed) that the node rebuild uses.
//
// The three connection lists stay parallel; removal moves the last connection into the gap.
class Node {
public:
    static constexpr int kNoType = 0;
    static constexpr int kMechanical = 1;
    static constexpr int kElectrical = 2;

    explicit Node(int id);
    Node(const Node& other) = default;
    // Copies every field except the id.
    Node& operator=(const Node& other);
    virtual ~Node() = default;

    int id() const { return m_id; }
    int type() const { return m_type; }
    void setType(int type) { m_type = type; }

    // While probing is disabled the probe flag reads 0 and cannot be set.
    int probeEnabled() const { return m_probeEnabled; }
    void setProbeEnabled(int enabled) { m_probeEnabled = enabled; }
    int probe() const { return m_probeEnabled ? m_probe : 0; }
    void setProbe(int probe);

    // Set by the network check on nodes it could not reach from the rest.
    int errorMark() const { return m_errorMark; }
    void setErrorMark(int mark) { m_errorMark = mark; }
    // Reachability mark of the network check's walk.
    int mark() const { return m_mark; }
    void setMark(int mark) { m_mark = mark; }
    // Electrical net number while a netlist is written; -1 when not numbered.
    int netIndex() const { return m_netIndex; }
    void setNetIndex(int index) { m_netIndex = index; }

    // Model coordinates.
    Vec3 position() const { return m_position; }
    void setPosition(const Vec3& position) { m_position = position; }

    int connectionCount() const { return m_connTypes.size(); }
    // No bounds check: 0 <= i < connectionCount().
    int connectionType(int i) const { return m_connTypes.at(i); }
    int connectionId(int i) const { return m_connIds.at(i); }

    bool isShared() const { return connectionCount() > 1; }
    // Some connection is an anchor; the netlist names such a node "ANCHOR".
    bool hasAnchor() const;

    // Appends the pair with flag 1, or sets the flag of the pair already present.
    void addConnection(int type, int id);
    // The first matching pair is replaced by the last connection; an absent pair changes nothing.
    void removeConnection(int type, int id);
    // Flags the first matching connection and returns its index; connectionCount() when none.
    int flagConnection(int type, int id);
    // The connections whose flag is 0, in list order; both outputs are emptied first.
    void unflaggedConnections(Ary1d<int>& types, Ary1d<int>& ids) const;
    void clearConnections();

private:
    int find(int type, int id) const;

    int m_type = kNoType;
    int m_id;
    int m_probeEnabled = 1;
    int m_probe = 0;
    int m_errorMark = 0;
    int m_mark = 0;
    Vec3 m_position;
    Ary1d<int> m_connTypes;
    Ary1d<int> m_connIds;
    int m_netIndex = -1;
    Ary1d<int> m_connFlags;
};
