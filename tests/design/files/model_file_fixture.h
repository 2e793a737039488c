/*
 * Gives each test a known starting state and the helpers to build, write and read back a model.
 * SetUp resets the process-wide settings, parameters and materials, registers the services that
 * documents use, and only then takes a document's manager; TearDown unregisters them while the
 * fixture's members still exist. Tests build in manager and load into the result of freshDocument,
 * so the original and the reloaded model can be compared side by side. The comparison helpers
 * return assertion results that explain a mismatch.
 */
#pragma once

// A fixture for the model files: the settings at their defaults, the element classes, a document
// list, the real material database with a few materials, and the model file format installed.

#include "design/element_description.h"
#include "design/elements/damper.h"
#include "design/elements/element_documents.h"
#include "design/elements/material_lookup.h"
#include "design/elements/rect_frame.h"
#include "design/files/material_database.h"
#include "design/files/model_file.h"
#include "design/kinds/element_kinds.h"
#include "design/model/document.h"
#include "design/model/elem_group.h"
#include "design/model/elem_manager.h"
#include "design/model/elem_types.h"
#include "design/model/element_classes.h"
#include "design/model/gvar_manager.h"
#include "design/model/menv.h"
#include "design/model/node.h"

#include <QDir>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>

// GoogleTest finds this through argument-dependent lookup, so it has to stay in the global
// namespace beside QString. Without it, a failed comparison would not show the text in readable
// form.
inline void PrintTo(const QString& text, std::ostream* os) {
    *os << '"' << text.toStdString() << '"';
}

// Vectors compared per component within 1e-9.
inline ::testing::AssertionResult near3(const Vec3& actual, const Vec3& expected) {
    for (int i = 0; i < 3; ++i)
        if (std::abs(actual[i] - expected[i]) > 1e-9)
            return ::testing::AssertionFailure()
                   << "(" << actual.x << ", " << actual.y << ", " << actual.z << ")";
    return ::testing::AssertionSuccess();
}

class ModelFileTest : public ::testing::Test {
protected:
    // The order matters: the old database goes before the materials are added, and the document
    // list is registered before a document is taken from it. The check of the directory is fatal,
    // so a test does not run without a place for its files.
    void SetUp() override {
        MEnv::instance()->setDefaults();
        GVarManager::instance()->clear();
        MaterialDatabase::destroyInstance();
        installElementKinds();
        setElementDocuments(&documents);
        installMaterialLookup();
        installModelFileFormat();
        addMaterials();
        manager = documents.byId(0)->manager();
        manager->reset();
        ASSERT_TRUE(dir.isValid());
    }

    // The registered list is a member of this fixture, so the global pointer to it must be cleared
    // before the object is destroyed. Damper defaults are also shared by the process and would
    // otherwise carry over into the next test.
    void TearDown() override {
        Damper::rememberDefaults(m_pristineDamper);
        setModelFileFormat(nullptr);
        setMaterialLookup(nullptr);
        setElementDocuments(nullptr);
        MaterialDatabase::destroyInstance();
        GVarManager::instance()->clear();
        MEnv::instance()->setDefaults();
    }

    // The kind passed to addSolid must match the class in the cast. Tests look solids up by
    // density: 19300 belongs to Au alone, while PolySi and Si share 2330.
    void addMaterials() {
        MaterialDatabase* db = MaterialDatabase::instance();
        auto* poly =
            static_cast<IsoSolid*>(db->solidById(db->addSolid("PolySi", Solid::kIsotropic)));
        poly->setDensity(2330);
        poly->setYoung(1.69e11);
        poly->setPoisson(0.22);
        auto* si = static_cast<CubicSolid*>(db->solidById(db->addSolid("Si", Solid::kCubic)));
        si->setDensity(2330);
        si->setPiezoCoefficient(0, 6.6e-11);
        auto* gold = static_cast<IsoSolid*>(db->solidById(db->addSolid("Au", Solid::kIsotropic)));
        gold->setDensity(19300);
        Gas* air = db->gasById(db->addGas("Air"));
        air->setViscosity(1.8e-5);
    }

    // A node of the manager at the position, of the domain.
    Node* addNode(ElemManager* m, const Vec3& position, int type) {
        Node* node = m->addNode();
        node->setPosition(position);
        node->setType(type);
        return node;
    }

    // Every terminal of the element on a new node at its position.
    void connectAll(ElemBase& element) {
        // The link is stored on both sides: the node lists the element by type and id, and the
        // terminal holds the node's id. The element must therefore have its final id and belong to
        // the fixture's own document.
        for (int i = 0; i < element.terminalCount(ElemBase::kBothDomains); ++i) {
            Node* node = addNode(manager, element.terminalPosFlat(i), element.terminalDomain(i));
            node->addConnection(element.type(), element.id());
            element.setTerminalNodeFlat(i, node->id());
        }
    }

    QString path(const char* name) const { return dir.filePath(QString::fromLatin1(name)); }

    void writeFile(const QString& file, const QString& text) {
        // The file is closed when out goes out of scope, so the text is on disk before a loader
        // opens it. The assertion leaves only this helper; the calling test goes on.
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Text));
        out.write(text.toUtf8());
    }

    QString readFile(const QString& file) {
        // If the file cannot be opened, the failure is recorded and the result is an empty string.
        QFile in(file);
        EXPECT_TRUE(in.open(QIODevice::ReadOnly | QIODevice::Text));
        return QString::fromUtf8(in.readAll());
    }

    // A document of its own to read into; the global parameters it reads are process-wide, so
    // they are cleared first as a new document does.
    ElemManager* freshDocument() {
        GVarManager::instance()->clear();
        // SetUp takes document 0, so asking for the id equal to the count yields one past those in
        // use and leaves manager's model untouched.
        ElemManager* m = documents.byId(documents.count())->manager();
        m->reset();
        return m;
    }

    // Walks depth first and appends only the elements inside groups, not the groups themselves.
    // The list is not cleared first.
    static void collect(const ElemGroup& group, QList<const ElemBase*>& out) {
        for (int i = 0; i < group.count(); ++i) {
            const ElemBase* child = group.at(i);
            if (child->type() == ElemType::ELEM_GROUP)
                collect(static_cast<const ElemGroup&>(*child), out);
            else
                out.append(child);
        }
    }

    PMCdataList documents;
    ElemManager* manager = nullptr;
    QTemporaryDir dir;

private:
    // Constructed with the fixture, before SetUp and the test body run, so it holds the damper
    // defaults as they were before the test could change them.
    const Damper m_pristineDamper{ElemType::RECT_RPLATE};
};

// Golden text: on a mismatch both texts are shown line by line with differing lines marked.
inline ::testing::AssertionResult sameText(const QString& actual, const QString& expected) {
    if (actual == expected) return ::testing::AssertionSuccess();
    const QStringList a = actual.split(QLatin1Char('\n'));
    const QStringList e = expected.split(QLatin1Char('\n'));
    auto result = ::testing::AssertionFailure();
    // Runs to the end of the longer text; value(i) gives an empty string past the end of the
    // shorter one. With 3 lines against 5, the last two pairs show an empty side.
    for (qsizetype i = 0; i < std::max(a.size(), e.size()); ++i) {
        const char* mark = a.value(i) == e.value(i) ? "  " : "! ";
        result << mark << "got      |" << a.value(i).toStdString() << "|\n"
               << mark << "expected |" << e.value(i).toStdString() << "|\n";
    }
    return result;
}
