#pragma once

// A fixture for the element classes: the settings at their defaults, the element classes and a
// document list installed, a material database of a few solids and one gas, and the remembered
// class defaults reset as a new document does.

#include "design/elements/damper.h"
#include "design/elements/element_documents.h"
#include "design/elements/material_lookup.h"
#include "design/kinds/element_kinds.h"
#include "design/model/document.h"
#include "design/model/elem_base.h"
#include "design/model/elem_manager.h"
#include "design/model/elem_types.h"
#include "design/model/element_classes.h"
#include "design/model/element_kind.h"
#include "design/model/gvar_manager.h"
#include "design/model/menv.h"
#include "design/model/node.h"

#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <ostream>
#include <string>

inline void PrintTo(const QString& text, std::ostream* os) {
    *os << '"' << text.toStdString() << '"';
}

inline void PrintTo(const Vec3& v, std::ostream* os) {
    *os << "(" << v.x << ", " << v.y << ", " << v.z << ")";
}

// Vectors compared per component within tol.
inline ::testing::AssertionResult near(const Vec3& actual, const Vec3& expected,
                                       double tol = 1e-9) {
    for (int i = 0; i < 3; ++i) {
        if (std::abs(actual[i] - expected[i]) > tol) {
            return ::testing::AssertionFailure()
                   << "(" << actual.x << ", " << actual.y << ", " << actual.z << ") != ("
                   << expected.x << ", " << expected.y << ", " << expected.z << ")";
        }
    }
    return ::testing::AssertionSuccess();
}

class FakeMaterials : public MaterialLookup {
public:
    bool solidById(int id, SolidValues* out) const override {
        auto it = solids.find(id);
        if (it == solids.end()) return false;
        *out = it->second.values;
        return true;
    }
    bool solidByName(const QString& name, int* id, SolidValues* out) const override {
        for (const auto& [key, solid] : solids) {
            if (solid.name != name) continue;
            *id = key;
            *out = solid.values;
            return true;
        }
        return false;
    }
    bool gasById(int id, GasValues* out) const override {
        auto it = gases.find(id);
        if (it == gases.end()) return false;
        *out = it->second;
        return true;
    }

    struct Solid {
        QString name;
        SolidValues values;
    };
    std::map<int, Solid> solids;
    std::map<int, GasValues> gases;
};

// Material ids of the fixture's database.
enum : int {
    kPolySilicon = 1, // isotropic
    kSilicon = 2,     // cubic, piezoresistive
    kGold = 3,        // isotropic conductor (no permittivity)
    kPzt = 4,         // isotropic, piezoelectric
    kFilm = 5,        // "Surface_film"
    kZno = 6,         // isotropic, piezoelectric
    kNitrogen = 10,   // gas
};

class ElementTest : public ::testing::Test {
protected:
    void SetUp() override {
        MEnv::instance()->setDefaults();
        GVarManager::instance()->clear();
        installElementKinds();
        setElementDocuments(&documents);
        setMaterialLookup(&materials);
        addMaterials();
        manager = documents.byId(0)->manager();
        manager->reset();
    }

    void TearDown() override {
        // Remembered defaults live for the whole run; the pristine ones go back for later tests.
        Damper::rememberDefaults(m_pristineDamper);
        setElementDocuments(nullptr);
        setMaterialLookup(nullptr);
        GVarManager::instance()->clear();
        MEnv::instance()->setDefaults();
    }

    void addMaterials() {
        SolidValues poly;
        poly.density = 2330;
        poly.young = 1.69e11;
        poly.poisson = 0.3;
        poly.relPermittivity = 11.7;
        poly.resistivity = 0.01;
        materials.solids[kPolySilicon] = {QStringLiteral("PolySi"), poly};
        SolidValues si;
        si.kind = SolidValues::kCubic;
        si.density = 2330;
        si.c11 = 1.657e11;
        si.c12 = 6.39e10;
        si.c44 = 7.96e10;
        si.relPermittivity = 11.7;
        si.resistivity = 0.078;
        si.pi11 = 6.6e-11;
        si.pi12 = -1.1e-11;
        si.pi44 = 1.381e-9;
        materials.solids[kSilicon] = {QStringLiteral("Si"), si};
        SolidValues gold;
        gold.density = 19300;
        gold.young = 7.9e10;
        gold.poisson = 0.44;
        materials.solids[kGold] = {QStringLiteral("Au"), gold};
        SolidValues pzt;
        pzt.density = 7500;
        pzt.young = 6e10;
        pzt.poisson = 0.31;
        pzt.relPermittivity = 1300;
        pzt.hasD31 = true;
        pzt.d31 = -1.7e-10;
        materials.solids[kPzt] = {QStringLiteral("PZT"), pzt};
        SolidValues film;
        film.density = 2200;
        film.young = 7.3e10;
        film.poisson = 0.17;
        film.relPermittivity = 3.9;
        film.resistivity = 1e12;
        materials.solids[kFilm] = {QStringLiteral("Surface_film"), film};
        SolidValues zno = pzt;
        zno.d31 = -5.4e-12;
        materials.solids[kZno] = {QStringLiteral("ZnO"), zno};
        materials.gases[kNitrogen] = {1.76e-5, 6.7e-8, 1.16};
    }

    // A node of the document at the position, of the domain (1 mechanical, 2 electrical).
    Node* addNode(const Vec3& position, int type = Node::kMechanical) {
        Node* node = manager->addNode();
        node->setPosition(position);
        node->setType(type);
        return node;
    }

    // Puts every terminal of the element on a new node at its position.
    void connectAll(ElemBase& element) {
        for (int i = 0; i < element.terminalCount(ElemBase::kBothDomains); ++i) {
            Node* node = addNode(element.terminalPosFlat(i), element.terminalDomain(i));
            node->addConnection(element.type(), element.id());
            element.setTerminalNodeFlat(i, node->id());
        }
    }

    // The element's node names as the netlist writer makes them.
    QStringList namesOf(const ElemBase& element) {
        QStringList names;
        manager->nodeNames(element, names);
        return names;
    }

    PMCdataList documents;
    FakeMaterials materials;
    ElemManager* manager = nullptr;

private:
    // A kind with all six faces, so it holds every default slot.
    const Damper m_pristineDamper{ElemType::RECT_RPLATE};
};

// An element of the document's manager, registered, of the class T.
template <typename T> T* added(ElemManager* manager, int type) {
    return static_cast<T*>(manager->addElement(type));
}

// Clone, compare and assign: a copy compares equal and carries the class; a changed copy
// assigned back makes the original equal to it again.
template <typename T> void expectCopiesFaithful(const T& element) {
    std::unique_ptr<ElemBase> copy(element.clone());
    ASSERT_NE(copy, nullptr);
    ASSERT_NE(dynamic_cast<T*>(copy.get()), nullptr);
    EXPECT_TRUE(equalElements(copy.get(), &element, 0));
    EXPECT_EQ(copy->documentId(), element.documentId());
    EXPECT_EQ(copy->id(), element.id());
}

// The card the netlist writer writes for the element: its kind's card, else the element's own.
inline QString kindCard(const ElemBase& element, const QStringList& names, bool formulas) {
    const ElementKind& kind = kindOf(element.type());
    return kind.netlistCard ? kind.netlistCard(element, names, -1, formulas)
                            : element.netlistText(names, -1, formulas);
}

// Golden card text: on a mismatch both texts are shown line by line with the first differing
// line marked.
inline ::testing::AssertionResult sameCard(const QString& actual, const QString& expected) {
    if (actual == expected) return ::testing::AssertionSuccess();
    const QStringList a = actual.split(QLatin1Char('\n'));
    const QStringList e = expected.split(QLatin1Char('\n'));
    auto result = ::testing::AssertionFailure();
    for (qsizetype i = 0; i < std::max(a.size(), e.size()); ++i) {
        const QString left = a.value(i);
        const QString right = e.value(i);
        result << (left == right ? "  " : "! ") << "got      |" << left.toStdString() << "|\n"
               << (left == right ? "  " : "! ") << "expected |" << right.toStdString() << "|\n";
    }
    return result;
}
