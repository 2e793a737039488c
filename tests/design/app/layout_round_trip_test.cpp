#include "app_fixture.h"

#include "design/app/docks.h"
#include "design/files/mask_layer.h"
#include "design/model/elem_base.h"

class LayoutRoundTripTest : public KorvathAppTest {
protected:
    void SetUp() override {
        KorvathAppTest::SetUp();
        ASSERT_TRUE(start());
    }
};

// A plate on a mask layer goes out as a layout through Export and comes back through Open.
TEST_F(LayoutRoundTripTest, an_exported_layout_opens_as_a_model_again) {
    MaskLayer* poly = MaskLayerList::instance()->add(QStringLiteral("Poly"), 0, -1, -1);
    ASSERT_NE(poly, nullptr);
    poly->setThicknessValue(2.0);
    ElemBase* plate = manager()->addRectRPlate();
    plate->setParamText(3, QStringLiteral("40"), true);
    plate->setParamText(4, QStringLiteral("20"), true);
    plate->setLayerId(0, poly->id());
    prompter.files = {path("chip.xml")};
    frame()->OnFExport();
    ASSERT_TRUE(boxTitles().isEmpty()) << prompter.boxes.value(0).text.toStdString();
    ASSERT_TRUE(QFileInfo::exists(path("chip.xml")));
    EXPECT_TRUE(QFileInfo::exists(path("chip.net")));

    prompter.files = {path("chip.xml")};
    frame()->OnFOpen();
    EXPECT_TRUE(boxTitles().isEmpty()) << prompter.boxes.value(0).text.toStdString();
    EXPECT_EQ(manager()->elementCount(ElemType::RECT_RPLATE), 1);
    // chip.net exists from the export: the converted model takes the next free name.
    EXPECT_EQ(frame()->modelPath(), path("chip2.net"));
    EXPECT_GE(frame()->layerTable()->rowCount(), 1);

    // The kind is the last suffix on the way back too.
    prompter.files = {path("chip.v2.xml")};
    frame()->OnFExport();
    ASSERT_TRUE(boxTitles().isEmpty()) << prompter.boxes.value(0).text.toStdString();
    prompter.files = {path("chip.v2.xml")};
    frame()->OnFOpen();
    EXPECT_TRUE(boxTitles().isEmpty()) << prompter.boxes.value(0).text.toStdString();
    EXPECT_EQ(manager()->elementCount(ElemType::RECT_RPLATE), 1);
}
