// The ".options" card met by the card pass: options set on the task, and the messages that refuse
// the deck.
#include "simulator/input/options_card.h"

#include <gtest/gtest.h>

#include <string>

#include "simulator/core/sim_interface.h"
#include "simulator/input/name_tables.h"

namespace {

class OptionsCardTest : public ::testing::Test {
protected:
    OptionsCardTest() {
        circuit_create(&circuit);
        tables = name_tables_create(4);
        task_create(circuit, &task, nullptr);
    }
    ~OptionsCardTest() override {
        task_delete(circuit, task);
        circuit_destroy(circuit);
        name_tables_free(tables);
    }

    // Runs the handler on ".options <rest>"; the card's error text.
    std::string read(const std::string& rest) {
        card.text = ".options " + rest;
        card.error_text().clear();
        EXPECT_EQ(dot_options(circuit, task, &card, card.text.data() + 9, tables), 0);
        return card.error_text();
    }

    CircuitRecord* circuit = nullptr;
    NameTables* tables = nullptr;
    TaskRecord* task = nullptr;
    CardRecord card;
};

TEST_F(OptionsCardTest, settable_options_reach_the_task) {
    EXPECT_EQ(read("reltol=1e-4 itl1=500 temp=50 method=trap noopiter gminsteps 20"), "");
    EXPECT_EQ(task->reltol, 1e-4);
    EXPECT_EQ(task->dc_max_iter, 500);
    EXPECT_DOUBLE_EQ(task->temp, 323.15);
    EXPECT_EQ(task->method, 1);
    EXPECT_TRUE(task->option_flags & option_noopiter);
    EXPECT_EQ(task->num_gmin_steps, 20);
}

TEST_F(OptionsCardTest, messages_for_options_that_are_not_set) {
    struct Case {
        const char* rest;
        const char* error_text;
    };
    const Case cases[] = {
        {"acct", " Warning: acct not yet implemented - ignored \n"},
        {"itl5=20 reltol=1e-2", " Warning: itl5 not yet implemented - ignored \n"},
        {"foo 3", " Error: unknown option - ignored\n\n Error: unknown option - ignored\n"},
        {"totiter=3", " Error: unknown option - ignored\n\n Error: unknown option - ignored\n"},
        {"method=euler", "Warning:  can't set optione method\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rest);
        EXPECT_EQ(read(c.rest), c.error_text);
    }
    // The value after a not-implemented option is read with it, not taken as a name.
    EXPECT_EQ(task->reltol, 1e-2);
}

} // namespace
