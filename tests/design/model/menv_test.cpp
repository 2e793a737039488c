/*
 * Exercises a settings store whose integers, reals and strings share one run of numeric keys and
 * persist as named entries in an INI file. Tests built on the fixture work in a temporary folder
 * of their own with a store already holding defaults. They call load with a path, which overlays
 * the entries found and also tells a later save where to write. The singleton tests at the end
 * follow the same cycle through the shared instance and destroy it when done, so that no changed
 * value reaches a later test.
 */
#include "design/model/menv.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>

#include <optional>

namespace {

// Sets or unsets an environment variable for one test and restores it afterwards.
class ScopedEnv {
public:
    // Keeps the old value only when the variable was set, so an empty m_old means "was unset" and
    // the destructor removes the variable instead of leaving it behind with an empty value.
    ScopedEnv(const char* name, std::optional<QByteArray> value) : m_name(name) {
        if (qEnvironmentVariableIsSet(name)) m_old = qgetenv(name);
        if (value)
            qputenv(name, *value);
        else
            qunsetenv(name);
    }
    ~ScopedEnv() {
        if (m_old)
            qputenv(m_name, *m_old);
        else
            qunsetenv(m_name);
    }

private:
    // The pointer is kept without copying the text, so the name must outlive the object; the tests
    // pass string literals.
    const char* m_name;
    std::optional<QByteArray> m_old;
};

class MEnvTest : public ::testing::Test {
protected:
    // A fatal failure here makes the framework skip the test body, so no test runs without a
    // usable folder.
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        env.setDefaults();
    }

    QString iniPath() const { return dir.filePath("KORVATH.INI"); }

    // Opening for writing alone truncates an earlier file, and the QFile destructor flushes and
    // closes on return, so a load that follows sees the whole text.
    void writeIni(const QByteArray& text) const {
        QFile file(iniPath());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
    }

    // Looks at the file through a separate QSettings object, so the result shows what was written
    // under the group and not what the store holds in memory.
    QStringList keysOf(const QString& group) const {
        QSettings settings(iniPath(), QSettings::IniFormat);
        settings.beginGroup(group);
        return settings.childKeys();
    }

    // Declared before env, so the store is destroyed first and the folder is removed after it.
    QTemporaryDir dir;
    MEnvW env;
};

TEST_F(MEnvTest, defaults_without_a_settings_file) {
    // Nothing has written the file yet. The load still records the path and leaves the defaults in
    // force.
    env.load(iniPath());
    EXPECT_EQ(env.settingsPath(), iniPath());
    // Raw numbers here pin the numbering itself: 38 has to stay the key of G_GRId_SIZE even if
    // entries are added to the enumeration.
    EXPECT_DOUBLE_EQ(env.getDouble(38), 10);
    EXPECT_EQ(env.getInt(29), 4);
    EXPECT_EQ(env.getString(406), "tarnsim.exe");
    // The default text and the current value are separate things: this key has a default file
    // name, yet its current value starts out empty.
    EXPECT_EQ(env.getDefaultString(MEnv::MAT_DATA_FILE), "material_db.xml");
    EXPECT_TRUE(env.getString(MEnv::MAT_DATA_FILE).isEmpty());
    EXPECT_EQ(env.getString(MEnv::TOOL_SOLVER_ARG), "-b %NETLIST% -r %RAW% -e %ERRORLOG%");
    EXPECT_EQ(env.getString(MEnv::FILE_DATA_DIR_L), "\\Pellmark");
    EXPECT_EQ(env.getString(MEnv::CUR_DIR), ".");

    EXPECT_EQ(env.getInt(MEnv::MAJOR_VER), 6);
    EXPECT_EQ(env.getInt(MEnv::MACROMODEL_ETERMSIdE), 3);
    EXPECT_EQ(env.getInt(4), 0);
    EXPECT_DOUBLE_EQ(env.getDouble(MEnv::G_SCALE), 1e-6);
    EXPECT_DOUBLE_EQ(env.getDouble(MEnv::G_SCROLL_INTERVAL), -50);
    EXPECT_DOUBLE_EQ(env.getDouble(MEnv::OPT_ITL4), 100);
    EXPECT_DOUBLE_EQ(env.getDouble(MEnv::PR_WDIREC_X), 135);

    // A colour takes four consecutive keys in the order red, green, blue, alpha, so only the red
    // key is listed. For 140 the loop reads 140, 141, 142 and 143 and expects 0, 0, 1 and 0.
    struct Colour {
        int redKey;
        double r, g, b, a;
    };
    const Colour colours[] = {
        {140, 0, 0, 1, 0},
        {MEnv::AXIS_UNIT_X_COLOR_R, 1, 0, 0, 1},
        {MEnv::GRId_LINE_COLOR_R, 0.7, 0.7, 0.7, 0.7},
        {MEnv::GAP_SELECT_COLOR_R, 1, 0.7, 0.7, 0.7},
        {MEnv::COLOR_PALLET_12_R, 0.5, 0.5, 0, 1},
    };
    for (const Colour& c : colours) {
        EXPECT_DOUBLE_EQ(env.getDouble(c.redKey), c.r) << c.redKey;
        EXPECT_DOUBLE_EQ(env.getDouble(c.redKey + 1), c.g) << c.redKey;
        EXPECT_DOUBLE_EQ(env.getDouble(c.redKey + 2), c.b) << c.redKey;
        EXPECT_DOUBLE_EQ(env.getDouble(c.redKey + 3), c.a) << c.redKey;
    }
}

// The names ending in INI and END mark the borders of the three value kinds: 0 to 34 for integers,
// 35 to 394 for reals, 395 to 411 for strings. A number inside a range may have no name, as 4
// shows, and numbers outside, such as -1 and 412, give an empty name instead of failing.
TEST(MEnvKeys, key_names_follow_the_key_numbers) {
    const struct {
        int key;
        const char* name;
    } cases[] = {
        {0, "IINI"},
        {4, ""},
        {6, "OUT_TITLEBAR"},
        {34, "IEND"},
        {35, "DINI"},
        {38, "G_GRId_SIZE"},
        {125, "ANCHOR_THICKNESS"},
        {138, "BEAM_WIDTH"},
        {140, "BEAM_COLOR_R"},
        {143, "BEAM_COLOR_A"},
        {156, "LBEAM_WIdTH"},
        {380, "COLOR_PALLET_12_R"},
        {383, "COLOR_PALLET_12_A"},
        {384, "OPT_VNTOL"},
        {393, "OPT_ITL4"},
        {394, "DEND"},
        {395, "SINI"},
        {404, "MAT_DATA_FILE"},
        {411, "SEND"},
        {412, ""},
        {-1, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MEnv::keyName(c.key), QString(c.name)) << c.key;
    // Ties the enumerators to the same numbers as the name table, since the two could otherwise
    // drift apart.
    EXPECT_EQ(MEnv::G_GRId_SIZE, 38);
    EXPECT_EQ(MEnv::BEAM_COLOR_R, 140);
    EXPECT_EQ(MEnv::SEND, 411);
}

TEST_F(MEnvTest, data_folder_follows_the_home_variable) {
    {
        // The variable is read when setDefaults runs, so the defaults must be set again after each
        // change. The inner block restores the variable before the next case begins.
        ScopedEnv unset("Orlanthe_HOME", std::nullopt);
        env.setDefaults();
        EXPECT_EQ(env.getString(MEnv::FILE_DATA_DIR),
                  QDir::toNativeSeparators("./Pellmark/CIRCUIT"));
    }
    {
        // A variable that is set but empty counts as unset; otherwise the folder would start at
        // the file system root.
        ScopedEnv empty("Orlanthe_HOME", QByteArray());
        EXPECT_EQ(MEnv::dataFolder(), QDir::toNativeSeparators("./Pellmark/CIRCUIT"));
    }
    ScopedEnv set("Orlanthe_HOME", QByteArray("/opt/velmora"));
    env.setDefaults();
    const QString expected = QDir::toNativeSeparators("/opt/velmora/Pellmark/CIRCUIT");
    // These four folders share one default, and both the current and the default text must follow
    // the variable.
    for (int key : {MEnv::FILE_DATA_DIR, MEnv::SSL_DIR, MEnv::LAYOUT_DATA_DIR, MEnv::EXPORT_DIR}) {
        EXPECT_EQ(env.getString(key), expected) << key;
        EXPECT_EQ(env.getDefaultString(key), expected) << key;
    }
}

TEST_F(MEnvTest, load_overlays_listed_entries_only) {
    // The entries that must be ignored carry values other than their defaults, so a wrongly
    // accepted one would show: G_ZOOM=3 against 1, or G_SCALE=1 under MODEL against 1e-6.
    writeIni("[MAIN]\n"
             "G_GRId_SIZE=5\n"
             "G_ZOOM=3\n"
             "OUT_TITLEBAR=0\n"
             "TOOL_EDITOR=vi\n"
             "TOOL_OPT=other.bat\n"
             "CUR_DIR=/elsewhere\n"
             "[MODEL]\n"
             "BEAM_WIDTH=2.5\n"
             "G_SCALE=1\n"
             "BLOCK_SELECT=1\n"
             "[OPTIONS]\n"
             "OPT_RELTOL=0.01\n"
             "OPT_INTEG_METHOD=1\n");
    env.load(iniPath());
    EXPECT_DOUBLE_EQ(env.getDouble(MEnv::G_GRId_SIZE), 5);
    EXPECT_EQ(env.getInt(MEnv::OUT_TITLEBAR), 0);
    EXPECT_EQ(env.getString(MEnv::TOOL_EDITOR), "vi");
    // Loading changes the current value only; the default text stays available beside it.
    EXPECT_EQ(env.getDefaultString(MEnv::TOOL_EDITOR), "notepad.exe");
    EXPECT_DOUBLE_EQ(env.getDouble(MEnv::BEAM_WIDTH), 2.5);
    EXPECT_DOUBLE_EQ(env.getDouble(MEnv::OPT_RELTOL), 0.01);
    EXPECT_EQ(env.getInt(MEnv::OPT_INTEG_METHOD), 1);
    // Not stored in the file, or stored under a group that does not hold them.
    EXPECT_DOUBLE_EQ(env.getDouble(MEnv::G_ZOOM), 1);
    EXPECT_EQ(env.getString(MEnv::TOOL_OPT), "opt.bat");
    EXPECT_EQ(env.getString(MEnv::CUR_DIR), ".");
    EXPECT_DOUBLE_EQ(env.getDouble(MEnv::G_SCALE), 1e-6);
    EXPECT_EQ(env.getInt(MEnv::BLOCK_SELECT), 0);
    // Entries the file lacks keep their defaults.
    EXPECT_DOUBLE_EQ(env.getDouble(MEnv::G_MIN_GRId_SIZE), 4);
    EXPECT_EQ(env.getInt(MEnv::PLATE_NNODEId), 4);
}

TEST_F(MEnvTest, unreadable_entries_keep_their_current_values) {
    // The default is 2, so finding 3 after the load proves that a bad entry falls back to the
    // value held at that moment and not to the default.
    env.setInt(MEnv::GAP_LEVEL, 3);
    // The bad entries fail in different ways: text for a number, a fraction for an integer key
    // (12.5 is refused, not cut to 12), an empty value, and an unquoted comma, which QSettings
    // reads as a list instead of a single value.
    writeIni("[MAIN]\n"
             "G_GRId_SIZE=abc\n"
             "G_DOT_GRId_SIZE=12.5\n"
             "LAYER_DMAX=\n"
             "G_SCROLL_DIV_MOUSE=1, 2\n"
             "TOOL_EDITOR=a, b\n"
             "[MODEL]\n"
             "PLATE_NNODEId=four\n"
             "GAP_LEVEL=x\n"
             "BEAM_THICKNESS=7\n");
    env.load(iniPath());
    EXPECT_DOUBLE_EQ(env.getDouble(MEnv::G_GRId_SIZE), 10);
    EXPECT_EQ(env.getInt(MEnv::G_DOT_GRId_SIZE), 10);
    EXPECT_DOUBLE_EQ(env.getDouble(MEnv::LAYER_DMAX), 5);
    EXPECT_DOUBLE_EQ(env.getDouble(MEnv::G_SCROLL_DIV_MOUSE), 20);
    EXPECT_EQ(env.getString(MEnv::TOOL_EDITOR), "notepad.exe");
    EXPECT_EQ(env.getInt(MEnv::PLATE_NNODEId), 4);
    EXPECT_EQ(env.getInt(MEnv::GAP_LEVEL), 3);
    // A good entry beside the bad ones still reads.
    EXPECT_DOUBLE_EQ(env.getDouble(MEnv::BEAM_THICKNESS), 7);
}

TEST_F(MEnvTest, save_writes_exactly_the_listed_keys) {
    env.load(iniPath());
    ASSERT_TRUE(env.save());
    // Exact counts catch a surplus key as well as a lost one. The groups hold 47 + 333 + 12 = 392
    // keys. Keys 6 to 33 and 36 to 393 are 386 numbers, less the four that stay in memory gives
    // 382, which leaves ten others.
    EXPECT_EQ(keysOf("MAIN").size(), 13 + 24 + 10);
    EXPECT_EQ(keysOf("MODEL").size(), 333);
    EXPECT_EQ(keysOf("OPTIONS").size(), 12);
    const QStringList main = keysOf("MAIN");
    EXPECT_TRUE(main.contains("G_GRId_SIZE"));
    EXPECT_TRUE(main.contains("AXIS_UNIT_Z_COLOR_A"));
    EXPECT_TRUE(main.contains("MAT_DATA_FILE"));
    for (const char* absent : {"G_ZOOM", "BLOCK_SELECT", "CUR_DIR", "TOOL_OPT", "MAJOR_VER",
                               "MACROMODEL_MTERMSIdE", "INI_MAT_DATA_FILE", "SSL_DIR_L"}) {
        EXPECT_FALSE(main.contains(absent)) << absent;
        EXPECT_FALSE(keysOf("MODEL").contains(absent)) << absent;
    }
    EXPECT_TRUE(keysOf("MODEL").contains("BG_COLOR_R"));
    EXPECT_TRUE(keysOf("MODEL").contains("COLOR_PALLET_12_A"));
}

// Every written key gets a distinct value; a fresh store reads all of them back, and the keys
// that live only in memory start from their defaults again.
TEST_F(MEnvTest, settings_round_trip_through_the_file) {
    env.load(iniPath());
    // The loops stop short of the border markers 34, 35 and 394. Adding 1000 gives each key its
    // own value, 1006 for key 6, so two swapped entries cannot go unnoticed.
    for (int key = 6; key <= 33; ++key)
        env.setInt(key, 1000 + key);
    // The small addend forces many digits: key 38 holds about 3.800000001. The comparison below is
    // exact, so numbers must be written with enough digits to restore the same double.
    for (int key = 36; key <= 393; ++key)
        env.setDouble(key, key * 0.1 + 1e-9);
    env.setDouble(MEnv::OPT_ABSTOL, 0.1 + 0.2);
    // These texts contain characters with a meaning of their own in an INI file, or outside ASCII.
    // Without proper quoting, the comma would come back as a list and the semicolon could start a
    // comment.
    env.setString(MEnv::FILE_DATA_DIR, "C:\\Users\\me, myself\\Pellmark\\CIRCUIT");
    env.setString(MEnv::FILE_TEMP_DIR, QString::fromUtf8("temp \xc3\xa9t\xc3\xa9 \xe6\xb8\xa9"));
    env.setString(MEnv::SSL_DIR, "\"quoted\" = ; #");
    env.setString(MEnv::TOOL_SOLVER_ARG, "-b %NETLIST%");
    env.setString(MEnv::MAT_DATA_FILE, "");
    env.setString(MEnv::TOOL_OPT, "changed.bat");
    ASSERT_TRUE(env.save());

    // Supplies the expected values for the keys that are not written; env cannot, because the
    // loops above changed those too.
    MEnvW defaults;
    defaults.setDefaults();
    MEnvW fresh;
    fresh.setDefaults();
    fresh.load(iniPath());
    const QList<int> memoryOnly = {MEnv::BLOCK_SELECT, MEnv::MACROMODEL_MTERMSIdE,
                                   MEnv::MACROMODEL_ETERMSIdE, MEnv::G_ZOOM};
    for (int key = 6; key <= 33; ++key)
        EXPECT_EQ(fresh.getInt(key), (memoryOnly.contains(key) ? defaults : env).getInt(key))
            << key;
    for (int key = 36; key <= 393; ++key)
        EXPECT_EQ(fresh.getDouble(key), (memoryOnly.contains(key) ? defaults : env).getDouble(key))
            << key;
    for (int key : {MEnv::FILE_DATA_DIR, MEnv::FILE_TEMP_DIR, MEnv::SSL_DIR, MEnv::TOOL_SOLVER_ARG,
                    MEnv::MAT_DATA_FILE})
        EXPECT_EQ(fresh.getString(key), env.getString(key)) << key;
    EXPECT_EQ(fresh.getString(MEnv::TOOL_OPT), "opt.bat");
}

TEST_F(MEnvTest, a_missing_file_is_created_at_save) {
    env.load(iniPath());
    // Loading a missing file must not create it; only the save does.
    EXPECT_FALSE(QFile::exists(iniPath()));
    env.setDouble(MEnv::G_GRId_SIZE, 2);
    ASSERT_TRUE(env.save());
    EXPECT_TRUE(QFile::exists(iniPath()));
    QSettings settings(iniPath(), QSettings::IniFormat);
    EXPECT_DOUBLE_EQ(settings.value("MAIN/G_GRId_SIZE").toDouble(), 2);
}

TEST_F(MEnvTest, save_reports_a_refused_write) {
    // No load has run yet, so the store has no path to write to.
    EXPECT_FALSE(env.save());
    // A plain file stands where the path needs a folder, so the write fails whatever rights the
    // user running the test has.
    QFile blocker(dir.filePath("not_a_folder"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    env.load(dir.filePath("not_a_folder/KORVATH.INI"));
    EXPECT_FALSE(env.save());
}

TEST_F(MEnvTest, start_up_reads_the_program_folder) {
    writeIni("[MAIN]\nG_GRId_SIZE=6\n");
    // Unlike load, which keeps values already held, loadFromProgramFolder starts from the
    // defaults: the 99 is gone afterwards and 5 is back, while the file's own entry still applies.
    env.setDouble(MEnv::LAYER_DMAX, 99);
    env.loadFromProgramFolder(dir.path());
    EXPECT_EQ(env.settingsPath(), QDir::toNativeSeparators(iniPath()));
    EXPECT_EQ(MEnv::settingsFilePath(dir.path()), QDir::toNativeSeparators(iniPath()));
    EXPECT_DOUBLE_EQ(env.getDouble(MEnv::G_GRId_SIZE), 6);
    EXPECT_DOUBLE_EQ(env.getDouble(MEnv::LAYER_DMAX), 5);
    EXPECT_EQ(env.getString(MEnv::CUR_DIR), QDir::toNativeSeparators(dir.path()));
}

TEST(MEnvSingleton, is_created_with_defaults_and_destroyed) {
    MEnv* store = MEnv::instance();
    EXPECT_EQ(MEnv::instance(), store);
    EXPECT_NE(dynamic_cast<MEnvW*>(store), nullptr);
    EXPECT_EQ(store->getString(MEnv::TOOL_SOLVER), "tarnsim.exe");
    store->setInt(MEnv::GAP_LEVEL, 9);
    // The next call to instance() builds a new store, so the 9 set above is lost and the default 2
    // returns. The old pointer must not be used from here on.
    MEnv::destroyInstance();
    EXPECT_EQ(MEnv::instance()->getInt(MEnv::GAP_LEVEL), 2);
    MEnv::destroyInstance();
}

// The application's start and exit: load from the program folder, change values while running,
// save and destroy at exit; the next start reads the listed keys back.
TEST(MEnvSingleton, listed_keys_are_written_back_at_exit) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    MEnv* running = MEnv::instance();
    running->loadFromProgramFolder(folder.path());
    running->setDouble(MEnv::G_GRId_SIZE, 3);
    running->setDouble(MEnv::G_ZOOM, 4);
    running->setInt(MEnv::BEAM_TYPE, 2);
    running->setString(MEnv::TOOL_EDITOR, "vi");
    // Saving is an explicit step that has to come before the store is destroyed.
    ASSERT_TRUE(running->save());
    MEnv::destroyInstance();

    MEnv* next = MEnv::instance();
    next->loadFromProgramFolder(folder.path());
    EXPECT_DOUBLE_EQ(next->getDouble(MEnv::G_GRId_SIZE), 3);
    EXPECT_EQ(next->getInt(MEnv::BEAM_TYPE), 2);
    EXPECT_EQ(next->getString(MEnv::TOOL_EDITOR), "vi");
    EXPECT_DOUBLE_EQ(next->getDouble(MEnv::G_ZOOM), 1) << "memory-only keys start from defaults";
    MEnv::destroyInstance();
}

} // namespace
