/*
 * Keeps the program's settings in three arrays, for ints, reals and strings, addressed by one
 * shared numbering of keys, and moves them to and from an INI file. setDefaults() sizes and fills
 * the arrays, so it must run before a value is read or set; instance() sees to that when it
 * creates the single object. load() then lays the entries found in the file over the defaults, and
 * save() writes the same set of keys back to the path load() recorded. loadFromProgramFolder()
 * runs the whole start sequence: defaults, file, then the current folder.
 */
#include "design/model/menv.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSettings>

#include <vector>

namespace {

// The numbering has three blocks: ints 1 to 33, reals 36 to 393 and strings 396 to 410. The
// numbers around them (0, 34, 35, 394, 395 and 411) are markers with a name but no storage, and
// the accessors assert against them. A key minus the first of its block is its array index, so key
// 36 is element 0 of m_reals.
constexpr int kIntFirst = 1;
constexpr int kIntCount = 33;
constexpr int kRealFirst = 36;
constexpr int kRealCount = 358;
constexpr int kStringFirst = 396;
constexpr int kStringCount = 15;
// One more than the last marker, SEND at 411. A name inserted in the table moves every later name,
// so the block limits above, the ranges in settingsGroups() and the key values of MEnv have to
// move with it.
constexpr int kKeyCount = 412;

// Settings-file name of every key, indexed by key; each comment gives the key of the first name
// on its line.
// clang-format off
const char* const kKeyNames[kKeyCount] = {
    /*   0 */ "IINI", "MAJOR_VER", "MINOR_VER", "PATCH_VER", "", "", "OUT_TITLEBAR", "MAIN_POSI_X",
    /*   8 */ "MAIN_POSI_Y", "MAIN_SIZE_X", "MAIN_SIZE_Y", "DLGPRO_MODE", "G_GRId_DRAW",
    /*  13 */ "G_GRId_TYPE", "G_DOT_GRId_SIZE", "PLATE_AUTO_MAKE_NODE", "CHECK_MECH_NETWORK",
    /*  17 */ "CHECK_ELE_NETWORK", "AUTO_WIRE_VALId", "FRINGE_VALId", "M_NODE_DRAW", "NODEId_DRAW",
    /*  22 */ "WIRE_DRAW", "CHECK_CONNECT", "BLOCK_SELECT", "GAP_LEVEL", "SUBCIRCUIT_TERMSIdE",
    /*  27 */ "ANCHOR_AUTODIV_VALId", "BEAM_TYPE", "PLATE_NNODEId", "MACROMODEL_MTERMSIdE",
    /*  31 */ "MACROMODEL_ETERMSIdE", "OPT_DEFAULT_USED", "OPT_INTEG_METHOD", "IEND", "DINI",
    /*  36 */ "MAIN_RELPERM", "G_SCALE", "G_GRId_SIZE", "G_MIN_GRId_SIZE", "G_ZOOM",
    /*  41 */ "G_SCROLL_DIV_MOUSE", "G_SCROLL_DIV_TIMER", "G_SCROLL_INTERVAL", "LAYER_DMIN",
    /*  45 */ "LAYER_DMAX", "AXIS_UNIT_LEN", "AXIS_UNIT_ARROWHEAD_SIZE", "AXIS_UNIT_PAD",
    /*  49 */ "AXIS_UNIT_X_COLOR_R", "AXIS_UNIT_X_COLOR_G", "AXIS_UNIT_X_COLOR_B",
    /*  52 */ "AXIS_UNIT_X_COLOR_A", "AXIS_UNIT_Y_COLOR_R", "AXIS_UNIT_Y_COLOR_G",
    /*  55 */ "AXIS_UNIT_Y_COLOR_B", "AXIS_UNIT_Y_COLOR_A", "AXIS_UNIT_Z_COLOR_R",
    /*  58 */ "AXIS_UNIT_Z_COLOR_G", "AXIS_UNIT_Z_COLOR_B", "AXIS_UNIT_Z_COLOR_A", "BG_COLOR_R",
    /*  62 */ "BG_COLOR_G", "BG_COLOR_B", "BG_COLOR_A", "WHITE_SCREEN_COLOR_R",
    /*  66 */ "WHITE_SCREEN_COLOR_G", "WHITE_SCREEN_COLOR_B", "WHITE_SCREEN_COLOR_A",
    /*  69 */ "GRId_POINT_COLOR_R", "GRId_POINT_COLOR_G", "GRId_POINT_COLOR_B",
    /*  72 */ "GRId_POINT_COLOR_A", "GRId_LINE_COLOR_R", "GRId_LINE_COLOR_G", "GRId_LINE_COLOR_B",
    /*  76 */ "GRId_LINE_COLOR_A", "NODE_FG_COLOR_R", "NODE_FG_COLOR_G", "NODE_FG_COLOR_B",
    /*  80 */ "NODE_FG_COLOR_A", "NODE_BG_COLOR_R", "NODE_BG_COLOR_G", "NODE_BG_COLOR_B",
    /*  84 */ "NODE_BG_COLOR_A", "NODE_UNLINK_FG_COLOR_R", "NODE_UNLINK_FG_COLOR_G",
    /*  87 */ "NODE_UNLINK_FG_COLOR_B", "NODE_UNLINK_FG_COLOR_A", "NODE_UNLINK_BG_COLOR_R",
    /*  90 */ "NODE_UNLINK_BG_COLOR_G", "NODE_UNLINK_BG_COLOR_B", "NODE_UNLINK_BG_COLOR_A",
    /*  93 */ "NODE_SELECT_FG_COLOR_R", "NODE_SELECT_FG_COLOR_G", "NODE_SELECT_FG_COLOR_B",
    /*  96 */ "NODE_SELECT_FG_COLOR_A", "NODE_SELECT_BG_COLOR_R", "NODE_SELECT_BG_COLOR_G",
    /*  99 */ "NODE_SELECT_BG_COLOR_B", "NODE_SELECT_BG_COLOR_A", "NODE_DE_PROBE_FG_COLOR_R",
    /* 102 */ "NODE_DE_PROBE_FG_COLOR_G", "NODE_DE_PROBE_FG_COLOR_B", "NODE_DE_PROBE_FG_COLOR_A",
    /* 105 */ "NODE_DE_PROBE_BG_COLOR_R", "NODE_DE_PROBE_BG_COLOR_G", "NODE_DE_PROBE_BG_COLOR_B",
    /* 108 */ "NODE_DE_PROBE_BG_COLOR_A", "NODE_PROBE_FG_COLOR_R", "NODE_PROBE_FG_COLOR_G",
    /* 111 */ "NODE_PROBE_FG_COLOR_B", "NODE_PROBE_FG_COLOR_A", "NODE_PROBE_BG_COLOR_R",
    /* 114 */ "NODE_PROBE_BG_COLOR_G", "NODE_PROBE_BG_COLOR_B", "NODE_PROBE_BG_COLOR_A",
    /* 117 */ "NODE_ERR_FG_COLOR_R", "NODE_ERR_FG_COLOR_G", "NODE_ERR_FG_COLOR_B",
    /* 120 */ "NODE_ERR_FG_COLOR_A", "NODE_FONT_COLOR_R", "NODE_FONT_COLOR_G", "NODE_FONT_COLOR_B",
    /* 124 */ "NODE_FONT_COLOR_A", "ANCHOR_THICKNESS", "ANCHOR_COLOR_R", "ANCHOR_COLOR_G",
    /* 128 */ "ANCHOR_COLOR_B", "ANCHOR_COLOR_A", "ANCHOR_SELECT_COLOR_R", "ANCHOR_SELECT_COLOR_G",
    /* 132 */ "ANCHOR_SELECT_COLOR_B", "ANCHOR_SELECT_COLOR_A", "ANCHOR_DISABLE_COLOR_R",
    /* 135 */ "ANCHOR_DISABLE_COLOR_G", "ANCHOR_DISABLE_COLOR_B", "ANCHOR_DISABLE_COLOR_A",
    /* 138 */ "BEAM_WIDTH", "BEAM_THICKNESS", "BEAM_COLOR_R", "BEAM_COLOR_G", "BEAM_COLOR_B",
    /* 143 */ "BEAM_COLOR_A", "BEAM_BODY_COLOR_R", "BEAM_BODY_COLOR_G", "BEAM_BODY_COLOR_B",
    /* 147 */ "BEAM_BODY_COLOR_A", "BEAM_SELECT_COLOR_R", "BEAM_SELECT_COLOR_G",
    /* 150 */ "BEAM_SELECT_COLOR_B", "BEAM_SELECT_COLOR_A", "BEAM_DISABLE_COLOR_R",
    /* 153 */ "BEAM_DISABLE_COLOR_G", "BEAM_DISABLE_COLOR_B", "BEAM_DISABLE_COLOR_A", "LBEAM_WIdTH",
    /* 157 */ "LBEAM_THICKNESS", "LBEAM_COLOR_R", "LBEAM_COLOR_G", "LBEAM_COLOR_B", "LBEAM_COLOR_A",
    /* 162 */ "LBEAM_BODY_COLOR_R", "LBEAM_BODY_COLOR_G", "LBEAM_BODY_COLOR_B",
    /* 165 */ "LBEAM_BODY_COLOR_A", "LBEAM_SELECT_COLOR_R", "LBEAM_SELECT_COLOR_G",
    /* 168 */ "LBEAM_SELECT_COLOR_B", "LBEAM_SELECT_COLOR_A", "LBEAM_DISABLE_COLOR_R",
    /* 171 */ "LBEAM_DISABLE_COLOR_G", "LBEAM_DISABLE_COLOR_B", "LBEAM_DISABLE_COLOR_A",
    /* 174 */ "PR_COLOR_R", "PR_COLOR_G", "PR_COLOR_B", "PR_COLOR_A", "PR_LDIREC_X", "PR_LDIREC_Y",
    /* 180 */ "PR_LDIREC_Z", "PR_WDIREC_X", "PR_WDIREC_Y", "PR_WDIREC_Z", "COMB_WIdTH",
    /* 185 */ "COMB_THICKNESS", "COMB_COLOR_R", "COMB_COLOR_G", "COMB_COLOR_B", "COMB_COLOR_A",
    /* 190 */ "COMB_SELECT_COLOR_R", "COMB_SELECT_COLOR_G", "COMB_SELECT_COLOR_B",
    /* 193 */ "COMB_SELECT_COLOR_A", "COMB_DISABLE_COLOR_R", "COMB_DISABLE_COLOR_G",
    /* 196 */ "COMB_DISABLE_COLOR_B", "COMB_DISABLE_COLOR_A", "PLATE_THICKNESS", "PLATE_COLOR_R",
    /* 200 */ "PLATE_COLOR_G", "PLATE_COLOR_B", "PLATE_COLOR_A", "PLATE_SELECT_COLOR_R",
    /* 204 */ "PLATE_SELECT_COLOR_G", "PLATE_SELECT_COLOR_B", "PLATE_SELECT_COLOR_A",
    /* 207 */ "PLATE_DISABLE_COLOR_R", "PLATE_DISABLE_COLOR_G", "PLATE_DISABLE_COLOR_B",
    /* 210 */ "PLATE_DISABLE_COLOR_A", "EPLATE_THICKNESS", "EPLATE_COLOR_R", "EPLATE_COLOR_G",
    /* 214 */ "EPLATE_COLOR_B", "EPLATE_COLOR_A", "EPLATE_SELECT_COLOR_R", "EPLATE_SELECT_COLOR_G",
    /* 218 */ "EPLATE_SELECT_COLOR_B", "EPLATE_SELECT_COLOR_A", "EPLATE_DISABLE_COLOR_R",
    /* 221 */ "EPLATE_DISABLE_COLOR_G", "EPLATE_DISABLE_COLOR_B", "EPLATE_DISABLE_COLOR_A",
    /* 224 */ "GAP_ADHESION", "GAP_COLOR_R", "GAP_COLOR_G", "GAP_COLOR_B", "GAP_COLOR_A",
    /* 229 */ "GAP_SELECT_COLOR_R", "GAP_SELECT_COLOR_G", "GAP_SELECT_COLOR_B",
    /* 232 */ "GAP_SELECT_COLOR_A", "GAP_DISABLE_COLOR_R", "GAP_DISABLE_COLOR_G",
    /* 235 */ "GAP_DISABLE_COLOR_B", "GAP_DISABLE_COLOR_A", "FORCE_COLOR_R", "FORCE_COLOR_G",
    /* 239 */ "FORCE_COLOR_B", "FORCE_COLOR_A", "FORCE_SELECT_COLOR_R", "FORCE_SELECT_COLOR_G",
    /* 243 */ "FORCE_SELECT_COLOR_B", "FORCE_SELECT_COLOR_A", "FORCE_DISABLE_COLOR_R",
    /* 246 */ "FORCE_DISABLE_COLOR_G", "FORCE_DISABLE_COLOR_B", "FORCE_DISABLE_COLOR_A",
    /* 249 */ "FORCE_DNLEN", "FORCE_HEAD_LEN", "FORCE_HEAD_WIdTH", "PRESSURE_COLOR_R",
    /* 253 */ "PRESSURE_COLOR_G", "PRESSURE_COLOR_B", "PRESSURE_COLOR_A", "PRESSURE_SELECT_COLOR_R",
    /* 257 */ "PRESSURE_SELECT_COLOR_G", "PRESSURE_SELECT_COLOR_B", "PRESSURE_SELECT_COLOR_A",
    /* 260 */ "PRESSURE_DISABLE_COLOR_R", "PRESSURE_DISABLE_COLOR_G", "PRESSURE_DISABLE_COLOR_B",
    /* 263 */ "PRESSURE_DISABLE_COLOR_A", "PRESSURE_VEC_LEN_RATIO", "PRESSURE_VEC_HEAD_LEN_RATIO",
    /* 266 */ "MACROMODEL_THICKNESS", "MACROMODEL_COLOR_R", "MACROMODEL_COLOR_G",
    /* 269 */ "MACROMODEL_COLOR_B", "MACROMODEL_COLOR_A", "MACROMODEL_SELECT_COLOR_R",
    /* 272 */ "MACROMODEL_SELECT_COLOR_G", "MACROMODEL_SELECT_COLOR_B", "MACROMODEL_SELECT_COLOR_A",
    /* 275 */ "MACROMODEL_DISABLE_COLOR_R", "MACROMODEL_DISABLE_COLOR_G",
    /* 277 */ "MACROMODEL_DISABLE_COLOR_B", "MACROMODEL_DISABLE_COLOR_A", "CAP_COLOR_R",
    /* 280 */ "CAP_COLOR_G", "CAP_COLOR_B", "CAP_COLOR_A", "CAP_SELECT_COLOR_R",
    /* 284 */ "CAP_SELECT_COLOR_G", "CAP_SELECT_COLOR_B", "CAP_SELECT_COLOR_A",
    /* 287 */ "CAP_DISABLE_COLOR_R", "CAP_DISABLE_COLOR_G", "CAP_DISABLE_COLOR_B",
    /* 290 */ "CAP_DISABLE_COLOR_A", "SUBCIRCUIT_THICKNESS", "SUBCIRCUIT_COLOR_R",
    /* 293 */ "SUBCIRCUIT_COLOR_G", "SUBCIRCUIT_COLOR_B", "SUBCIRCUIT_COLOR_A",
    /* 296 */ "SUBCIRCUIT_SELECT_COLOR_R", "SUBCIRCUIT_SELECT_COLOR_G", "SUBCIRCUIT_SELECT_COLOR_B",
    /* 299 */ "SUBCIRCUIT_SELECT_COLOR_A", "SUBCIRCUIT_DISABLE_COLOR_R",
    /* 301 */ "SUBCIRCUIT_DISABLE_COLOR_G", "SUBCIRCUIT_DISABLE_COLOR_B",
    /* 303 */ "SUBCIRCUIT_DISABLE_COLOR_A", "GND_THICKNESS", "GND_COLOR_R", "GND_COLOR_G",
    /* 307 */ "GND_COLOR_B", "GND_COLOR_A", "GND_SELECT_COLOR_R", "GND_SELECT_COLOR_G",
    /* 311 */ "GND_SELECT_COLOR_B", "GND_SELECT_COLOR_A", "GND_DISABLE_COLOR_R",
    /* 314 */ "GND_DISABLE_COLOR_G", "GND_DISABLE_COLOR_B", "GND_DISABLE_COLOR_A", "WIRE_WIdTH",
    /* 318 */ "WIRE_COLOR_R", "WIRE_COLOR_G", "WIRE_COLOR_B", "WIRE_COLOR_A", "WIRE_SELECT_WIdTH",
    /* 323 */ "WIRE_SELECT_COLOR_R", "WIRE_SELECT_COLOR_G", "WIRE_SELECT_COLOR_B",
    /* 326 */ "WIRE_SELECT_COLOR_A", "PROJECTION_WIdTH", "PROJECTION_COLOR_R", "PROJECTION_COLOR_G",
    /* 330 */ "PROJECTION_COLOR_B", "PROJECTION_COLOR_A", "COLOR_PALLET_0_R", "COLOR_PALLET_0_G",
    /* 334 */ "COLOR_PALLET_0_B", "COLOR_PALLET_0_A", "COLOR_PALLET_1_R", "COLOR_PALLET_1_G",
    /* 338 */ "COLOR_PALLET_1_B", "COLOR_PALLET_1_A", "COLOR_PALLET_2_R", "COLOR_PALLET_2_G",
    /* 342 */ "COLOR_PALLET_2_B", "COLOR_PALLET_2_A", "COLOR_PALLET_3_R", "COLOR_PALLET_3_G",
    /* 346 */ "COLOR_PALLET_3_B", "COLOR_PALLET_3_A", "COLOR_PALLET_4_R", "COLOR_PALLET_4_G",
    /* 350 */ "COLOR_PALLET_4_B", "COLOR_PALLET_4_A", "COLOR_PALLET_5_R", "COLOR_PALLET_5_G",
    /* 354 */ "COLOR_PALLET_5_B", "COLOR_PALLET_5_A", "COLOR_PALLET_6_R", "COLOR_PALLET_6_G",
    /* 358 */ "COLOR_PALLET_6_B", "COLOR_PALLET_6_A", "COLOR_PALLET_7_R", "COLOR_PALLET_7_G",
    /* 362 */ "COLOR_PALLET_7_B", "COLOR_PALLET_7_A", "COLOR_PALLET_8_R", "COLOR_PALLET_8_G",
    /* 366 */ "COLOR_PALLET_8_B", "COLOR_PALLET_8_A", "COLOR_PALLET_9_R", "COLOR_PALLET_9_G",
    /* 370 */ "COLOR_PALLET_9_B", "COLOR_PALLET_9_A", "COLOR_PALLET_10_R", "COLOR_PALLET_10_G",
    /* 374 */ "COLOR_PALLET_10_B", "COLOR_PALLET_10_A", "COLOR_PALLET_11_R", "COLOR_PALLET_11_G",
    /* 378 */ "COLOR_PALLET_11_B", "COLOR_PALLET_11_A", "COLOR_PALLET_12_R", "COLOR_PALLET_12_G",
    /* 382 */ "COLOR_PALLET_12_B", "COLOR_PALLET_12_A", "OPT_VNTOL", "OPT_ABSTOL", "OPT_TDTOL",
    /* 387 */ "OPT_ADTOL", "OPT_TVTOL", "OPT_AVTOL", "OPT_RELTOL", "OPT_ITL1", "OPT_ITL2",
    /* 393 */ "OPT_ITL4", "DEND", "SINI", "CUR_DIR", "FILE_DATA_DIR", "FILE_TEMP_DIR", "SSL_DIR",
    /* 400 */ "FILE_DATA_DIR_L", "SSL_DIR_L", "LAYOUT_DATA_DIR", "EXPORT_DIR", "MAT_DATA_FILE",
    /* 405 */ "INI_MAT_DATA_FILE", "TOOL_SOLVER", "TOOL_SOLVER_ARG", "TOOL_MAKEGRAPH",
    /* 409 */ "TOOL_EDITOR", "TOOL_OPT", "SEND",
};
// clang-format on

struct KeyRange {
    // Both ends belong to the range: {6, 18} covers 13 keys, and the loops in load() and save()
    // run with <=.
    int first;
    int last;
};

// One group of the settings file and its keys, in the order they are read and written.
struct SettingsGroup {
    // Becomes the section of the INI file through beginGroup().
    const char* name;
    // These keys go through getInt() and setInt(), so each range must stay within 1 to 33.
    std::vector<KeyRange> ints;
    // These keys go through getDouble() and setDouble(), so each range must stay within 36 to 393.
    // Two ranges in one group leave out the keys between them.
    std::vector<KeyRange> reals;
    // Single keys rather than ranges, because the stored strings have gaps: 400 and 401 are
    // missing between 399 and 402.
    std::vector<int> strings;
};

// The one list that load() and save() both walk, so whatever is written is also read back. A key
// left out here lives only in memory and starts from its default on each run: the version (1 to
// 3), BLOCK_SELECT (24), the two MACROMODEL terminal keys (30 and 31), G_ZOOM (40) and the strings
// 396, 400, 401, 405 and 410. To make a setting persistent, add its key to a group.
const std::vector<SettingsGroup>& settingsGroups() {
    // Built on the first call and shared by later ones, so the returned reference stays valid
    // while the program runs.
    static const std::vector<SettingsGroup> groups = {
        {"MAIN",
         {{6, 18}},
         {{36, 39}, {41, 60}},
         {397, 398, 399, 402, 403, 404, 406, 407, 408, 409}},
        {"MODEL", {{19, 23}, {25, 29}}, {{61, 383}}, {}},
        {"OPTIONS", {{32, 33}}, {{384, 393}}, {}},
    };
    return groups;
}

// Owned here; null before the first instance() and again after destroyInstance().
MEnv* g_instance = nullptr;

} // namespace

// Creates the object on first use with the built-in defaults only. No file is read here: until
// load() or loadFromProgramFolder() is called, callers see the defaults, and save() has no path to
// write to.
MEnv* MEnv::instance() {
    if (!g_instance) {
        // The pointer is set before the defaults are filled in, so a call of instance() made
        // during setDefaults() would get this same object instead of creating another.
        g_instance = new MEnvW;
        g_instance->setDefaults();
    }
    return g_instance;
}

// Pointers obtained from instance() are invalid afterwards. Unsaved settings are lost, as nothing
// is written here, and the next instance() starts again from the defaults. Calling it without an
// object does no harm, since deleting null has no effect.
void MEnv::destroyInstance() {
    delete g_instance;
    g_instance = nullptr;
}

// Puts the settings back to their built-in values, whatever was loaded or set before. m_path is
// left alone, so a later save() still writes to the file last named to load().
void MEnv::setDefaults() {
    m_ints.resize(kIntCount);
    // Clears what an earlier load or setter left behind, so that a key without a line of its own
    // below, such as 4 or 5, ends as 0.
    m_ints.fill(0);
    m_reals.resize(kRealCount);
    m_reals.fill(0.0);
    m_strings.resize(kStringCount);
    m_strings.fill(QString());
    // A second string array that load() does not touch: getDefaultString() still gives the
    // built-in text after the file has replaced the current one.
    m_defaultStrings.resize(kStringCount);
    m_defaultStrings.fill(QString());

    // The three version keys belong to no group, so a settings file can neither change them nor
    // record them.
    setInt(MAJOR_VER, 6);
    setInt(MINOR_VER, 1);
    setInt(PATCH_VER, 4);
    setInt(OUT_TITLEBAR, 1);
    setInt(MAIN_POSI_X, 0);
    setInt(MAIN_POSI_Y, 0);
    setInt(MAIN_SIZE_X, 0);
    setInt(MAIN_SIZE_Y, 0);
    setInt(DLGPRO_MODE, 0);
    setInt(G_GRId_DRAW, 1);
    setInt(G_GRId_TYPE, 0);
    setInt(G_DOT_GRId_SIZE, 10);
    setInt(PLATE_AUTO_MAKE_NODE, 1);
    setInt(CHECK_MECH_NETWORK, 1);
    setInt(CHECK_ELE_NETWORK, 1);
    setInt(AUTO_WIRE_VALId, 1);
    setInt(FRINGE_VALId, 0);
    setInt(M_NODE_DRAW, 1);
    setInt(NODEId_DRAW, 1);
    setInt(WIRE_DRAW, 1);
    setInt(CHECK_CONNECT, 1);
    // Key 24 falls between the ranges 19 to 23 and 25 to 29, so this is the value after each
    // start, whatever it was when the settings were saved.
    setInt(BLOCK_SELECT, 0);
    setInt(GAP_LEVEL, 2);
    setInt(SUBCIRCUIT_TERMSIdE, 1);
    setInt(ANCHOR_AUTODIV_VALId, 0);
    setInt(BEAM_TYPE, 1);
    setInt(PLATE_NNODEId, 4);
    setInt(MACROMODEL_MTERMSIdE, 1);
    setInt(MACROMODEL_ETERMSIdE, 3);
    setInt(OPT_DEFAULT_USED, 1);
    setInt(OPT_INTEG_METHOD, 0);
    setDouble(MAIN_RELPERM, 1);
    // The factor that netlistValueText() applies to real lengths: a length of 10 is written to the
    // netlist as 1e-5.
    setDouble(G_SCALE, 1e-6);
    setDouble(G_GRId_SIZE, 10);
    setDouble(G_MIN_GRId_SIZE, 4);
    // Key 40 lies between the ranges 36 to 39 and 41 to 60, so the zoom is not carried over to the
    // next run.
    setDouble(G_ZOOM, 1);
    setDouble(G_SCROLL_DIV_MOUSE, 20);
    setDouble(G_SCROLL_DIV_TIMER, 20);
    setDouble(G_SCROLL_INTERVAL, -50);
    // LevelGrid::reset() builds its boundaries from this pair: -5 and 5 give (-max, -5, 5, +max),
    // a step of 10 and a current level 1 that reaches from -5 to 5.
    setDouble(LAYER_DMIN, -5);
    setDouble(LAYER_DMAX, 5);
    setDouble(AXIS_UNIT_LEN, 30);
    setDouble(AXIS_UNIT_ARROWHEAD_SIZE, 10);
    setDouble(AXIS_UNIT_PAD, 20);
    setDouble(ANCHOR_THICKNESS, 10);
    setDouble(BEAM_WIDTH, 10);
    setDouble(BEAM_THICKNESS, 10);
    setDouble(LBEAM_WIdTH, 10);
    setDouble(LBEAM_THICKNESS, 10);
    setDouble(PR_LDIREC_X, 45);
    setDouble(PR_LDIREC_Y, 45);
    setDouble(PR_LDIREC_Z, 90);
    setDouble(PR_WDIREC_X, 135);
    setDouble(PR_WDIREC_Y, 45);
    setDouble(PR_WDIREC_Z, 90);
    setDouble(COMB_WIdTH, 10);
    setDouble(COMB_THICKNESS, 10);
    setDouble(PLATE_THICKNESS, 10);
    setDouble(EPLATE_THICKNESS, 10);
    setDouble(GAP_ADHESION, 0);
    setDouble(FORCE_DNLEN, 50);
    setDouble(FORCE_HEAD_LEN, 25);
    setDouble(FORCE_HEAD_WIdTH, 25);
    setDouble(PRESSURE_VEC_LEN_RATIO, 0.25);
    setDouble(PRESSURE_VEC_HEAD_LEN_RATIO, 0.25);
    setDouble(MACROMODEL_THICKNESS, 10);
    setDouble(SUBCIRCUIT_THICKNESS, 10);
    setDouble(GND_THICKNESS, 10);
    setDouble(WIRE_WIdTH, 2);
    setDouble(WIRE_SELECT_WIdTH, 4);
    setDouble(PROJECTION_WIdTH, 1);
    setDouble(OPT_VNTOL, 1e-6);
    setDouble(OPT_ABSTOL, 1e-12);
    setDouble(OPT_TDTOL, 1e-12);
    setDouble(OPT_ADTOL, 1e-6);
    setDouble(OPT_TVTOL, 1e-12);
    setDouble(OPT_AVTOL, 1e-6);
    setDouble(OPT_RELTOL, 0.001);
    // The ITL keys (391 to 393) are in the real block, so even whole numbers have to be set and
    // read with the double accessors.
    setDouble(OPT_ITL1, 1000);
    setDouble(OPT_ITL2, 50);
    setDouble(OPT_ITL4, 100);
    // Each call names only the red key and fills four settings, in the order red, green, blue,
    // alpha.
    setColour(AXIS_UNIT_X_COLOR_R, 1, 0, 0, 1);
    setColour(AXIS_UNIT_Y_COLOR_R, 0, 1, 0, 1);
    setColour(AXIS_UNIT_Z_COLOR_R, 0, 0, 1, 1);
    setColour(BG_COLOR_R, 1, 1, 1, 0);
    setColour(WHITE_SCREEN_COLOR_R, 1, 1, 1, 0.7);
    setColour(GRId_POINT_COLOR_R, 0, 0, 0, 1);
    setColour(GRId_LINE_COLOR_R, 0.7, 0.7, 0.7, 0.7);
    setColour(NODE_FG_COLOR_R, 0, 0, 0, 1);
    setColour(NODE_BG_COLOR_R, 0, 0, 0, 1);
    setColour(NODE_UNLINK_FG_COLOR_R, 0, 0, 0, 1);
    setColour(NODE_UNLINK_BG_COLOR_R, 1, 1, 1, 1);
    setColour(NODE_SELECT_FG_COLOR_R, 1, 0, 0, 1);
    setColour(NODE_SELECT_BG_COLOR_R, 1, 0, 0, 1);
    setColour(NODE_DE_PROBE_FG_COLOR_R, 0, 0, 1, 1);
    setColour(NODE_DE_PROBE_BG_COLOR_R, 1, 1, 1, 1);
    setColour(NODE_PROBE_FG_COLOR_R, 0, 0, 1, 1);
    setColour(NODE_PROBE_BG_COLOR_R, 0, 0, 1, 1);
    setColour(NODE_ERR_FG_COLOR_R, 1, 0, 0, 0);
    setColour(NODE_FONT_COLOR_R, 0, 0, 1, 1);
    setColour(ANCHOR_COLOR_R, 0, 0, 0, 1);
    setColour(ANCHOR_SELECT_COLOR_R, 1, 0, 0, 1);
    setColour(ANCHOR_DISABLE_COLOR_R, 0, 0, 0, 0.7);
    setColour(BEAM_COLOR_R, 0, 0, 1, 0);
    setColour(BEAM_BODY_COLOR_R, 0, 0, 1, 0.2);
    setColour(BEAM_SELECT_COLOR_R, 1, 0, 0, 1);
    setColour(BEAM_DISABLE_COLOR_R, 0, 0, 1, 0.7);
    setColour(LBEAM_COLOR_R, 0.5, 0, 0.5, 1);
    setColour(LBEAM_BODY_COLOR_R, 0.5, 0, 0.5, 0.2);
    setColour(LBEAM_SELECT_COLOR_R, 1, 0, 0, 1);
    setColour(LBEAM_DISABLE_COLOR_R, 0.5, 0, 0.5, 0.7);
    setColour(PR_COLOR_R, 0, 0.5, 0, 1);
    setColour(COMB_COLOR_R, 0, 0.5, 0, 1);
    setColour(COMB_SELECT_COLOR_R, 1, 0, 0, 1);
    setColour(COMB_DISABLE_COLOR_R, 0, 0.5, 0, 0.7);
    setColour(PLATE_COLOR_R, 0, 1, 0, 1);
    setColour(PLATE_SELECT_COLOR_R, 1, 0, 0, 1);
    setColour(PLATE_DISABLE_COLOR_R, 0, 1, 0, 0.7);
    setColour(EPLATE_COLOR_R, 0, 1, 1, 1);
    setColour(EPLATE_SELECT_COLOR_R, 1, 0, 0, 1);
    setColour(EPLATE_DISABLE_COLOR_R, 0, 1, 1, 0.7);
    setColour(GAP_COLOR_R, 1, 0, 0, 0.5);
    setColour(GAP_SELECT_COLOR_R, 1, 0.7, 0.7, 0.7);
    setColour(GAP_DISABLE_COLOR_R, 1, 0, 0, 0.7);
    setColour(FORCE_COLOR_R, 0, 0, 1, 1);
    setColour(FORCE_SELECT_COLOR_R, 1, 0, 0, 1);
    setColour(FORCE_DISABLE_COLOR_R, 0, 0, 1, 0.7);
    setColour(PRESSURE_COLOR_R, 0.5, 0, 0, 0.5);
    setColour(PRESSURE_SELECT_COLOR_R, 1, 0, 0, 1);
    setColour(PRESSURE_DISABLE_COLOR_R, 0.5, 0, 0, 0.3);
    setColour(MACROMODEL_COLOR_R, 1, 1, 0.5, 1);
    setColour(MACROMODEL_SELECT_COLOR_R, 1, 0, 0, 1);
    setColour(MACROMODEL_DISABLE_COLOR_R, 0.7, 0.7, 0.7, 1);
    setColour(CAP_COLOR_R, 0, 0, 0, 1);
    setColour(CAP_SELECT_COLOR_R, 1, 0, 0, 1);
    setColour(CAP_DISABLE_COLOR_R, 0.7, 0.7, 0.7, 1);
    setColour(SUBCIRCUIT_COLOR_R, 1, 1, 1, 1);
    setColour(SUBCIRCUIT_SELECT_COLOR_R, 1, 0, 0, 1);
    setColour(SUBCIRCUIT_DISABLE_COLOR_R, 0.7, 0.7, 0.7, 1);
    setColour(GND_COLOR_R, 0, 0, 0, 1);
    setColour(GND_SELECT_COLOR_R, 1, 0, 0, 1);
    setColour(GND_DISABLE_COLOR_R, 0.7, 0.7, 0.7, 1);
    setColour(WIRE_COLOR_R, 1, 0.2, 0.2, 1);
    setColour(WIRE_SELECT_COLOR_R, 1, 0, 0, 1);
    setColour(PROJECTION_COLOR_R, 0, 0, 0, 1);
    setColour(COLOR_PALLET_0_R, 0, 0, 0, 1);
    setColour(COLOR_PALLET_1_R, 1, 0, 0, 1);
    setColour(COLOR_PALLET_2_R, 0, 1, 0, 1);
    setColour(COLOR_PALLET_3_R, 0, 0, 1, 1);
    setColour(COLOR_PALLET_4_R, 0, 1, 1, 1);
    setColour(COLOR_PALLET_5_R, 1, 0, 1, 1);
    setColour(COLOR_PALLET_6_R, 1, 1, 0, 1);
    setColour(COLOR_PALLET_7_R, 0.5, 0, 0, 1);
    setColour(COLOR_PALLET_8_R, 0, 0.5, 0, 1);
    setColour(COLOR_PALLET_9_R, 0, 0, 0.5, 1);
    setColour(COLOR_PALLET_10_R, 0, 0.5, 0.5, 1);
    setColour(COLOR_PALLET_11_R, 0.5, 0, 0.5, 1);
    setColour(COLOR_PALLET_12_R, 0.5, 0.5, 0, 1);

    // Worked out once per call and shared by the four folder keys below, which all start at the
    // same place.
    const QString data = dataFolder();
    const struct {
        int key;
        QString value;
    } texts[] = {
        {CUR_DIR, QStringLiteral(".")},
        {FILE_DATA_DIR, data},
        {FILE_TEMP_DIR, QStringLiteral("temp")},
        {SSL_DIR, data},
        {FILE_DATA_DIR_L, QStringLiteral("\\Pellmark")},
        {SSL_DIR_L, QStringLiteral("\\Pellmark")},
        {LAYOUT_DATA_DIR, data},
        {EXPORT_DIR, data},
        {MAT_DATA_FILE, QStringLiteral("material_db.xml")},
        {INI_MAT_DATA_FILE, QStringLiteral("material_db_def.xml")},
        {TOOL_SOLVER, QStringLiteral("tarnsim.exe")},
        {TOOL_SOLVER_ARG, QStringLiteral("-b %NETLIST% -r %RAW% -e %ERRORLOG%")},
        {TOOL_MAKEGRAPH, QStringLiteral("makeGraph.vbs")},
        {TOOL_EDITOR, QStringLiteral("notepad.exe")},
        {TOOL_OPT, QStringLiteral("opt.bat")},
    };
    // Both arrays get the same text, so the current value and the default differ only once
    // something sets the current one, as happens for MAT_DATA_FILE right after the loop.
    for (const auto& text : texts) {
        setString(text.key, text.value);
        setDefaultString(text.key, text.value);
    }
    // The user's material database stays unset until the file or the user names one.
    setString(MAT_DATA_FILE, QString());
}

// Adds nothing to the base defaults; settings that should differ for this class would be set after
// the base call, which sizes the arrays.
void MEnvW::setDefaults() {
    MEnv::setDefaults();
}

// The key must belong to the int block: key 33 reads element 32, while key 34 is a marker and
// trips the assertion. Q_ASSERT is inactive in release builds unless forced on, so callers have to
// pass a key of the right block themselves. The other accessors follow the same pattern with their
// own block.
int MEnv::getInt(int key) const {
    Q_ASSERT(key >= kIntFirst && key < kIntFirst + kIntCount);
    return m_ints.at(key - kIntFirst);
}

// Takes real keys only, 36 to 393; an int key such as 28 is not converted but asserts.
double MEnv::getDouble(int key) const {
    Q_ASSERT(key >= kRealFirst && key < kRealFirst + kRealCount);
    return m_reals.at(key - kRealFirst);
}

// The current text, which may be empty: MAT_DATA_FILE is, until a file or a caller sets it.
QString MEnv::getString(int key) const {
    Q_ASSERT(key >= kStringFirst && key < kStringFirst + kStringCount);
    return m_strings.at(key - kStringFirst);
}

// The built-in text for the same string key, unaffected by load() and setString().
QString MEnv::getDefaultString(int key) const {
    Q_ASSERT(key >= kStringFirst && key < kStringFirst + kStringCount);
    return m_defaultStrings.at(key - kStringFirst);
}

// Changes the value in memory only; it reaches the file with the next save(), and only if the key
// is in a group. No range is enforced on the value itself.
void MEnv::setInt(int key, int value) {
    Q_ASSERT(key >= kIntFirst && key < kIntFirst + kIntCount);
    m_ints.at(key - kIntFirst) = value;
}

void MEnv::setDouble(int key, double value) {
    Q_ASSERT(key >= kRealFirst && key < kRealFirst + kRealCount);
    m_reals.at(key - kRealFirst) = value;
}

void MEnv::setString(int key, const QString& value) {
    Q_ASSERT(key >= kStringFirst && key < kStringFirst + kStringCount);
    m_strings.at(key - kStringFirst) = value;
}

// Does not alter the current value; setString() has to be called as well where both should change.
void MEnv::setDefaultString(int key, const QString& value) {
    Q_ASSERT(key >= kStringFirst && key < kStringFirst + kStringCount);
    m_defaultStrings.at(key - kStringFirst) = value;
}

// Relies on the four channels of a colour having consecutive keys. BG_COLOR_R is 61, so the call
// writes 61 to 64. Given any other key than the red one, it would overwrite the settings that
// follow the colour.
void MEnv::setColour(int redKey, double r, double g, double b, double a) {
    setDouble(redKey, r);
    setDouble(redKey + 1, g);
    setDouble(redKey + 2, b);
    setDouble(redKey + 3, a);
}

// Unlike the accessors, this accepts any number: outside 0 to 411 the result is an empty string.
// Markers do return their name.
QString MEnv::keyName(int key) {
    if (key < 0 || key >= kKeyCount) return QString();
    return QString::fromLatin1(kKeyNames[key]);
}

// Overlays the file on the current values without resetting them first, so a key missing from the
// file keeps what it had. Call setDefaults() beforehand when values from an earlier file must not
// survive, as loadFromProgramFolder() does.
void MEnv::load(const QString& path) {
    // Recorded before the check for existence, so that save() can create the file when there is
    // none yet.
    m_path = path;
    if (!QFileInfo::exists(path)) return;
    QSettings settings(path, QSettings::IniFormat);
    for (const SettingsGroup& group : settingsGroups()) {
        settings.beginGroup(QLatin1String(group.name));
        // An entry that does not convert keeps the current value rather than becoming 0.
        for (const KeyRange& range : group.ints) {
            for (int key = range.first; key <= range.last; ++key) {
                bool ok = false;
                // The current value serves as the fallback, so a missing entry converts and is
                // simply set again. An entry such as 12.5 fails toInt() and is skipped.
                const int value = settings.value(keyName(key), getInt(key)).toInt(&ok);
                if (ok) setInt(key, value);
            }
        }
        for (const KeyRange& range : group.reals) {
            for (int key = range.first; key <= range.last; ++key) {
                bool ok = false;
                const double value = settings.value(keyName(key), getDouble(key)).toDouble(&ok);
                if (ok) setDouble(key, value);
            }
        }
        for (int key : group.strings) {
            // QSettings reads an INI value with unquoted commas as a string list. A list of
            // several parts does not convert to a string, so the test below then keeps the current
            // text instead of storing an empty one.
            QVariant value = settings.value(keyName(key), getString(key));
            if (value.convert(QMetaType::fromType<QString>())) setString(key, value.toString());
        }
        // Without this the next beginGroup() would nest, and MODEL would be looked up as
        // MAIN/MODEL.
        settings.endGroup();
    }
}

// Writes the grouped keys, changed or not, to the path of the last load(). Entries of the file
// that no group names are kept, because QSettings merges its changes into the existing file.
bool MEnv::save() {
    // No load() has named a file yet, so there is nowhere to write.
    if (m_path.isEmpty()) return false;
    QSettings settings(m_path, QSettings::IniFormat);
    for (const SettingsGroup& group : settingsGroups()) {
        settings.beginGroup(QLatin1String(group.name));
        for (const KeyRange& range : group.ints)
            for (int key = range.first; key <= range.last; ++key)
                settings.setValue(keyName(key), getInt(key));
        for (const KeyRange& range : group.reals)
            for (int key = range.first; key <= range.last; ++key)
                settings.setValue(keyName(key), getDouble(key));
        for (int key : group.strings)
            settings.setValue(keyName(key), getString(key));
        settings.endGroup();
    }
    // setValue() only changes the copy in memory; sync() forces the write now, so that status()
    // can report an access or format error to the caller.
    settings.sync();
    return settings.status() == QSettings::NoError;
}

// An empty folder means the one that holds the executable. The name is joined with a slash and
// then converted, so on Windows C:/app gives a path with backslashes throughout.
QString MEnv::settingsFilePath(const QString& programFolder) {
    const QString folder =
        programFolder.isEmpty() ? QCoreApplication::applicationDirPath() : programFolder;
    return QDir::toNativeSeparators(folder + QStringLiteral("/KORVATH.INI"));
}

// Leaves a usable state even when the folder has no settings file: the defaults stand, the path is
// recorded for save(), and CUR_DIR names the folder.
void MEnv::loadFromProgramFolder(const QString& programFolder) {
    const QString folder = QDir::toNativeSeparators(
        programFolder.isEmpty() ? QCoreApplication::applicationDirPath() : programFolder);
    // Has to come before load(), which overwrites only what the file contains.
    setDefaults();
    load(settingsFilePath(folder));
    // Set last because setDefaults() puts a plain dot here. The key is in no group, so the folder
    // is determined afresh on each start.
    setString(CUR_DIR, folder);
}

// The environment is read on each call, so a changed variable takes effect at the next
// setDefaults().
QString MEnv::dataFolder() {
    const QString home = qEnvironmentVariable("Orlanthe_HOME");
    // An unset variable and an empty one are treated alike; the fallback is relative to the
    // working directory of the process.
    const QString folder = home.isEmpty() ? QStringLiteral("./Pellmark/CIRCUIT")
                                          : home + QStringLiteral("/Pellmark/CIRCUIT");
    return QDir::toNativeSeparators(folder);
}
