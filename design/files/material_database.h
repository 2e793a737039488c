#pragma once

#include "design/files/material.h"
#include "design/model/ary1d.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

// The program's one store of materials: solids (isotropic and cubic in one list) and gases.
// Ids are per family, handed out by counters that only grow, so an id is never reused within a
// process; files keep names, never ids. A removal moves the family's last material into the
// removed one's place. Used on the GUI thread only.
class MaterialDatabase {
public:
    // Created empty on first use.
    static MaterialDatabase* instance();
    // Deletes the database and every material in it.
    static void destroyInstance();

    MaterialDatabase() = default;
    MaterialDatabase(const MaterialDatabase&) = delete;
    MaterialDatabase& operator=(const MaterialDatabase&) = delete;

    // The new id (id -1 takes the next), or -1, changing nothing, for an empty or used name
    // (or another solid kind than 0 and 1).
    int addGas(const QString& name, int id = -1);
    int addSolid(const QString& name, int solidKind, int id = -1);
    void removeGas(int id);
    void removeSolid(int id);

    // The first match in list order, or null / -1.
    Gas* gasById(int id) const;
    Solid* solidById(int id) const;
    Gas* gasByName(const QString& name) const;
    Solid* solidByName(const QString& name) const;
    int gasIdByName(const QString& name) const;
    int solidIdByName(const QString& name) const;
    int gasIndexByName(const QString& name) const;
    int solidIndexByName(const QString& name) const;
    bool gasNameExists(const QString& name) const { return gasIndexByName(name) >= 0; }
    bool solidNameExists(const QString& name) const { return solidIndexByName(name) >= 0; }
    // Kind 2 gases, kind 0 solids; false for any other kind.
    bool nameExists(const QString& name, int kind) const;

    int gasCount() const { return static_cast<int>(m_gases.size()); }
    int solidCount() const { return static_cast<int>(m_solids.size()); }
    // List position i, 0 <= i < count.
    Gas* gasAt(int i) const { return m_gases[i].get(); }
    Solid* solidAt(int i) const { return m_solids[i].get(); }

    // Ids and names in list order; solid kind 2 means every solid. The n-th name belongs to the
    // n-th id.
    void gasIds(Ary1d<int>& ids) const;
    void solidIds(Ary1d<int>& ids, int solidKind) const;
    // Kind 2 the gases, kind 0 every solid; any other kind leaves ids as it was.
    void idsOfKind(int kind, Ary1d<int>& ids) const;
    void gasNames(QStringList& names) const;
    void solidNames(QStringList& names, int solidKind) const;
    void namesOfKind(int kind, QStringList& names) const;

    // The first isotropic solid whose constants equal these (within 1e-6, absolute or
    // relative), else a new user material "$$USER<n>" with them; its id.
    int isoSolidFor(double density, double young, double poisson);
    // The same on the density alone; a new user material keeps young and poisson at 0.
    int isoSolidForDensity(double density);

    // Writes the database file (declaration, root, isotropic solids, cubic solids, gases). An
    // empty database writes nothing and gives true; false when the file cannot be opened or
    // not every byte reached it.
    bool save(const QString& path) const;

private:
    int newUserSolid(double density, double young, double poisson);

    std::vector<std::unique_ptr<Gas>> m_gases;
    std::vector<std::unique_ptr<Solid>> m_solids;
    int m_lastGasId = -1;
    int m_lastSolidId = -1;
    int m_lastUserId = -1;
};

// Puts the database behind the element classes' material lookup.
void installMaterialLookup();
