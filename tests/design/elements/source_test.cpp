/*
 * Checks the waveform part shared by forces, pressures, accelerations and voltage sources: its
 * netlist text, defaults, descriptors and comparison. setSourceType decides how many parameters
 * exist and loads their defaults, so the tests choose the type first and fill in values
 * afterwards. Remembered defaults are kept per waveform type and shared by the source classes,
 * which is why the fixture restores them after each test.
 */
#include "design/elements/loads.h"
#include "design/elements/source.h"

#include "element_fixture.h"

#include "design/model/gvar_manager.h"
#include "design/model/variant_compat.h"

namespace {

class SourceTest : public ElementTest {
protected:
    void TearDown() override {
        // Remembered waveform defaults live for the whole run; put the built-in ones back.
        Source pristine(0, -1, -1, 0, 0);
        for (int type : {Source::AC, Source::SIN}) {
            pristine.setSourceType(type);
            // AC goes back to 0, 1, 0 and SIN to five zeros. The type must be set before this
            // loop, because it determines paramCount().
            for (int i = 0; i < pristine.paramCount(); ++i)
                pristine.setParam(i, QVariant(type == Source::AC && i == 1 ? 1.0 : 0.0), false);
            Source::rememberDefaults(pristine);
        }
        ElementTest::TearDown();
    }

    // Fills parameters from index 0 and leaves the rest alone, so an empty list tests the defaults
    // of a type.
    static void setValues(Source& source, const QVariantList& values) {
        for (int i = 0; i < values.size(); ++i)
            source.setParam(i, values[i], false);
    }
};

TEST_F(SourceTest, waveform_text_of_every_type) {
    QString error;
    // The variable must exist before the formulas below use it. They are still written out as
    // text, {amp*2}, and not as the value 6.
    ASSERT_NE(GVarManager::instance()->add(QStringLiteral("amp"), QStringLiteral("3"), error),
              nullptr);
    struct Case {
        int type;
        // Numbers may come as numbers or as text. Text that reads as a number is written as one,
        // so 2m becomes 0.002 and needs no braces; PULSE, given as text throughout, therefore
        // keeps blanks between its items.
        QVariantList values;
        const char* text;
    };
    const Case cases[] = {
        {Source::DC, {}, " DC 0"},
        {Source::AC, {}, " 0 AC 1 0"},
        {Source::SIN, {0.0, 1.0, 1000.0, 0.0, 0.0}, " SIN(0 1 1000 0 0)"},
        // A formula goes in braces, and the simulator then needs commas between the items.
        {Source::SIN, {0.0, QStringLiteral("amp*2"), 1e3, 1e-6, 0.0},
         " SIN(0,{amp*2},1000,1e-06,0)"},
        {Source::DC, {QStringLiteral("amp")}, " DC {amp}"},
        {Source::AC, {QStringLiteral("amp/2"), QStringLiteral("2m"), 90.0}, " {amp/2} AC 0.002 90"},
        {Source::PULSE,
         {QStringLiteral("0"), QStringLiteral("5"), QStringLiteral("1e-06"), QStringLiteral("0"),
          QStringLiteral("0"), QStringLiteral("2e-06"), QStringLiteral("1e-05")},
         " PULSE(0 5 1e-06 0 0 2e-06 1e-05)"},
        {Source::PWL, {}, " PWL()"},
        {Source::PWL, {QStringLiteral("  0 0 1e-3 5  ")}, " PWL(0 0 1e-3 5)"},
        {Source::SFFM, {1.0, 2.0, 3.0, 4.0, 5.0}, " SFFM(1 2 3 4 5)"},
        {Source::EXP, {1.0, 2.0, 3.0, 4.0, 5.0, 6.0}, " EXP(1 2 3 4 5 6)"},
        {Source::FORMULA, {}, " F="},
        {Source::FORMULA, {QStringLiteral(" sin(time) ")}, " F=sin(time)"},
    };
    for (const Case& c : cases) {
        // A fresh source for each case keeps values of one waveform from showing up in the next.
        Source source(ElemType::FORCE, -1, 1, 0, 0);
        source.setSourceType(c.type);
        EXPECT_EQ(source.paramCount(), Source::typeParamCount(c.type));
        setValues(source, c.values);
        EXPECT_TRUE(sameCard(source.waveformText(), QString::fromUtf8(c.text))) << c.type;
    }
}

TEST_F(SourceTest, type_change_loads_defaults_and_same_type_keeps_values) {
    Source source(ElemType::VSRC, -1, 1, 0, 0);
    EXPECT_EQ(source.sourceType(), Source::DC);
    source.setSourceType(Source::SIN);
    setValues(source, {1.0, 2.0, 3.0, 4.0, 5.0});
    // Setting the type already in use must not reload the defaults, or the value 5 typed above
    // would be lost. The detour through DC below does reload them and gives 0.
    source.setSourceType(Source::SIN);
    EXPECT_EQ(source.paramValue(4), 5.0);
    source.setSourceType(Source::DC);
    source.setSourceType(Source::SIN);
    EXPECT_EQ(source.paramValue(4), 0.0);
    source.setSourceType(Source::PWL);
    EXPECT_EQ(source.paramCount(), 1);
    // A PWL source has one parameter, its point list, which stays an invalid variant until
    // something is entered.
    EXPECT_TRUE(isInvalidVariant(source.param(0)));
}

TEST_F(SourceTest, remembered_defaults_reach_every_source_class) {
    Force force(-1, 1);
    force.setSourceType(Source::AC);
    setValues(force, {0.0, 2.0, 90.0});
    Source::rememberDefaults(force);
    Accel accel(-1, 2);
    accel.setSourceType(Source::AC);
    // The qualified call runs the waveform text of Source itself, whatever Accel may do with that
    // method.
    EXPECT_TRUE(sameCard(accel.Source::waveformText(), QStringLiteral(" 0 AC 2 90")));

    Force pwl(-1, 3);
    pwl.setSourceType(Source::PWL);
    pwl.setParam(0, QStringLiteral("0 1"), false);
    // A point list is not carried over as a default: after leaving PWL and coming back, the
    // parameter is invalid again.
    Source::rememberDefaults(pwl);
    pwl.setSourceType(Source::DC);
    pwl.setSourceType(Source::PWL);
    EXPECT_TRUE(isInvalidVariant(pwl.param(0)));
}

// Keys, units and outputs are looked up by the current type, so index 1 is SIN,VA for a sine and
// ACMAG for AC. An index at the count gives a null or empty string. PWL and FORMULA have
// parameters but offer no outputs.
TEST_F(SourceTest, descriptors_and_outputs_follow_the_type) {
    Force force(-1, 3);
    force.setName(QStringLiteral("F3"));
    force.setSourceType(Source::SIN);
    EXPECT_EQ(force.paramKey(1), QStringLiteral("SIN,VA"));
    EXPECT_EQ(force.paramUnit(2), UNIT_HZ);
    EXPECT_EQ(force.paramUnit(0), kNoUnit);
    EXPECT_EQ(force.paramLabel(4), QStringLiteral("damping factor"));
    EXPECT_TRUE(force.paramKey(force.paramCount()).isNull());
    EXPECT_EQ(force.outputExpression(1), QStringLiteral("@F3[SIN,VA]"));
    EXPECT_TRUE(force.outputExpression(5).isEmpty());
    force.setSourceType(Source::AC);
    EXPECT_EQ(force.outputExpression(1), QStringLiteral("@F3[ACMAG]"));
    force.setSourceType(Source::EXP);
    EXPECT_EQ(force.outputCount(), 6);
    for (int type : {Source::PWL, Source::FORMULA}) {
        force.setSourceType(type);
        EXPECT_EQ(force.outputCount(), 0);
        EXPECT_TRUE(force.outputExpression(0).isEmpty());
    }
    EXPECT_EQ(Source::typeName(Source::SFFM), QStringLiteral("SFFM"));
    EXPECT_EQ(Source::typeLabel(Source::FORMULA), QStringLiteral("Equation"));
    EXPECT_TRUE(Source::typeName(8).isNull());
    // Starts with some text to show that a successful validate clears the message.
    QString message = QStringLiteral("x");
    EXPECT_TRUE(force.validate(message));
    EXPECT_TRUE(message.isEmpty());
}

// A renamed source is a changed one, as any other element is: undo and the property dialogs
// would otherwise lose the new name.
TEST_F(SourceTest, comparison_sees_names_ids_types_and_values) {
    for (int type : {ElemType::FORCE, ElemType::PRESSURE, ElemType::ACCEL, ElemType::VSRC}) {
        SCOPED_TRACE(type);
        const std::unique_ptr<ElemBase> a(kindOf(type).create(-1, 1));
        std::unique_ptr<ElemBase> b(cloneElement(a.get()));
        // The last argument decides whether the selection state counts: with 1 a selected copy
        // differs, with 0 it is equal.
        EXPECT_TRUE(equalElements(a.get(), b.get(), 1));
        b->setName(QStringLiteral("other"));
        EXPECT_FALSE(equalElements(a.get(), b.get(), 0));
        // The old name goes back so that the next check sees the selection as the sole difference.
        b->setName(a->name());
        b->setSelected(1);
        EXPECT_TRUE(equalElements(a.get(), b.get(), 0));
        EXPECT_FALSE(equalElements(a.get(), b.get(), 1));
        b->setParam(0, QVariant(1.0), false);
        EXPECT_FALSE(equalElements(a.get(), b.get(), 0));
        // A new copy drops the changed parameter, so the difference found next comes from the
        // waveform type.
        b.reset(cloneElement(a.get()));
        static_cast<Source&>(*b).setSourceType(Source::SIN);
        EXPECT_FALSE(equalElements(a.get(), b.get(), 0));
        const std::unique_ptr<ElemBase> other(kindOf(type).create(-1, 2));
        EXPECT_FALSE(equalElements(a.get(), other.get(), 0));
    }
}

} // namespace
