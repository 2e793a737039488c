/*
 * Saves models built in memory, loads them into a second document and compares the two, element by
 * element and then as file text. One test covers a model with every kind of element, another the
 * smallest file, and a third a save that runs out of disk space. The last deals with defaults that
 * outlive a document and so could hide a value the loader failed to derive. The built model stays
 * in manager while the loaded one lives in a document from freshDocument.
 */
#include "support/write_failures.h"

#include "model_file_fixture.h"

#include "design/every_kind_model.h"

namespace {

class ModelFileRoundTripTest : public ModelFileTest {
protected:
    // The id -1 leaves the choice to the manager, so callers ask the element for its id
    // afterwards. T must be the class that belongs to type, since the cast is unchecked.
    template <typename T> T* add(int type, ElemGroup* group = nullptr) {
        return static_cast<T*>(manager->addElement(type, -1, group));
    }

    void buildDocument() {
        MaterialDatabase* db = MaterialDatabase::instance();
        buildEveryKindModel(manager, {db->solidIdByName(QStringLiteral("Si")),
                                      db->solidIdByName(QStringLiteral("Au"))});
    }
};

TEST_F(ModelFileRoundTripTest, every_element_kind_comes_back_equal) {
    buildDocument();
    QList<const ElemBase*> before;
    collect(*manager->rootGroup(), before);
    // A floor on the number of elements, so that the comparisons below cannot pass on a model that
    // was built nearly empty.
    ASSERT_GE(before.size(), 22);
    ASSERT_TRUE(manager->saveModel(path("model.net")));

    ElemManager* loaded = freshDocument();
    QString error;
    ASSERT_TRUE(loaded->loadModel(path("model.net"), error)) << error.toStdString();
    EXPECT_TRUE(error.isEmpty());

    QList<const ElemBase*> after;
    collect(*loaded->rootGroup(), after);
    EXPECT_EQ(after.size(), before.size());
    // Elements are matched by type and id, not by their place in the list. Names and terminal
    // nodes are compared on their own, in addition to equalElements.
    for (const ElemBase* original : before) {
        const ElemBase* back = loaded->findElement(original->type(), original->id());
        ASSERT_NE(back, nullptr) << elemTypeName(original->type()).toStdString() << original->id();
        EXPECT_TRUE(equalElements(original, back, 0)) << describe(*original) << "\n"
                                                      << describe(*back);
        EXPECT_EQ(back->name(), original->name());
        for (int k = 0; k < original->terminalCount(ElemBase::kBothDomains); ++k)
            EXPECT_EQ(back->terminalNodeFlat(k), original->terminalNodeFlat(k))
                << elemTypeName(original->type()).toStdString() << " terminal " << k;
    }
    ASSERT_EQ(loaded->nodeCount(), manager->nodeCount());
    Ary1d<Node*> nodes;
    manager->nodes(nodes);
    // Positions are compared with ==, without the tolerance of near3, so the file must carry
    // coordinates without rounding. The connection count shows that loading rebuilt the links from
    // nodes back to elements.
    for (int i = 0; i < nodes.size(); ++i) {
        const Node* original = nodes.at(i);
        const Node* back = loaded->findNode(original->id());
        ASSERT_NE(back, nullptr);
        EXPECT_EQ(back->type(), original->type());
        EXPECT_EQ(back->probe(), original->probe());
        EXPECT_EQ(back->position(), original->position());
        EXPECT_EQ(back->connectionCount(), original->connectionCount())
            << "node " << original->id();
    }
    EXPECT_TRUE(loaded->netlistEdited());
    // An edited netlist comes back verbatim, down to the two leading spaces before V1, instead of
    // being generated again.
    EXPECT_EQ(loaded->netlistText(), QStringLiteral("* edited\n  V1 1 0 DC 1\nR1 1 0 1k\n"));
    // freshDocument cleared the parameters, so finding w here proves that it was read from the
    // file.
    ASSERT_NE(GVarManager::instance()->findByName(QStringLiteral("w")), nullptr);
    EXPECT_EQ(GVarManager::instance()->findByName(QStringLiteral("w"))->value(), 4.0);

    // Groups nest as they were saved.
    int groups = 0;
    // collect flattens the groups, so the nesting needs its own check: one group under the root,
    // with exactly one group inside it.
    for (int i = 0; i < loaded->rootGroup()->count(); ++i) {
        const ElemBase* child = loaded->rootGroup()->at(i);
        if (child->type() != ElemType::ELEM_GROUP) continue;
        ++groups;
        const auto& outer = static_cast<const ElemGroup&>(*child);
        int innerGroups = 0;
        for (int k = 0; k < outer.count(); ++k)
            innerGroups += outer.at(k)->type() == ElemType::ELEM_GROUP;
        EXPECT_EQ(innerGroups, 1);
    }
    EXPECT_EQ(groups, 1);

    // Saving what was read gives the same file.
    ASSERT_TRUE(loaded->saveModel(path("again.net")));
    EXPECT_TRUE(sameText(readFile(path("again.net")), readFile(path("model.net"))));
}

TEST_F(ModelFileRoundTripTest, empty_model_is_a_self_closing_root_group) {
    ASSERT_TRUE(manager->saveModel(path("empty.net")));
    // The expected text is exact, including the space at the end of the otherwise empty "** "
    // lines.
    EXPECT_TRUE(sameText(readFile(path("empty.net")),
                         QStringLiteral("** TYPE=TALV VER=2.0\n** \n** <Header netlist=0/>\n** \n"
                                        "** \n** <ElemGroup/>\n** END\n")));
    ElemManager* loaded = freshDocument();
    QString error;
    ASSERT_TRUE(loaded->loadModel(path("empty.net"), error)) << error.toStdString();
    EXPECT_EQ(loaded->rootGroup()->count(), 0);
    EXPECT_TRUE(loaded->netlistText().isEmpty());
    EXPECT_TRUE(loaded->nodesDirty());
}

// On a full disk the save fails and the old model file stays, however small the new one.
TEST_F(ModelFileRoundTripTest, a_save_on_a_full_disk_fails_and_keeps_the_old_file) {
    write_failures::FullDisk disk(dir.path().toStdString());
    const QString file = QString::fromStdString(disk.folder()) + QStringLiteral("/model.net");
    // The old file has to be written before the disk is filled. The manager's model is empty here,
    // so even the smallest save must report failure, and it must not have truncated the existing
    // file by then.
    writeFile(file, QStringLiteral("** the previous model\n"));
    disk.fill();
    EXPECT_FALSE(manager->saveModel(file));
    disk.release();
    EXPECT_EQ(readFile(file), QStringLiteral("** the previous model\n"));
}

} // namespace

// A beam edited in its property dialog makes its values the defaults of new beams, its end points
// included; a new document forgets the remembered length but keeps the points. A beam read back
// with those very points must still get its length (and every other mirror) from them.
TEST_F(ModelFileRoundTripTest, beams_read_at_the_remembered_end_points_get_their_length) {
    auto* beam = add<Beam>(ElemType::BEAM);
    // The points are 100 apart along x, which is the length expected after loading; the laminated
    // beam's box gives 40 in the same way.
    beam->setEndPoints(Vec3(10, 20, 0), Vec3(110, 20, 0));
    beam->setParamText(Beam::kW, QStringLiteral("3"), true);
    auto* lbeam = add<LBeam>(ElemType::LBEAM);
    lbeam->setFromBox(Vec3(0, 100, 0), Vec3(40, 100, 0), 0);
    // From here on, a newly created beam starts with exactly the end points that the file will
    // contain. A loader that derived the length only when a point changes would leave it unset.
    Beam::rememberDefaults(*beam);
    LBeam::rememberDefaults(*lbeam);
    ASSERT_TRUE(manager->saveModel(path("remembered.net")));

    ElemManager* loaded = freshDocument();
    QString error;
    ASSERT_TRUE(loaded->loadModel(path("remembered.net"), error)) << error.toStdString();
    const auto* back = static_cast<const Beam*>(loaded->findElement(ElemType::BEAM, beam->id()));
    const auto* lback =
        static_cast<const LBeam*>(loaded->findElement(ElemType::LBEAM, lbeam->id()));
    ASSERT_NE(back, nullptr);
    ASSERT_NE(lback, nullptr);
    EXPECT_EQ(back->paramValue(Beam::kL), 100.0);
    // The width of 3 is checked through size(), which mirrors the parameter, to show that the
    // derived values were refreshed too.
    EXPECT_EQ(back->size().y, 3.0);
    EXPECT_TRUE(near3(back->terminalPosFlat(1), Vec3(110, 20, 0)));
    EXPECT_EQ(lback->paramValue(Beam::kL), 40.0);
    QString message;
    EXPECT_TRUE(back->validate(message)) << message.toStdString();

    // Later tests start from the built-in defaults again.
    Beam pristine(-1, -1);
    pristine.setEndPoints(Vec3(), Vec3());
    Beam::rememberDefaults(pristine);
    LBeam lpristine(-1, -1);
    lpristine.setEndPoints(Vec3(), Vec3());
    LBeam::rememberDefaults(lpristine);
    manager->reset();
}
