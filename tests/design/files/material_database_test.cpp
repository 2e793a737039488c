/*
 * Checks the material database in memory, its XML file and the lookup through which element
 * classes read materials. Materials are added by name, reached by id and changed through the
 * returned pointers; a save writes them out, and the reader fills the shared instance again.
 * Because database, settings and file chooser are shared by the whole process, the fixture resets
 * them around each test, and tests that read a file back destroy the instance first. A refused
 * file keeps the materials read before the error, so a failed read can still leave the database
 * filled.
 */
#include "support/write_failures.h"

#include "design/elements/material_lookup.h"
#include "design/files/material_data_file.h"
#include "design/files/material_database.h"
#include "design/model/menv.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Gives each test an empty database, default settings and a temporary folder of its own. Ids start
// at 0 again after destroyInstance, which the tests rely on when they state ids outright.
class MaterialDatabaseTest : public ::testing::Test {
protected:
    void SetUp() override {
        MaterialDatabase::destroyInstance();
        MEnv::instance()->setDefaults();
        ASSERT_TRUE(dir.isValid());
    }
    void TearDown() override {
        MaterialDatabase::destroyInstance();
        // A chooser can capture a test's local variables by reference, so it must not stay
        // installed for the next test.
        MaterialDataReader::setFileChooser(nullptr);
        MEnv::instance()->setDefaults();
    }

    MaterialDatabase* db() { return MaterialDatabase::instance(); }
    QString path(const char* name) const { return dir.filePath(QString::fromLatin1(name)); }

    // Returns void because an ASSERT macro leaves its function with a plain return. A failure here
    // ends this helper but not the test that called it.
    void writeFile(const QString& file, const QByteArray& text) {
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(text);
    }
    // EXPECT is used since an ASSERT would not compile in a function that returns a value. Text
    // mode turns Windows line ends into a single newline, so split lines compare equal on each
    // platform.
    QString readBack(const QString& file) {
        QFile in(file);
        EXPECT_TRUE(in.open(QIODevice::ReadOnly | QIODevice::Text));
        return QString::fromUtf8(in.readAll());
    }

    QTemporaryDir dir;
};

// The refused calls use up no id: after Si with id 0 is removed, B gets 1. An explicit 7 moves the
// counter, so D gets 8, and the freed 0 stays unused. The gas named Si has its own id 0, as names
// and ids are counted per family.
TEST_F(MaterialDatabaseTest, names_unique_per_family_and_ids_never_reused) {
    EXPECT_EQ(db()->addSolid(QStringLiteral("Si"), Solid::kCubic), 0);
    EXPECT_EQ(db()->addSolid(QStringLiteral("Si"), Solid::kIsotropic), -1);
    EXPECT_EQ(db()->addGas(QStringLiteral("Si")), 0);
    EXPECT_EQ(db()->addSolid(QString(), Solid::kIsotropic), -1);
    // 2 is not a kind a solid can be created with, so the call is refused like an empty name.
    EXPECT_EQ(db()->addSolid(QStringLiteral("X"), 2), -1);
    db()->removeSolid(0);
    EXPECT_EQ(db()->addSolid(QStringLiteral("B"), Solid::kIsotropic), 1);
    EXPECT_EQ(db()->addSolid(QStringLiteral("C"), Solid::kIsotropic, 7), 7);
    EXPECT_EQ(db()->addSolid(QStringLiteral("D"), Solid::kIsotropic), 8);
    EXPECT_EQ(db()->solidById(0), nullptr);
    EXPECT_EQ(db()->solidIdByName(QStringLiteral("C")), 7);
    EXPECT_TRUE(db()->nameExists(QStringLiteral("Si"), Material::kGas));
    EXPECT_FALSE(db()->nameExists(QStringLiteral("Si"), Material::kSolid));
    EXPECT_FALSE(db()->nameExists(QStringLiteral("B"), Material::kLiquid));
}

TEST_F(MaterialDatabaseTest, removal_moves_the_last_into_place_and_lists_follow_kinds) {
    for (const char* name : {"A", "B", "C"})
        db()->addSolid(QString::fromLatin1(name), Solid::kIsotropic);
    db()->addSolid(QStringLiteral("D"), Solid::kCubic);
    // The order is A, B, C, D before this call. D, the last, takes the place of B, which gives A,
    // D, C; positions are therefore not stable across a removal, while ids are.
    db()->removeSolid(db()->solidIdByName(QStringLiteral("B")));
    QStringList names;
    // As a filter, 2 matches both kinds: the cubic D is listed among the isotropic solids.
    db()->solidNames(names, 2);
    EXPECT_EQ(names, (QStringList{"A", "D", "C"}));
    Ary1d<int> ids;
    db()->solidIds(ids, Solid::kIsotropic);
    EXPECT_EQ(ids.size(), 2);
    ids.setSize(0);
    // The database holds no liquids, so the 42 must survive: idsOfKind does not empty the array it
    // is given.
    ids.append(42);
    db()->idsOfKind(Material::kLiquid, ids);
    ASSERT_EQ(ids.size(), 1);
    EXPECT_EQ(ids.at(0), 42);
    // The list still holds three names from above and ends with three, so namesOfKind replaces the
    // contents where idsOfKind leaves them.
    db()->namesOfKind(Material::kSolid, names);
    EXPECT_EQ(names.size(), 3);
}

TEST_F(MaterialDatabaseTest, user_materials_from_raw_constants) {
    const int si = db()->addSolid(QStringLiteral("PolySi"), Solid::kIsotropic);
    auto* iso = static_cast<IsoSolid*>(db()->solidById(si));
    iso->setDensity(2330);
    iso->setYoung(1.69e11);
    iso->setPoisson(0.22);
    auto* cubic = static_cast<CubicSolid*>(
        db()->solidById(db()->addSolid(QStringLiteral("Si"), Solid::kCubic)));
    cubic->setDensity(7000);
    // The densities 2330.001 and 2330 differ by less than one part in a million, which counts as
    // equal, so the stored PolySi is returned and nothing is added.
    EXPECT_EQ(db()->isoSolidFor(2330.001, 1.69e11, 0.22), si);
    // The cubic Si has the density 7000 too but is no candidate for an isotropic match, so a new
    // solid is made.
    const int user0 = db()->isoSolidFor(7000, 0, 0);
    EXPECT_EQ(db()->solidById(user0)->name(), QStringLiteral("$$USER0"));
    // A search by density alone finds the solid just made, whose other constants are zero, instead
    // of adding a second one.
    EXPECT_EQ(db()->isoSolidForDensity(7000), user0);
    // A name left by an earlier run is skipped, and no stored material changes.
    db()->addSolid(QStringLiteral("$$USER1"), Solid::kIsotropic);
    const int user2 = db()->isoSolidForDensity(1234);
    EXPECT_EQ(db()->solidById(user2)->name(), QStringLiteral("$$USER2"));
    EXPECT_DOUBLE_EQ(db()->solidById(user2)->density(), 1234);
    EXPECT_DOUBLE_EQ(db()->solidByName(QStringLiteral("$$USER1"))->density(), 0.0);
}

TEST_F(MaterialDatabaseTest, value_rules_and_card_pieces) {
    IsoSolid iso(QStringLiteral("a"), -1);
    iso.setDensity(2330);
    iso.setYoung(1.69e11);
    // Zero means that no d31 is given: the flag stays off and the card piece is empty, where a
    // non-zero value switches the flag on by itself.
    iso.setD31(0);
    EXPECT_FALSE(iso.hasD31());
    EXPECT_TRUE(iso.d31Text().isEmpty());
    iso.setD31(-1.7e-10);
    EXPECT_EQ(iso.d31Text(), QStringLiteral(" D31=-1.7e-10"));
    // Switching the flag off also makes the value read as 0, so the -1.7e-10 set before is no
    // longer seen.
    iso.setHasD31(false);
    EXPECT_EQ(iso.d31(), 0.0);
    EXPECT_EQ(iso.densityText(), QStringLiteral(" DENSITY=2330"));
    EXPECT_EQ(iso.youngText(), QStringLiteral(" YOUNG=1.69e+11"));
    CubicSolid cubic(QStringLiteral("c"), -1);
    cubic.setStiffness(0, 1.657e11);
    // There are three stiffness constants, indexes 0 to 2. Writing index 5 is ignored, as the text
    // below shows, and reading a piezo coefficient at index 3 gives 0.
    cubic.setStiffness(5, 9.0);
    EXPECT_EQ(cubic.piezoCoefficient(3), 0.0);
    EXPECT_EQ(cubic.stiffnessText(), QStringLiteral(" c11=1.657e+11 c12=0 c44=0"));
    EXPECT_EQ(Solid::create(QStringLiteral("x"), 3, 0), nullptr);
    EXPECT_EQ(Material::kindName(Material::kGas), QStringLiteral("Gas"));
    EXPECT_EQ(Solid::kindName(Solid::kCubic), QStringLiteral("cubic anisotropic"));
}

TEST_F(MaterialDatabaseTest, database_file_golden_line_and_round_trip) {
    auto* si = static_cast<IsoSolid*>(
        db()->solidById(db()->addSolid(QStringLiteral("Si"), Solid::kIsotropic)));
    si->setDensity(2330);
    si->setYoung(1.69e11);
    si->setPoisson(0.22);
    si->setColor(0xff808080u);
    // The name holds an ampersand and quotes to force escaping, and the colour set below has the
    // alpha 7f, which does not survive the file.
    auto* cubic = static_cast<CubicSolid*>(
        db()->solidById(db()->addSolid(QStringLiteral("c-Si & \"x\""), Solid::kCubic)));
    cubic->setDensity(2330);
    cubic->setRelPerm(11.7);
    cubic->setResistivity(0.078);
    cubic->setPiezoCoefficient(2, 1.381e-9);
    cubic->setStiffness(0, 1.657e11);
    cubic->setColor(0x7f0000ffu);
    auto* pzt = static_cast<IsoSolid*>(
        db()->solidById(db()->addSolid(QStringLiteral("PZT"), Solid::kIsotropic)));
    // This solid differs from Si in having a d31, so the file shows both an empty and a filled d31
    // attribute for the same kind.
    pzt->setD31(-1.7e-10);
    Gas* air = db()->gasById(db()->addGas(QStringLiteral("Air")));
    air->setDensity(1.16);
    air->setMeanPath(6.7e-8);
    air->setViscosity(1.76e-5);
    // Cubic solids are written after every isotropic one.
    const QString file = path("material_db.xml");
    ASSERT_TRUE(db()->save(file));
    const QStringList lines = readBack(file).split(QLatin1Char('\n'));
    ASSERT_GE(lines.size(), 7);
    EXPECT_EQ(lines[0], QStringLiteral("<?xml version=\"1.0\"?>"));
    // Zero relPerm, resist and d31 go out as empty text, which reads back as zero or not set. The
    // cubic line below writes a zero pi11 as 0, so the empty form does not hold for each
    // attribute.
    EXPECT_EQ(lines[2], QStringLiteral("\t<IsoSolid name=\"Si\" density=\"2330\" relPerm=\"\" "
                                       "resist=\"\" d31=\"\" young=\"1.69e+11\" poisson=\"0.22\" "
                                       "color=\"ff808080\"/>"));
    EXPECT_TRUE(lines[3].startsWith(QStringLiteral("\t<IsoSolid name=\"PZT\"")));
    EXPECT_TRUE(lines[4].startsWith(
        QStringLiteral("\t<CubicSolid name=\"c-Si &amp; &quot;x&quot;\" density=\"2330\" "
                       "relPerm=\"11.7\" resist=\"0.078\" d31=\"\" pi11=\"0\"")));
    EXPECT_EQ(lines[5], QStringLiteral("\t<Gas name=\"Air\" density=\"1.16\" meanPath=\"6.7e-08\" "
                                       "viscosity=\"1.76e-05\"/>"));
    EXPECT_EQ(lines[6], QStringLiteral("</Material>"));

    // The reader adds to the shared instance, so it has to start empty. Ids then follow the order
    // in the file: Si 0, PZT 1 and the cubic solid 2, although that one had 1 before the save. Ids
    // are thus not stable across a save and a load; names are.
    MaterialDatabase::destroyInstance();
    QString message;
    ASSERT_TRUE(MaterialDataReader::readFile(file, message)) << message.toStdString();
    const Solid* back = db()->solidByName(QStringLiteral("Si"));
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->id(), 0);
    EXPECT_DOUBLE_EQ(static_cast<const IsoSolid*>(back)->young(), 1.69e11);
    EXPECT_EQ(back->relPerm(), 0.0);
    EXPECT_FALSE(back->hasD31());
    EXPECT_EQ(back->color(), 0xff808080u);
    EXPECT_TRUE(db()->solidByName(QStringLiteral("PZT"))->hasD31());
    const auto* cubicBack =
        static_cast<const CubicSolid*>(db()->solidByName(QStringLiteral("c-Si & \"x\"")));
    ASSERT_NE(cubicBack, nullptr);
    EXPECT_EQ(cubicBack->id(), 2) << "after a restart isotropic solids come first";
    EXPECT_DOUBLE_EQ(cubicBack->piezoCoefficient(2), 1.381e-9);
    EXPECT_EQ(cubicBack->color(), 0xff0000ffu) << "alpha is not kept";
    EXPECT_DOUBLE_EQ(db()->gasByName(QStringLiteral("Air"))->viscosity(), 1.76e-5);
}

// On a full disk the save fails and the old database stays.
TEST_F(MaterialDatabaseTest, a_save_on_a_full_disk_fails_and_keeps_the_old_file) {
    // One material is needed, since saving an empty database succeeds without writing and would
    // never meet the full disk.
    MaterialDatabase::instance()->addSolid(QStringLiteral("Si"), 0);
    write_failures::FullDisk disk(dir.path().toStdString());
    const QString file = QString::fromStdString(disk.folder()) + QStringLiteral("/materials.xml");
    QFile old(file);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("<Material/>\n");
    old.close();
    // The old file is written before the disk is filled, so the save is the write that runs out of
    // space.
    disk.fill();
    EXPECT_FALSE(MaterialDatabase::instance()->save(file));
    disk.release();
    ASSERT_TRUE(old.open(QIODevice::ReadOnly));
    EXPECT_EQ(old.readAll(), "<Material/>\n");
}

TEST_F(MaterialDatabaseTest, refused_files_name_the_position_and_keep_what_was_read) {
    // The expected message is compared with the end of the real one, so an empty string accepts
    // any text after the position. solidsRead counts the solids taken in before the error.
    struct Case {
        const char* text;
        const char* message;
        int solidsRead;
    };
    // In the second case A is accepted, its three-digit exponent included, and B fails on abc,
    // which leaves one solid. The gas colour ff808080 fails because it is not a number. The
    // repeated name A is refused at its second use, with the first one kept.
    const Case cases[] = {
        {"<?xml version=\"1.0\"?>\n<Other/>\n", "L.2, C.8: no Material tag", 0},
        {"<Material>\n<IsoSolid name=\"A\" young=\"1.69e+011\"/>\n<IsoSolid name=\"B\" "
         "young=\"abc\"/>\n</Material>\n",
         "young: invalid value", 1},
        {"<Material>\n<Gas name=\"N2\" color=\"ff808080\"/>\n</Material>\n", "color: invalid value",
         0},
        {"<Material>\n<IsoSolid name=\"A\"/>\n<IsoSolid name=\"A\"/>\n</Material>\n", "", 1},
        {"<Material>\n<IsoSolid name=\"A\"\n", "", 0},
    };
    for (const Case& c : cases) {
        // Without a new instance the solids kept from one case would add to the next count and
        // clash with its names.
        MaterialDatabase::destroyInstance();
        const QString file = path("bad.xml");
        writeFile(file, c.text);
        QString message;
        EXPECT_FALSE(MaterialDataReader::readFile(file, message)) << c.text;
        EXPECT_TRUE(message.startsWith(QStringLiteral("L."))) << message.toStdString();
        EXPECT_TRUE(message.endsWith(QString::fromLatin1(c.message))) << message.toStdString();
        EXPECT_EQ(db()->solidCount(), c.solidsRead) << c.text;
    }
    // Empty values are never an error; a gas colour of plain digits is a number and ignored.
    MaterialDatabase::destroyInstance();
    // A gas and a solid may both be called N2, since a name has to be unique only within its
    // family.
    writeFile(path("ok.xml"), "<Material><Gas name=\"N2\" density=\"\" color=\"12\"/>"
                              "<IsoSolid name=\"N2\" relPerm=\"\"/></Material>");
    QString message;
    EXPECT_TRUE(MaterialDataReader::readFile(path("ok.xml"), message)) << message.toStdString();
    EXPECT_EQ(db()->gasCount(), 1);
    EXPECT_EQ(db()->solidCount(), 1);
}

TEST_F(MaterialDatabaseTest, file_choice_falls_back_to_the_working_then_the_default_database) {
    MEnv* env = MEnv::instance();
    env->setString(MEnv::CUR_DIR, dir.path());
    env->setString(MEnv::MAT_DATA_FILE, path("gone.xml"));
    writeFile(path("material_db_def.xml"), "<Material><IsoSolid name=\"Def\"/></Material>");
    QString message;
    ASSERT_TRUE(MaterialDataReader::read(message)) << message.toStdString();
    EXPECT_NE(db()->solidByName(QStringLiteral("Def")), nullptr);
    // The data came from the default file, but the setting now names the working file. The save
    // below therefore creates that one and leaves the default file as it was.
    EXPECT_EQ(env->getString(MEnv::MAT_DATA_FILE),
              QDir::toNativeSeparators(path("material_db.xml")));
    // The working database, once written, wins over the default one.
    ASSERT_TRUE(db()->save(env->getString(MEnv::MAT_DATA_FILE)));
    EXPECT_EQ(readBack(path("material_db_def.xml")),
              QStringLiteral("<Material><IsoSolid name=\"Def\"/></Material>"));

    QFile::remove(path("material_db.xml"));
    QFile::remove(path("material_db_def.xml"));
    MaterialDatabase::destroyInstance();
    QStringList asked;
    // With both files removed the reader has to ask. The chooser records its arguments and returns
    // an empty string, which the reader takes as no choice and reports as a failure.
    MaterialDataReader::setFileChooser(
        [&asked](const QString& caption, const QString& folder, const QString& filter) {
            asked = {caption, folder, filter};
            return QString();
        });
    EXPECT_FALSE(MaterialDataReader::read(message));
    EXPECT_EQ(message, QStringLiteral("failed to open a material database file"));
    EXPECT_EQ(asked, (QStringList{QStringLiteral("Select material database file"), dir.path(),
                                  QStringLiteral("XML files (*.xml)")}));
}

TEST_F(MaterialDatabaseTest, element_classes_read_solids_and_gases_through_the_lookup) {
    // The lookup is installed for the whole process and reads the shared database, so it is taken
    // out again at the end of the test.
    installMaterialLookup();
    auto* si = static_cast<CubicSolid*>(
        db()->solidById(db()->addSolid(QStringLiteral("Si"), Solid::kCubic)));
    si->setPiezoCoefficient(0, 6.6e-11);
    si->setResistivity(0.078);
    Gas* air = db()->gasById(db()->addGas(QStringLiteral("Air")));
    air->setViscosity(1.76e-5);
    SolidValues values;
    ASSERT_TRUE(findSolid(si->id(), &values));
    EXPECT_EQ(values.kind, SolidValues::kCubic);
    EXPECT_DOUBLE_EQ(values.pi11, 6.6e-11);
    EXPECT_EQ(resistivityText(values), QStringLiteral(" RESISTIVITY=0.078"));
    // Starts at a value that no stored solid has, so the check below proves that the call filled
    // it in.
    int id = -1;
    EXPECT_TRUE(findSolidByName(QStringLiteral("Si"), &id, &values));
    EXPECT_EQ(id, si->id());
    GasValues gas;
    ASSERT_TRUE(findGas(air->id(), &gas));
    EXPECT_DOUBLE_EQ(gas.viscosity, 1.76e-5);
    // An id that is not in the database gives false, not a material with default values.
    EXPECT_FALSE(findSolid(99, &values));
    setMaterialLookup(nullptr);
}

TEST_F(MaterialDatabaseTest, empty_database_leaves_the_file_and_unwritable_path_fails) {
    writeFile(path("keep.xml"), "old");
    // Nothing is stored, so the save reports success but leaves the existing file alone; an empty
    // database cannot wipe a filled file.
    EXPECT_TRUE(db()->save(path("keep.xml")));
    EXPECT_EQ(readBack(path("keep.xml")), QStringLiteral("old"));
    // With one material there is something to write, so the missing folder now makes the save
    // fail.
    db()->addGas(QStringLiteral("Air"));
    EXPECT_FALSE(db()->save(path("no/such/folder/db.xml")));
}

} // namespace
