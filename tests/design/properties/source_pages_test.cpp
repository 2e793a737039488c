/*
 * Tests the waveform page and the direction page of forces and accelerations. The type box decides
 * which rows the waveform page has, so a test picks a type first and then reads or fills the rows.
 * The direction page offers axis buttons and a free vector, and a force is stored with its vector
 * scaled to a length from the MEnv settings. Edits reach the element on Apply or OK, and mixed
 * selections show stars that leave the elements' own values in place. Accelerations take another
 * path than the host's element change, which the last test pins down.
 */
#include "properties_fixture.h"

#include "design/elements/loads.h"
#include "design/elements/source.h"
#include "design/model/menv.h"
#include "design/properties/mech_dialogs.h"
#include "design/properties/tab_source_property.h"

#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QTabWidget>

namespace {
// The names come in row order and include the unit, so one comparison covers order, wording and
// unit.
QStringList labels(TabSourceProperty* page) {
    QStringList out;
    for (QtVariantProperty* row : page->rows()) out.append(row->propertyName());
    return out;
}
} // namespace

class SourcePageTest : public PropertyTest {
protected:
    Force* force(int type = Source::DC) {
        auto* f = static_cast<Force*>(add(6));
        f->setSourceType(type);
        // Points along negative Z, which is why a dialog opened on this force starts with the -Z
        // button checked.
        f->setDirection(Vec3(0, 0, -50));
        return f;
    }
};

TEST_F(SourcePageTest, rows_follow_the_type_with_the_amplitude_unit) {
    Force* f = force(Source::PULSE);
    DlgForceProperty dialog;
    dialog.setTarget(document.get(), f);
    TabSourceProperty* page = dialog.parametersPage();
    EXPECT_EQ(page->typeBox()->count(), 8);
    EXPECT_EQ(page->typeBox()->currentText(), "Pulse");
    const QStringList rows = labels(page);
    ASSERT_EQ(rows.size(), 7);
    EXPECT_EQ(rows.first(), "initial value [N]");
    EXPECT_EQ(rows.last(), "period [s]");
    // The box index is the Source type value, here and in the other tests. Choosing a type
    // replaces the rows, so rows() has to be read again afterwards: 7 for the pulse become 5 for
    // the sine.
    page->typeBox()->setCurrentIndex(Source::SIN);
    EXPECT_EQ(labels(page).size(), 5);
    EXPECT_EQ(labels(page).at(2), "frequency [Hz]");

    DlgAccelProperty accel;
    accel.setTarget(document.get(), add(14));
    // The unit follows the element and not the waveform: a force shows N and an acceleration shows
    // G.
    EXPECT_EQ(labels(accel.parametersPage()), QStringList{"DC value [G]"});
}

TEST_F(SourcePageTest, checks_give_the_messages_of_each_waveform) {
    DlgForceProperty dialog;
    dialog.setTarget(document.get(), force());
    TabSourceProperty* page = dialog.parametersPage();
    // The row is an index into the rows of the given type, so the same number means another
    // quantity under another type.
    struct Case {
        int type;
        int row;
        QString text;
        QString message;
    } cases[] = {
        {Source::DC, 0, "", "Invalid value."},
        {Source::SIN, 2, "-1", "Negative value."},
        {Source::PULSE, 5, "-1", ""},
        {Source::PULSE, 6, "-1", "Negative value."},
        {Source::EXP, 3, "0", "Non-positive value."},
        {Source::EXP, 4, "-2", "Negative value."},
        {Source::FORMULA, 0, "", "Input the formula."},
        {Source::FORMULA, 0, "sin(time)", ""},
        {Source::PWL, 0, "", "Input the pairs of time and value"},
        {Source::PWL, 0, "0 1 2", "incomplete pairs of time and value"},
        {Source::PWL, 0, "0  1 2 3", "incomplete pairs of time and value"},
        {Source::PWL, 0, "0 * 2 3", "the 2-th field is invalid."},
        {Source::PWL, 0, "0 1 2 3", ""},
    };
    for (const Case& c : cases) {
        page->typeBox()->setCurrentIndex(c.type);
        // Fills the rows with a valid 1 so that just the row under test can fail. This also
        // matters between cases of the same type, where the index does not change and the previous
        // bad text would otherwise stay.
        for (QtVariantProperty* row : page->rows()) row->setValue(QString("1"));
        page->rows().at(c.row)->setValue(c.text);
        QString message;
        // The PWL text needs an even number of fields. "0 1 2" has three, and a double blank as in
        // "0  1 2 3" is refused too, although it holds four numbers. In "0 * 2 3" the bad field is
        // reported as 2, counted from 1.
        EXPECT_EQ(dialog.validate(message), c.message.isEmpty()) << c.type << " " << c.text.toStdString();
        EXPECT_EQ(message, c.message);
    }
}

TEST_F(SourcePageTest, mixed_types_show_stars_and_apply_writes_the_chosen_type) {
    Force* a = force(Source::DC);
    Force* b = force(Source::PULSE);
    DlgForceProperty dialog;
    Ary1d<ElemBase*> both;
    both.append(a);
    both.append(b);
    dialog.setTargets(document.get(), both);
    TabSourceProperty* page = dialog.parametersPage();
    EXPECT_EQ(page->typeBox()->currentText(), "***");
    EXPECT_EQ(labels(page), QStringList{"***"});
    // Applying while the type still shows stars must not give both forces one type.
    dialog.OnClickedApply();
    EXPECT_EQ(a->sourceType(), Source::DC);
    EXPECT_EQ(b->sourceType(), Source::PULSE);

    // Picking a type ends the mixed state: both forces become AC, and row 1 is written to
    // parameter 1.
    page->typeBox()->setCurrentIndex(Source::AC);
    page->rows().at(1)->setValue(QString("7"));
    dialog.OnClickedApply();
    EXPECT_TRUE(host.boxes.isEmpty()) << host.boxes.join("|").toStdString();
    EXPECT_EQ(a->sourceType(), Source::AC);
    EXPECT_EQ(b->sourceType(), Source::AC);
    EXPECT_EQ(a->param(1).toString(), "7");
    EXPECT_TRUE(a->waveformText().contains("AC")) << a->waveformText().toStdString();
}

TEST_F(SourcePageTest, equal_types_with_different_values_keep_their_values) {
    Force* a = force();
    Force* b = force();
    a->setParamText(0, "1", false);
    b->setParamText(0, "2", false);
    DlgForceProperty dialog;
    Ary1d<ElemBase*> both;
    both.append(a);
    both.append(b);
    dialog.setTargets(document.get(), both);
    // The types agree, so the usual row is shown, but the values 1 and 2 differ and turn into
    // stars, which OK does not write.
    EXPECT_EQ(dialog.parametersPage()->rows().at(0)->valueText(), "***");
    dialog.OnClickedOK();
    EXPECT_EQ(a->param(0).toString(), "1");
    EXPECT_EQ(b->param(0).toString(), "2");
}

TEST_F(SourcePageTest, force_direction_buttons_vectors_and_scaling) {
    Force* f = force();
    DlgForceProperty dialog;
    dialog.setTarget(document.get(), f);
    const TabDirectionClass& ui = dialog.directionPage()->ui();
    EXPECT_TRUE(ui.rbNegZ->isChecked());
    ui.rbPosY->setChecked(true);
    dialog.OnClickedApply();
    // A button gives the axis direction with the configured length, so the earlier length of 50 is
    // not kept.
    EXPECT_EQ(f->direction(), Vec3(0, MEnv::instance()->getDouble(MEnv::FORCE_DNLEN), 0));

    ui.rbArbitary->setChecked(true);
    ui.editDirX->setText("1");
    ui.editDirY->setText("2");
    ui.editDirZ->setText("2");
    dialog.OnClickedApply();
    // The vector (1, 2, 2) has length sqrt(1 + 4 + 4) = 3, so dividing the configured length by 3
    // gives the factor for each component.
    const double scale = MEnv::instance()->getDouble(MEnv::FORCE_DNLEN) / 3.0;
    EXPECT_EQ(f->direction(), Vec3(scale, 2 * scale, 2 * scale));

    // The zero test has a tolerance: a vector of 1e-7 counts as zero and 1e-6 is accepted.
    struct Case {
        QString x, y, z, message;
    } cases[] = {{"1e-7", "0", "0", "All the components are zero"},
                 {"a", "0", "1", "Invalid value."},
                 {"0", "$g", "1", "Invalid value."},
                 {"1e-6", "0", "0", ""}};
    for (const Case& c : cases) {
        ui.editDirX->setText(c.x);
        ui.editDirY->setText(c.y);
        ui.editDirZ->setText(c.z);
        QString message;
        EXPECT_EQ(dialog.validate(message), c.message.isEmpty()) << c.x.toStdString();
        EXPECT_EQ(message, c.message);
        // A failed check brings the direction page, tab 1, to the front so that the user sees the
        // field at fault.
        if (!c.message.isEmpty()) {
            EXPECT_EQ(dialog.tabWidget()->currentIndex(), 1);
        }
    }
}

TEST_F(SourcePageTest, two_forces_in_different_directions_keep_them) {
    Force* a = force();
    Force* b = force();
    a->setDirection(Vec3(50, 0, 0));
    b->setDirection(Vec3(0, 50, 0));
    DlgForceProperty dialog;
    Ary1d<ElemBase*> both;
    both.append(a);
    both.append(b);
    dialog.setTargets(document.get(), both);
    const TabDirectionClass& ui = dialog.directionPage()->ui();
    // X is 50 in one force and 0 in the other and shows stars, while Z is 0 in both and is shown
    // as a number.
    EXPECT_EQ(ui.editDirX->text(), "***");
    EXPECT_EQ(ui.editDirZ->text(), "0");
    EXPECT_FALSE(ui.rbArbitary->isChecked());
    dialog.OnClickedOK();
    EXPECT_EQ(a->direction(), Vec3(50, 0, 0));
    EXPECT_EQ(b->direction(), Vec3(0, 50, 0));
}

TEST_F(SourcePageTest, accelerations_are_written_directly_without_an_undo_step) {
    auto* accel = static_cast<Accel*>(add(14));
    // Adding the element may have set the flag, so it is cleared to make the checks below depend
    // on the dialog alone.
    document->manager()->setModified(false);
    DlgAccelProperty dialog;
    dialog.setTarget(document.get(), accel);
    EXPECT_TRUE(dialog.directionPage()->ui().rbPosX->isChecked());
    dialog.OnClickedApply();
    // Apply without an edit must not mark the document as modified.
    EXPECT_FALSE(document->manager()->isModified());
    dialog.directionPage()->ui().rbPosY->setChecked(true);
    dialog.parametersPage()->rows().at(0)->setValue(QString("3"));
    dialog.OnClickedApply();
    // The edit reaches the element and marks the document, yet changeElements() of the host is not
    // called.
    EXPECT_EQ(host.changeCalls, 0);
    EXPECT_TRUE(document->manager()->isModified());
    // Unlike a force, the acceleration keeps a unit vector here.
    EXPECT_EQ(accel->direction(), Vec3(0, 1, 0));
    EXPECT_EQ(accel->param(0).toString(), "3");
}
