/*
 * Checks a growable array through its size, capacity and data pointer, so that a test can tell a
 * reallocation from the reuse of existing room. Two helpers build an int array by appending and
 * copy its elements into a vector for comparison. The int tests cover growth, shrinking, removal,
 * copying and searching. The last two repeat parts of this for class elements and for char
 * pointers, where the array owns the strings it holds and every copy needs strings of its own.
 */
#include "design/model/ary1d.h"
#include "design/model/vec3.h"

#include <QString>
#include <gtest/gtest.h>

namespace {

Ary1d<int> intArray(std::initializer_list<int> values) {
    Ary1d<int> a;
    for (int v : values)
        a.append(v);
    return a;
}

std::vector<int> contents(const Ary1d<int>& a) {
    return std::vector<int>(a.data(), a.data() + a.size());
}

TEST(Ary1d, AppendDoublesTheRoomSoManyAppendsReallocateRarely) {
    Ary1d<int> a;
    EXPECT_EQ(a.data(), nullptr);
    a.append(7);
    EXPECT_EQ(a.size(), 1);
    EXPECT_EQ(a.capacity(), 1);
    int reallocations = 0;
    const int* storage = a.data();
    // Starts at 1, so element i holds i, except for the 7 at index 0.
    for (int i = 1; i < 1000000; ++i) {
        a.append(i);
        if (a.data() != storage) ++reallocations;
        storage = a.data();
    }
    EXPECT_EQ(a.size(), 1000000);
    EXPECT_EQ(a.capacity(), 1 << 20);
    // Capacity runs 1, 2, 4 and so on up to 1 << 20 = 1048576, the first power of two that holds
    // 1000000 elements. That is 20 doublings after the first append.
    EXPECT_EQ(reallocations, 20);
    EXPECT_EQ(a.at(0), 7);
    EXPECT_EQ(a.at(999999), 999999);
}

TEST(Ary1d, GrowthKeepsTheFillValueAndTheOwnedStrings) {
    Ary1d<int> filled;
    filled.setFillValue(-1);
    for (int i = 0; i < 3; ++i)
        filled.append(i);
    // Three appends leave a capacity of 4, so this exposes a slot that no append has written.
    filled.setSize(4);
    EXPECT_EQ(filled.at(3), -1) << "room made by growth holds the fill value";
    Ary1d<char*> texts;
    for (const char* word : {"a", "bb", "ccc"})
        texts.append(Ary1d<char*>::dupString(word));
    EXPECT_STREQ(texts.at(0), "a");
    EXPECT_STREQ(texts.at(2), "ccc");
    EXPECT_EQ(texts.capacity(), 4);
    texts.setSize(4);
    EXPECT_EQ(texts.at(3), nullptr) << "room made by growth without a fill value is empty";
}

TEST(Ary1d, ReserveKeepsTheElementsAndLetsAppendsReuseTheRoom) {
    Ary1d<int> a = intArray({1, 2});
    a.reserve(6);
    EXPECT_EQ(contents(a), (std::vector<int>{1, 2}));
    EXPECT_EQ(a.capacity(), 6);
    const int* storage = a.data();
    for (int i = 3; i <= 6; ++i)
        a.append(i);
    EXPECT_EQ(a.data(), storage);
    EXPECT_EQ(contents(a), (std::vector<int>{1, 2, 3, 4, 5, 6}));
    // A request below the current capacity changes nothing; only resize gives room back.
    a.reserve(2);
    EXPECT_EQ(a.capacity(), 6);
}

TEST(Ary1d, ResizeUsesFillValueAndShrinksExactly) {
    Ary1d<int> a = intArray({1, 2, 3});
    a.setFillValue(-1);
    a.resize(5);
    EXPECT_EQ(contents(a), (std::vector<int>{1, 2, 3, -1, -1}));
    EXPECT_EQ(a.capacity(), 5);
    a.resize(2);
    EXPECT_EQ(contents(a), (std::vector<int>{1, 2}));
    EXPECT_EQ(a.capacity(), 2);
    a.resize(0);
    EXPECT_EQ(a.size(), 0);
    EXPECT_EQ(a.data(), nullptr);
}

TEST(Ary1d, RemoveAtKeepsStorageAndIgnoresBadIndexes) {
    Ary1d<int> a = intArray({10, 20, 30});
    const int room = a.capacity();
    // Index 3 equals the size, so it is the first one past the end.
    a.removeAt(3);
    a.removeAt(-1);
    EXPECT_EQ(contents(a), (std::vector<int>{10, 20, 30}));
    a.removeAt(0);
    EXPECT_EQ(contents(a), (std::vector<int>{20, 30}));
    EXPECT_EQ(a.capacity(), room);
    const int* storage = a.data();
    a.append(40);
    EXPECT_EQ(a.data(), storage) << "append reuses the room left by removal";
    EXPECT_EQ(contents(a), (std::vector<int>{20, 30, 40}));
}

TEST(Ary1d, AtGrowAndSetSizeReuseCapacity) {
    Ary1d<int> a;
    a.resize(8);
    a.setSize(2);
    const int* storage = a.data();
    a.atGrow(4) = 9;
    EXPECT_EQ(a.size(), 5);
    EXPECT_EQ(a.capacity(), 8);
    EXPECT_EQ(a.data(), storage);
    EXPECT_EQ(a.at(4), 9);
    // Index 9 needs 10 elements and only 8 fit. The new capacity is exactly 10, not the 16 that
    // doubling would give.
    a.atGrow(9) = 1;
    EXPECT_EQ(a.size(), 10);
    EXPECT_EQ(a.capacity(), 10);
}

TEST(Ary1d, CopiesTakeTheSizeAsCapacityAndKeepTheFillValue) {
    Ary1d<int> a;
    a.resize(10);
    // Size 2 in a room of 10 lets the checks below tell a copied size from a copied capacity.
    a.setSize(2);
    a.at(0) = 4;
    a.at(1) = 5;
    a.setFillValue(-1);
    Ary1d<int> assigned = intArray({1, 2, 3, 4, 5, 6});
    assigned = a;
    Ary1d<int> copied(a);
    for (Ary1d<int>* c : {&assigned, &copied}) {
        EXPECT_EQ(contents(*c), (std::vector<int>{4, 5}));
        EXPECT_EQ(c->capacity(), 2);
        c->resize(3);
        EXPECT_EQ(c->at(2), -1);
    }
    Ary1d<int>& self = a;
    // Self-assignment must not release the storage before its elements are read.
    a = self;
    EXPECT_EQ(a.size(), 2);
    EXPECT_EQ(a.at(1), 5);
}

TEST(Ary1d, IndexOfFindsFirstMatch) {
    EXPECT_EQ(Ary1d<int>().indexOf(1), -1);
    Ary1d<int> a = intArray({3, 5, 5, 3});
    EXPECT_EQ(a.indexOf(5), 1);
    EXPECT_EQ(a.indexOf(3), 0);
    EXPECT_EQ(a.indexOf(8), -1);
    a.fill(2);
    EXPECT_EQ(contents(a), (std::vector<int>{2, 2, 2, 2}));
}

TEST(Ary1d, ClassElementsStartDefaultConstructed) {
    Ary1d<Vec3> v;
    v.resize(2);
    EXPECT_EQ(v.at(1), Vec3(0, 0, 0));
    Ary1d<QString> s;
    s.resize(2);
    EXPECT_TRUE(s.at(0).isEmpty());
    Ary1d<QString> filled(3, QStringLiteral("a"));
    EXPECT_EQ(filled.size(), 3);
    EXPECT_EQ(filled.at(2), QStringLiteral("a"));
    EXPECT_EQ(Ary1d<int>(0, 1).data(), nullptr);
}

// Runs clean under the sanitizer build: every string is freed exactly once.
TEST(Ary1d, ByteStringArrayOwnsItsStrings) {
    using Strings = Ary1d<char*>;
    Strings a;
    a.append(Strings::dupString("one"));
    a.append(Strings::dupString("two"));
    a.append(Strings::dupString("three"));
    a.append(nullptr);
    Strings copy(a);
    EXPECT_NE(copy.at(0), a.at(0)) << "copies own their own strings";
    EXPECT_STREQ(copy.at(2), "three");
    // A local array has an address of its own, so indexOf can find it only by comparing text. The
    // array must also copy it in fill and setFillValue, since it cannot be freed as an owned
    // string.
    char probe[] = "two";
    EXPECT_EQ(a.indexOf(probe), 1);
    a.removeAt(0);
    EXPECT_STREQ(a.at(0), "two");
    a.append(Strings::dupString("four"));
    EXPECT_STREQ(a.at(3), "four");
    // Drops "three", the null entry and "four", so shrinking has to cope with null among the owned
    // strings.
    a.resize(1);
    EXPECT_STREQ(a.at(0), "two");
    Strings assigned;
    assigned = copy;
    assigned.fill(probe);
    EXPECT_STREQ(assigned.at(3), "two");
    // One shared pointer in all slots would be freed several times.
    EXPECT_NE(assigned.at(0), assigned.at(1));
    assigned.setFillValue(probe);
    assigned.resize(6);
    EXPECT_STREQ(assigned.at(5), "two");
}

} // namespace
