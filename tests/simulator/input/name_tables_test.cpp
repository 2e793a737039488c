/*
 * Checks that equal texts share one stored string, that terminal names lead to one node, and that
 * device type names lead to an index. Interning takes a heap copy by the address of the caller's
 * pointer and may swap that pointer for the stored one, so later checks compare addresses, not
 * texts. The status tells the cases apart: 0 means newly stored or done, 2 means already there.
 * The uid calls find their tables through the circuit, which is why the fixture links the two.
 */
#include "simulator/input/name_tables.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "simulator/core/sim_interface.h"
#include "simulator/input/fake_devices.h"
#include "simulator/util/utilities.h"

namespace {

// The circuit points at the tables but does not own them: the destructor frees them separately,
// after the circuit that refers to them is gone.
class NameTablesTest : public ::testing::Test {
protected:
    NameTablesTest() {
        circuit_create(&circuit);
        tables = name_tables_create(9);
        circuit->name_tables = tables;
    }
    ~NameTablesTest() override {
        circuit_destroy(circuit);
        name_tables_free(tables);
    }

    CircuitRecord* circuit = nullptr;
    NameTables* tables = nullptr;
};

// Sizes follow the expected card count: 9 cards give 11 name slots and 5 terminal slots. A count
// of 0 must still give one slot in both tables.
TEST_F(NameTablesTest, tables_are_sized_from_the_card_count) {
    EXPECT_EQ(tables->name_table_size, 11);
    EXPECT_EQ(tables->terminal_table_size, 5);
    NameTables* smallest = name_tables_create(0);
    EXPECT_EQ(smallest->name_table_size, 1);
    EXPECT_EQ(smallest->terminal_table_size, 1);
    name_tables_free(smallest);
}

// Far more names than the card count foresaw: the tables grow, and every name, a forgotten one
// aside, is still found under its stored pointer.
TEST_F(NameTablesTest, tables_grow_and_keep_finding_every_name) {
    std::vector<const char*> names;
    std::vector<const char*> nodes;
    for (int i = 0; i < 1000; i++) {
        char* name = str_copy(("r" + std::to_string(i)).c_str());
        ASSERT_EQ(name_intern(&name, tables), 0);
        names.push_back(name);
        char* node_name = str_copy(("n" + std::to_string(i)).c_str());
        NodeRecord* node = nullptr;
        ASSERT_EQ(terminal_find_or_create(&node_name, circuit, &node, tables), 0);
        nodes.push_back(node_name);
        // Forgetting in mid-growth checks that a later resize does not bring the dropped entry
        // back: r500 has to intern as new (0) below, while its neighbours report 2.
        if (i == 500) {
            EXPECT_EQ(name_forget(tables, name), 0);
        }
    }
    EXPECT_GE(tables->name_table_size, 1000);
    EXPECT_GE(tables->terminal_table_size, 1000);
    for (int i = 0; i < 1000; i++) {
        char* again = str_copy(("r" + std::to_string(i)).c_str());
        EXPECT_EQ(name_intern(&again, tables), i == 500 ? 0 : 2) << i;
        // The forgotten name now has a new stored string, so its old pointer is not comparable.
        if (i != 500) {
            EXPECT_EQ(again, names[static_cast<std::size_t>(i)]) << i;
        }
        char* node_again = str_copy(("n" + std::to_string(i)).c_str());
        NodeRecord* node = nullptr;
        EXPECT_EQ(terminal_find_or_create(&node_again, circuit, &node, tables), 2) << i;
        EXPECT_EQ(node_again, nodes[static_cast<std::size_t>(i)]) << i;
    }
}

TEST_F(NameTablesTest, interning_an_equal_text_hands_back_the_stored_name) {
    char* first = str_copy("r1");
    EXPECT_EQ(name_intern(&first, tables), 0); // a copy is stored, the argument freed
    const char* stored = first;
    EXPECT_STREQ(stored, "r1");
    char* second = str_copy("r1");
    EXPECT_EQ(name_intern(&second, tables), 2); // the copy is freed (ASan would see a leak)
    EXPECT_EQ(second, stored);

    // The keep variant redirects the pointer it is given to the stored name but leaves the passed
    // string alone, so its address is saved first; without caller_copy the string could no longer
    // be freed.
    char* kept = str_copy("r1");
    char* caller_copy = kept;
    EXPECT_EQ(name_intern_keep(&kept, tables), 2);
    EXPECT_EQ(kept, stored);
    EXPECT_STREQ(caller_copy, "r1"); // still the caller's
    mem_free(caller_copy);
}

// A status of 0 from name_forget does not prove that something was removed: the twin with equal
// text at another address also gives 0, yet the next interning still finds the stored q1. Only the
// stored pointer itself removes the entry.
TEST_F(NameTablesTest, forgetting_goes_by_identity_not_by_text) {
    char* name = str_copy("q1");
    name_intern(&name, tables);
    char twin[] = "q1";
    EXPECT_EQ(name_forget(tables, twin), 0);
    char* again = str_copy("q1");
    EXPECT_EQ(name_intern(&again, tables), 2);
    EXPECT_EQ(again, name);

    EXPECT_EQ(name_forget(tables, name), 0);
    char* fresh = str_copy("q1");
    EXPECT_EQ(name_intern(&fresh, tables), 0);
    EXPECT_EQ(name_forget(tables, "never stored"), 0);
}

// Ground has number 0 and leaves max_eq_num at 1, so the first made node, a, gets 1. Forgetting a
// terminal drops the name but does not give its number back: the same text then makes a node
// numbered 2.
TEST_F(NameTablesTest, terminals_find_their_node_or_make_it) {
    char* ground_name = str_copy("0");
    NodeRecord* ground = nullptr;
    EXPECT_EQ(ground_find_or_create(circuit, &ground_name, tables, &ground), 0);
    ASSERT_NE(ground, nullptr);
    EXPECT_EQ(ground->number, 0);

    char* zero = str_copy("0");
    NodeRecord* found = nullptr;
    EXPECT_EQ(terminal_find_or_create(&zero, circuit, &found, tables), 2);
    EXPECT_EQ(found, ground);
    EXPECT_EQ(zero, ground_name);
    EXPECT_EQ(circuit->max_eq_num, 1); // no node was made

    char* a = str_copy("a");
    NodeRecord* node_a = nullptr;
    EXPECT_EQ(terminal_find_or_create(&a, circuit, &node_a, tables), 0);
    EXPECT_EQ(node_a->number, 1);
    EXPECT_EQ(node_a->name, a);

    EXPECT_EQ(terminal_forget(tables, a), 0);
    char* a_again = str_copy("a");
    NodeRecord* remade = nullptr;
    EXPECT_EQ(terminal_find_or_create(&a_again, circuit, &remade, tables), 0);
    EXPECT_EQ(remade->number, 2);
}

// A base and a suffix are joined with '#', so vin and branch give vin#branch; without a base the
// suffix stands alone. An equal text gives the same pointer even under another type, and here the
// status is 0, not the 2 of name_intern. Type 64 is refused with 7 by both uid calls.
TEST_F(NameTablesTest, new_uid_builds_and_interns_names) {
    Uid vin = nullptr;
    EXPECT_EQ(uid_new(circuit, &vin, nullptr, "vin", uid_instance, nullptr), 0);
    Uid branch = nullptr;
    EXPECT_EQ(uid_new(circuit, &branch, vin, "branch", uid_other, nullptr), 0);
    EXPECT_STREQ(branch, "vin#branch");
    Uid time = nullptr;
    EXPECT_EQ(uid_new(circuit, &time, nullptr, "time", uid_other, nullptr), 0);
    EXPECT_STREQ(time, "time");
    Uid time_again = nullptr;
    EXPECT_EQ(uid_new(circuit, &time_again, nullptr, "time", 1, nullptr), 0);
    EXPECT_EQ(time_again, time);

    Uid unused = nullptr;
    EXPECT_EQ(uid_new(circuit, &unused, nullptr, "x", 64, nullptr), 7);
    EXPECT_EQ(uid_delete(circuit, time, 64), 7);
    EXPECT_EQ(uid_delete(circuit, time, uid_other), 0);
}

// The object argument works both ways: it offers a node for a new name and comes back as the node
// already held under an existing one. The caller must therefore go on with the returned object,
// not the one it offered.
TEST_F(NameTablesTest, new_uid_of_an_existing_node_name_hands_back_that_node) {
    NodeRecord first{};
    void* object = &first;
    Uid name = nullptr;
    EXPECT_EQ(uid_new(circuit, &name, nullptr, "n1", uid_node, &object), 0);
    EXPECT_EQ(object, &first);

    NodeRecord second{};
    object = &second;
    Uid again = nullptr;
    EXPECT_EQ(uid_new(circuit, &again, nullptr, "n1", uid_node, &object), 0);
    EXPECT_EQ(again, name);
    EXPECT_EQ(object, &first);
    // The entry refers to a record on this function's stack, so it is removed while that record
    // still exists.
    EXPECT_EQ(uid_delete(circuit, name, uid_node), 0);
}

// The names a circuit makes go to that circuit's own tables, not to whichever deck is current.
TEST_F(NameTablesTest, new_uid_uses_the_tables_of_the_circuit_it_is_given) {
    CircuitRecord* other = nullptr;
    circuit_create(&other);
    NameTables* other_tables = name_tables_create(4);
    other->name_tables = other_tables;

    Uid in_other = nullptr;
    ASSERT_EQ(uid_new(other, &in_other, nullptr, "v1#branch", uid_other, nullptr), 0);
    char* probe = str_copy("v1#branch");
    EXPECT_EQ(name_intern(&probe, tables), 0); // unknown to this circuit's tables
    EXPECT_NE(probe, in_other);
    char* probe_other = str_copy("v1#branch");
    EXPECT_EQ(name_intern(&probe_other, other_tables), 2);

    // A circuit with no tables and a null circuit are both refused with status 1.
    CircuitRecord* without = nullptr;
    circuit_create(&without);
    Uid none = nullptr;
    EXPECT_EQ(uid_new(without, &none, nullptr, "x", uid_other, nullptr), 1);
    EXPECT_EQ(uid_new(nullptr, &none, nullptr, "x", uid_other, nullptr), 1);

    circuit_destroy(without);
    circuit_destroy(other);
    name_tables_free(other_tables);
}

// Freeing the tables leaves the interned strings allocated, so records that hold such a name stay
// valid.
TEST_F(NameTablesTest, names_outlive_their_tables) {
    NameTables* deck_tables = name_tables_create(2);
    char* name = str_copy("m1");
    name_intern(&name, deck_tables);
    name_tables_free(deck_tables);
    EXPECT_STREQ(name, "m1"); // ASan checks the storage is still live
}

// Letter case counts, and an unknown or null name gives -1.
TEST(DeviceTypeByName, compares_exactly) {
    EXPECT_EQ(device_type_by_name("Resistor"), 20);
    EXPECT_EQ(device_type_by_name("resistor"), -1);
    EXPECT_EQ(device_type_by_name("Spring"), 45);
    EXPECT_EQ(device_type_by_name(nullptr), -1);
}

// The index is range checked at both ends, so the -1 of a failed name lookup can be passed
// straight in.
TEST(DeviceTypeAvailable, needs_record_factories) {
    FakeDeviceSet devices({"Beam"});
    EXPECT_TRUE(device_type_available(device_type_by_name("Resistor")));
    EXPECT_FALSE(device_type_available(device_type_by_name("Beam")));
    EXPECT_FALSE(device_type_available(-1));
    EXPECT_FALSE(device_type_available(device_type_count));
}

} // namespace
