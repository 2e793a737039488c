#pragma once

#include <QString>

class ElemManager;

// Reads the outlines of a CAD model's text export (".ssl": solids as vertices and faces, planar
// areas as point loops, open polylines) and stores them, projected onto a working plane, in a
// document's manager as a drawing aid behind the model.
class SSLFile {
public:
    SSLFile() = default;
    ~SSLFile() = default;

    void setManager(ElemManager* manager) { m_manager = manager; }
    // Replaces the manager's outlines with those of the file projected onto plane 0 XY, 1 YZ,
    // 2 XZ; true when the whole file was read. A file that ends inside a section keeps what
    // was read before but leaves the outline box unset.
    bool read(const QString& path, int plane);

private:
    ElemManager* m_manager = nullptr;
};
