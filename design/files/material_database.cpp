/*
 * Keeps the process's solids and gases in two unsorted lists and finds them by linear search on id
 * or name. The database owns the materials, and callers get plain pointers that hold until the
 * material is removed or the database destroyed. Additions go through a name check and a counter
 * for each family; the searches for matching constants fall back to adding a user material. A
 * small adapter hands copies of the values to the element classes once installMaterialLookup has
 * run.
 */
#include "design/files/material_database.h"

#include "design/elements/material_lookup.h"
#include "design/model/fuzzy.h"

namespace {

std::unique_ptr<MaterialDatabase>& database() {
    static std::unique_ptr<MaterialDatabase> instance;
    return instance;
}

// The index is valid only until the next removal, since removeAt reorders the list.
template <typename List> int indexOfId(const List& list, int id) {
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i]->id() == id) return static_cast<int>(i);
    return -1;
}

template <typename List> int indexOfName(const List& list, const QString& name) {
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i]->name() == name) return static_cast<int>(i);
    return -1;
}

// An index of -1 from a failed search is ignored, so removing an unknown id does nothing. Removing
// index 1 from A, B, C, D leaves A, D, C: the move deletes B, and only D changes position.
template <typename List> void removeAt(List& list, int index) {
    if (index < 0) return;
    list[index] = std::move(list.back());
    list.pop_back();
}

bool same(double a, double b) {
    return fuzzyEqual(a, b, 1e-6);
}

// Fills only the constants of the solid's own kind; the others keep the defaults of SolidValues.
// Readers must check kind, and hasD31 before using d31.
SolidValues valuesOf(const Solid& solid) {
    SolidValues values;
    values.kind = solid.solidKind();
    values.density = solid.density();
    values.relPermittivity = solid.relPerm();
    values.resistivity = solid.resistivity();
    values.hasD31 = solid.hasD31();
    values.d31 = solid.d31();
    if (solid.solidKind() == Solid::kIsotropic) {
        const auto& iso = static_cast<const IsoSolid&>(solid);
        values.young = iso.young();
        values.poisson = iso.poisson();
    } else {
        const auto& cubic = static_cast<const CubicSolid&>(solid);
        values.c11 = cubic.stiffness(0);
        values.c12 = cubic.stiffness(1);
        values.c44 = cubic.stiffness(2);
        values.pi11 = cubic.piezoCoefficient(0);
        values.pi12 = cubic.piezoCoefficient(1);
        values.pi44 = cubic.piezoCoefficient(2);
    }
    return values;
}

// Keeps no pointer to the database but asks for the instance on each call, so it goes on working
// after destroyInstance. Output pointers may be null, and they are left untouched when nothing is
// found.
class DatabaseLookup : public MaterialLookup {
public:
    bool solidById(int id, SolidValues* out) const override {
        const Solid* solid = MaterialDatabase::instance()->solidById(id);
        if (solid && out) *out = valuesOf(*solid);
        return solid != nullptr;
    }
    bool solidByName(const QString& name, int* id, SolidValues* out) const override {
        const Solid* solid = MaterialDatabase::instance()->solidByName(name);
        if (!solid) return false;
        if (id) *id = solid->id();
        if (out) *out = valuesOf(*solid);
        return true;
    }
    bool gasById(int id, GasValues* out) const override {
        const Gas* gas = MaterialDatabase::instance()->gasById(id);
        // Filled by position, so the order must follow the fields of GasValues: viscosity, mean
        // path, density.
        if (gas && out) *out = GasValues{gas->viscosity(), gas->meanPath(), gas->density()};
        return gas != nullptr;
    }
};

} // namespace

MaterialDatabase* MaterialDatabase::instance() {
    if (!database()) database() = std::make_unique<MaterialDatabase>();
    return database().get();
}

// Pointers obtained earlier are dead after this. The next instance call builds an empty database
// whose counters start at -1 again.
void MaterialDatabase::destroyInstance() {
    database().reset();
}

int MaterialDatabase::addGas(const QString& name, int id) {
    if (name.isEmpty() || gasNameExists(name)) return -1;
    if (id < 0) id = ++m_lastGasId;
    // An explicit id pulls the counter up: with the counter at 4, adding id 10 makes the next
    // automatic id 11.
    if (m_lastGasId < id) m_lastGasId = id;
    m_gases.push_back(std::make_unique<Gas>(name, id));
    return id;
}

// All checks come before the counter is touched, so a refused solid uses up no id.
int MaterialDatabase::addSolid(const QString& name, int solidKind, int id) {
    if (name.isEmpty() || solidNameExists(name)) return -1;
    if (solidKind != Solid::kIsotropic && solidKind != Solid::kCubic) return -1;
    if (id < 0) id = m_lastSolidId + 1;
    m_solids.emplace_back(Solid::create(name, solidKind, id));
    if (m_lastSolidId < id) m_lastSolidId = id;
    return id;
}

void MaterialDatabase::removeGas(int id) {
    removeAt(m_gases, indexOfId(m_gases, id));
}

void MaterialDatabase::removeSolid(int id) {
    removeAt(m_solids, indexOfId(m_solids, id));
}

// The list holds owning pointers, so the returned address stays good when the list grows or is
// reordered.
Gas* MaterialDatabase::gasById(int id) const {
    const int i = indexOfId(m_gases, id);
    return i < 0 ? nullptr : m_gases[i].get();
}

Solid* MaterialDatabase::solidById(int id) const {
    const int i = indexOfId(m_solids, id);
    return i < 0 ? nullptr : m_solids[i].get();
}

Gas* MaterialDatabase::gasByName(const QString& name) const {
    const int i = gasIndexByName(name);
    return i < 0 ? nullptr : m_gases[i].get();
}

Solid* MaterialDatabase::solidByName(const QString& name) const {
    const int i = solidIndexByName(name);
    return i < 0 ? nullptr : m_solids[i].get();
}

int MaterialDatabase::gasIdByName(const QString& name) const {
    const Gas* gas = gasByName(name);
    return gas ? gas->id() : -1;
}

int MaterialDatabase::solidIdByName(const QString& name) const {
    const Solid* solid = solidByName(name);
    return solid ? solid->id() : -1;
}

// The comparison is exact and case-sensitive, and this also decides which names count as used.
int MaterialDatabase::gasIndexByName(const QString& name) const {
    return indexOfName(m_gases, name);
}

int MaterialDatabase::solidIndexByName(const QString& name) const {
    return indexOfName(m_solids, name);
}

bool MaterialDatabase::nameExists(const QString& name, int kind) const {
    if (kind == Material::kGas) return gasNameExists(name);
    if (kind == Material::kSolid) return solidNameExists(name);
    return false;
}

void MaterialDatabase::gasIds(Ary1d<int>& ids) const {
    ids.setSize(0);
    for (const auto& gas : m_gases)
        ids.append(gas->id());
}

// Earlier content of ids is dropped first, so the result is never appended to what the caller had.
void MaterialDatabase::solidIds(Ary1d<int>& ids, int solidKind) const {
    ids.setSize(0);
    for (const auto& solid : m_solids)
        if (solidKind == 2 || solid->solidKind() == solidKind) ids.append(solid->id());
}

// The 2 passed on is the solid-kind value for every solid; it has nothing to do with the material
// kind 2, which means gas.
void MaterialDatabase::idsOfKind(int kind, Ary1d<int>& ids) const {
    if (kind == Material::kGas)
        gasIds(ids);
    else if (kind == Material::kSolid)
        solidIds(ids, 2);
}

void MaterialDatabase::gasNames(QStringList& names) const {
    names.clear();
    for (const auto& gas : m_gases)
        names.append(gas->name());
}

void MaterialDatabase::solidNames(QStringList& names, int solidKind) const {
    names.clear();
    for (const auto& solid : m_solids)
        if (solidKind == 2 || solid->solidKind() == solidKind) names.append(solid->name());
}

// An unknown kind does not even clear the list, so the caller's old names remain.
void MaterialDatabase::namesOfKind(int kind, QStringList& names) const {
    if (kind == Material::kGas)
        gasNames(names);
    else if (kind == Material::kSolid)
        solidNames(names, 2);
}

// May return a stored material as well as an earlier user one. A material created here is found by
// the next call with the same constants, so repeated calls do not pile up copies.
int MaterialDatabase::isoSolidFor(double density, double young, double poisson) {
    for (const auto& solid : m_solids) {
        // Cubic solids must be skipped before the cast, as they are not IsoSolid objects.
        if (solid->solidKind() != Solid::kIsotropic) continue;
        const auto& iso = static_cast<const IsoSolid&>(*solid);
        if (same(iso.density(), density) && same(iso.young(), young) &&
            same(iso.poisson(), poisson))
            return iso.id();
    }
    return newUserSolid(density, young, poisson);
}

// The match may have any young and poisson. With several of equal density the first in the list
// wins, and a removal can change which one that is.
int MaterialDatabase::isoSolidForDensity(double density) {
    for (const auto& solid : m_solids)
        if (solid->solidKind() == Solid::kIsotropic && same(solid->density(), density))
            return solid->id();
    return newUserSolid(density, 0.0, 0.0);
}

int MaterialDatabase::newUserSolid(double density, double young, double poisson) {
    // User materials outlive the process in the database file while the counter starts afresh,
    // so a name may be taken: the next free number is used and no stored material changes.
    QString name;
    // The counter is raised before use, so numbering starts at 0. If the file brought $$USER0 and
    // $$USER1, the loop passes both and takes $$USER2.
    do {
        name = QStringLiteral("$$USER%1").arg(++m_lastUserId);
    } while (solidNameExists(name));
    // Cannot be refused: the name is not empty, was just found free, and the kind is valid. The
    // pointer below therefore needs no null check.
    const int id = addSolid(name, Solid::kIsotropic);
    auto* solid = static_cast<IsoSolid*>(solidById(id));
    solid->setDensity(density);
    solid->setYoung(young);
    solid->setPoisson(poisson);
    return id;
}

void installMaterialLookup() {
    // Static because only its address is handed over, so it has to outlive this call.
    static const DatabaseLookup lookup;
    setMaterialLookup(&lookup);
}
