/*
 * Checks that documents take increasing ids and own their element manager, and that the list finds
 * a document or creates the missing one. The real manager is replaced through hooks: each created
 * manager becomes a record in g_live, reset counts on that record, and destroy erases it. The
 * hooks must be installed before a document asks for a manager, which SetUp ensures, and TearDown
 * expects the map to be empty again. Expected ids are counted from PMCdata::nextId(), so no test
 * relies on an absolute number.
 */
#include "design/model/document.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>

namespace {

// Stands in for the element manager: the documents only create, reset and destroy it.
struct FakeManager {
    int documentId;
    int resets = 0;
};

// The key is the record's own address cast to a manager handle. The map owns the record, so
// erasing the entry frees it and leaves the handle dangling.
std::map<const ElemManager*, std::unique_ptr<FakeManager>> g_live;
int g_destroyed = 0;

// Looks the handle up without dereferencing it, so null or destroyed managers give nullptr and a
// test can assert that a manager is live.
FakeManager* fake(const ElemManager* manager) {
    auto it = g_live.find(manager);
    return it == g_live.end() ? nullptr : it->second.get();
}

class DocumentTest : public ::testing::Test {
protected:
    void SetUp() override {
        ElemManagerHooks hooks;
        hooks.create = [](int documentId) {
            auto record = std::make_unique<FakeManager>(FakeManager{documentId});
            // The address is taken before the move; moving the unique_ptr leaves the record where
            // it is, so the handle stays valid.
            auto* handle = reinterpret_cast<ElemManager*>(record.get());
            g_live[handle] = std::move(record);
            return handle;
        };
        // Needs a live handle, so a document without a manager must not call it.
        hooks.reset = [](ElemManager* manager) { ++fake(manager)->resets; };
        hooks.destroy = [](ElemManager* manager) {
            ASSERT_EQ(g_live.erase(manager), 1u) << "destroyed twice or never created";
            ++g_destroyed;
        };
        setElemManagerHooks(hooks);
        g_destroyed = 0;
    }
    void TearDown() override {
        setElemManagerHooks(ElemManagerHooks());
        EXPECT_TRUE(g_live.empty()) << "every manager is destroyed with its document";
        // Keeps a leak in one test from failing the following ones too.
        g_live.clear();
    }

    // Windows are only compared by address.
    ModelFrame* window(int n) { return reinterpret_cast<ModelFrame*>(&m_windows[n]); }

private:
    // Only the four distinct addresses matter, so window(n) takes n from 0 to 3.
    char m_windows[4] = {};
};

TEST_F(DocumentTest, DocumentsTakeConsecutiveIdsAndOwnTheirManager) {
    const int first = PMCdata::nextId();
    auto a = std::make_unique<PMCdata>();
    auto b = std::make_unique<PMCdata>();
    EXPECT_EQ(a->id(), first);
    EXPECT_EQ(b->id(), first + 1);
    EXPECT_EQ(a->manager(), nullptr);
    EXPECT_EQ(a->window(), nullptr);

    a->createManager();
    ASSERT_NE(fake(a->manager()), nullptr);
    EXPECT_EQ(fake(a->manager())->documentId, first);
    a->setWindow(window(0));
    a->clear();
    EXPECT_EQ(fake(a->manager())->resets, 1);
    EXPECT_EQ(a->id(), first) << "clear keeps the id and the window";
    EXPECT_EQ(a->window(), window(0));
    b->clear(); // no manager yet: nothing to reset
    a.reset();
    EXPECT_EQ(g_destroyed, 1);
}

TEST_F(DocumentTest, ByFrameFindsOrCreatesTheWindowsDocument) {
    const int first = PMCdata::nextId();
    PMCdataList list;
    PMCdata* doc = list.byFrame(window(0));
    EXPECT_EQ(doc->id(), first);
    EXPECT_EQ(doc->window(), window(0));
    ASSERT_NE(fake(doc->manager()), nullptr);
    EXPECT_EQ(fake(doc->manager())->documentId, first);
    EXPECT_EQ(list.byFrame(window(0)), doc);
    EXPECT_EQ(list.count(), 1);

    PMCdata* second = list.byFrame(window(1));
    EXPECT_NE(second, doc);
    EXPECT_EQ(second->id(), first + 1);
    EXPECT_EQ(list.count(), 2);
    EXPECT_EQ(list.byManager(second->manager()), second);
    EXPECT_EQ(list.byId(first), doc);
    EXPECT_EQ(list.count(), 2) << "lookups that find a document create nothing";
}

TEST_F(DocumentTest, ByIdCreatesTheMissingDocumentWithExactlyThatId) {
    const int first = PMCdata::nextId();
    PMCdataList list;
    list.byFrame(window(0));
    list.byFrame(window(1));
    // The counter stands at first + 2 here; the request moves it past first + 5, so the next
    // window gets first + 6 and first + 2 to first + 4 stay unheld.
    PMCdata* far = list.byId(first + 5);
    EXPECT_EQ(far->id(), first + 5);
    EXPECT_EQ(fake(far->manager())->documentId, first + 5);
    EXPECT_EQ(far->window(), nullptr);
    EXPECT_EQ(list.count(), 3);
    EXPECT_EQ(list.byFrame(window(2))->id(), first + 6) << "later documents get higher ids";
    EXPECT_EQ(list.byId(first + 5), far);

    // An id the counter has passed but no document holds.
    PMCdata* passed = list.byId(first + 3);
    EXPECT_EQ(passed->id(), first + 3);
    EXPECT_EQ(list.count(), 5);
}

TEST_F(DocumentTest, ByManagerCreatesADocumentForAnUnknownManager) {
    PMCdataList list;
    PMCdata* known = list.byFrame(window(0));
    // The address of a local gives a handle that no document can hold.
    int unrelated = 0;
    auto* stranger = reinterpret_cast<const ElemManager*>(&unrelated);
    PMCdata* created = list.byManager(stranger);
    EXPECT_NE(created, known);
    EXPECT_NE(created->manager(), stranger) << "the new document has a manager of its own";
    ASSERT_NE(fake(created->manager()), nullptr);
    EXPECT_EQ(list.count(), 2);
}

TEST_F(DocumentTest, TheListDeletesItsDocumentsAndTheirManagers) {
    {
        PMCdataList list;
        list.byFrame(window(0));
        list.byId(PMCdata::nextId() + 2);
        list.byFrame(nullptr); // finds the window-less document created by byId
        EXPECT_EQ(list.count(), 2);
    }
    EXPECT_EQ(g_destroyed, 2);
}

} // namespace
