/*
 * Feeds short SSL texts through SSLFile and checks the outlines and the bounding box the manager
 * holds afterwards. Each read() overwrites the same cad.ssl and fills the fixture's one manager,
 * so polygons(), polylines() and expectBox() report on the latest read. Plane 0 keeps x and y,
 * plane 1 y and z, plane 2 x and z. An outline is a flat list with two numbers per point.
 */
#include "design/files/ssl_file.h"
#include "layout_fixture.h"

class SslFileTest : public LayoutTest {
protected:
    bool read(const QString& text, int plane) {
        writeFile(path("cad.ssl"), text);
        SSLFile file;
        file.setManager(manager);
        return file.read(path("cad.ssl"), plane);
    }
    QList<QList<double>> polygons() const {
        Ary1d<Ary1d<double>*> lists;
        manager->outlinePolygons(lists);
        return toLists(lists);
    }
    QList<QList<double>> polylines() const {
        Ary1d<Ary1d<double>*> lists;
        manager->outlinePolylines(lists);
        return toLists(lists);
    }
    // Copies the numbers out, so a result kept by a test does not change with a later read.
    static QList<QList<double>> toLists(const Ary1d<Ary1d<double>*>& lists) {
        QList<QList<double>> out;
        for (int i = 0; i < lists.size(); ++i) {
            QList<double> points;
            for (int k = 0; k < lists.at(i)->size(); ++k) points.append(lists.at(i)->at(k));
            out.append(points);
        }
        return out;
    }
    void expectBox(const Vec3& lo, const Vec3& hi) {
        // A failed ASSERT leaves only this helper; the calling test carries on.
        ASSERT_TRUE(manager->hasOutlineBounds());
        Vec3 min, max;
        manager->viewBounds(min, max);
        EXPECT_TRUE(near3(min, lo));
        EXPECT_TRUE(near3(max, hi));
    }
};

// Four vertices, one face, no extra lines; the face counts its vertices from 1.
const char* const kSquare = "SOLId,4,1,0\n0,0,2\n1,0,2\n1,1,2\n0,1,2\n1,2,3,4\n";

TEST_F(SslFileTest, OnlyCommentsGiveAnEmptyBox) {
    ASSERT_TRUE(read("// header\n\n/ more\n", 0));
    EXPECT_TRUE(polygons().isEmpty());
    expectBox({0, 0, 0}, {0, 0, 0});
}

TEST_F(SslFileTest, SolidFacesAreProjectedOntoThePlane) {
    ASSERT_TRUE(read(kSquare, 0));
    ASSERT_EQ(polygons().size(), 1);
    EXPECT_EQ(polygons()[0], QList<double>({0, 0, 1, 0, 1, 1, 0, 1}));
    expectBox({0, 0, 0}, {1, 1, 0});

    ASSERT_TRUE(read(kSquare, 1));
    EXPECT_EQ(polygons()[0], QList<double>({0, 2, 0, 2, 1, 2, 1, 2}));
    // The axis the plane drops is 0 in the box: x here, though the square's x runs from 0 to 1.
    expectBox({0, 0, 2}, {0, 1, 2});
}

TEST_F(SslFileTest, QuotedFacesExtraLinesAndBadIndexes) {
    ASSERT_TRUE(read("SOLId,3,2,2 \"name\"\n0,0,0\n4,0,0\n0,3,0\n\"1,2,3\" tail\n1,2,9\n"
                     "skipped\n/ comment\nskipped 1\nskipped 2\nPOLYLINE,1\n2\n0,0,0\n5,5,0\n",
                     0));
    ASSERT_EQ(polygons().size(), 1); // the face naming vertex 9 is dropped
    EXPECT_EQ(polygons()[0], QList<double>({0, 0, 4, 0, 0, 3}));
    ASSERT_EQ(polylines().size(), 1);
    // The box spans both kinds of outline: the polygon alone would end at 4,3.
    expectBox({0, 0, 0}, {5, 5, 0});
}

TEST_F(SslFileTest, IndentedSectionLineIsIgnored) {
    ASSERT_TRUE(read("  SOLId,1,1,0\n1,1,1\n", 0));
    EXPECT_TRUE(polygons().isEmpty());
}

TEST_F(SslFileTest, AreasAndPolylinesSkipZeroCounts) {
    // The zero count uses up none of the area's two loops: the loops of 3 and 2 points both
    // arrive.
    ASSERT_TRUE(read("AREA,1\n2\n3\n0,0,0\n/ between\n1,0,0\n1,1,0\n0\n2\n0,0,0\n0,2,0\n"
                     "POLYLINE,2\n0\n3\n0,0,1\n1,0,1\n2,0,1\n2\n0,0,1\n0,1,1\n",
                     2));
    ASSERT_EQ(polygons().size(), 2);
    EXPECT_EQ(polygons()[0], QList<double>({0, 0, 1, 0, 1, 0}));
    ASSERT_EQ(polylines().size(), 2);
    EXPECT_EQ(polylines()[0].size(), 6);
    EXPECT_EQ(polylines()[1].size(), 4);
}

TEST_F(SslFileTest, TruncatedFileKeepsWhatWasReadButNoBox) {
    // The second polyline promises 5 points and the file ends after 3, so only the first is kept.
    EXPECT_FALSE(read("POLYLINE,2\n2\n0,0,0\n1,1,0\n5\n0,0,0\n1,0,0\n2,0,0\n", 0));
    EXPECT_EQ(polylines().size(), 1);
    EXPECT_FALSE(manager->hasOutlineBounds());
    SSLFile missing;
    missing.setManager(manager);
    EXPECT_FALSE(missing.read(path("none.ssl"), 0));
    // A failed open also drops the polyline left from the read before.
    EXPECT_TRUE(polylines().isEmpty());
}

// Counts are numbers in the file; a crafted one must end the read, never the program.
TEST_F(SslFileTest, CountsTheFileCannotBackEndTheRead) {
    const char* const crafted[] = {
        "SOLId,2000000000,1,0\n",
        "SOLId,1,2000000000,0\n0,0,0\n1\n",
        "POLYLINE,2000000000\n2000000000\n0,0,0\n",
    };
    for (const char* text : crafted) {
        EXPECT_FALSE(read(QString::fromLatin1(text), 0)) << text;
        EXPECT_FALSE(manager->hasOutlineBounds()) << text;
    }
    // An area count beyond the file ends the areas with the last one the file holds.
    EXPECT_TRUE(read("AREA,2000000000\n1\n3\n0,0,0\n1,0,0\n0,1,0\n", 0));
    EXPECT_EQ(polygons().size(), 1);
}
