/*
 * Takes a layout session both ways: a layout file is read and converted into model elements, and a
 * model is exported to figures that are saved as a layout file. The fixture destroys the
 * mask-layer list around each test, so the layer checks start from an empty list.
 */
#include "design/files/layout_session.h"
#include "layout_fixture.h"

using LayoutSessionTest = LayoutTest;

TEST_F(LayoutSessionTest, ReadConvertDiscard) {
    writeFile(path("a.xml"), "<mems><figures><line layer=\"2\" width=\"2\" x1=\"0\" y1=\"0\" "
                             "x2=\"10\" y2=\"0\" material=\"Au\" thickness=\"1\"/></figures></mems>");
    LayoutSession session;
    EXPECT_EQ(session.figureCount(), 0);
    EXPECT_FALSE(session.convert(documents.byId(0)));
    QString message;
    ASSERT_TRUE(session.read(path("a.xml"), message));
    EXPECT_EQ(session.figureCount(), 1);
    ASSERT_TRUE(session.convert(documents.byId(0)));
    EXPECT_EQ(elementsOf(ElemType::LBEAM).size(), 1);
    session.discard();
    EXPECT_EQ(session.layout(), nullptr);
    // Discarding drops the layout, but the layer that came in with the file stays in the list
    // under its name 2.
    EXPECT_TRUE(MaskLayerList::instance()->containsName("2"));
}

TEST_F(LayoutSessionTest, FailedReadReleasesItsFilms) {
    // The first rect is complete and the second has no layer, so the empty list below shows that a
    // read failing midway leaves no layer behind.
    writeFile(path("bad.xml"), "<figures><rect layer=\"1\" x1=\"0\" y1=\"0\" x2=\"1\" y2=\"1\"/>"
                               "<rect x1=\"0\"/></figures>");
    LayoutSession session;
    QString message;
    EXPECT_FALSE(session.read(path("bad.xml"), message));
    EXPECT_TRUE(message.endsWith("no layer number"));
    EXPECT_EQ(session.layout(), nullptr);
    EXPECT_EQ(MaskLayerList::instance()->count(), 0);
}

TEST_F(LayoutSessionTest, ExportAndSave) {
    MaskLayer* m = MaskLayerList::instance()->add("P", 0, -1, 1);
    ElemBase* anchor = manager->addAnchor();
    anchor->setFromBox({0, 0, 0}, {5, 5, 1}, 0);
    anchor->setLayerId(0, m->id());
    LayoutSession session;
    QString message;
    EXPECT_FALSE(session.save(path("none.tlc"), message));
    ASSERT_TRUE(session.exportModel(documents.byId(0)));
    EXPECT_EQ(session.figureCount(), 1);
    ASSERT_TRUE(session.save(path("out.tlc"), message));
    // The line starts with -100 and not with the layer's mask number 1; the four numbers after it
    // are x and y of the two corners given to setFromBox.
    EXPECT_TRUE(readFile(path("out.tlc")).contains("<B>\n-100 0 0 5 5\n</B>"));
}
