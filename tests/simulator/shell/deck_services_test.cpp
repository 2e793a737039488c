/*
 * Reads decks from a temporary folder and checks what reading leaves behind in the task options,
 * the shell variables, the word classes and the include path. SetUp makes the folder with a lib
 * subfolder, and TearDown deletes both with their contents. The read method writes its text to the
 * same file each time, so a second call replaces the deck on disk while the first circuit stays in
 * circuit_list.
 */
#include "simulator/shell/deck_services.h"

#include <filesystem>
#include <fstream>

#include <unistd.h>

#include "simulator/input/include_files.h"
#include "simulator/shell/bridge.h"
#include "simulator/shell/front_end_fixture.h"

namespace {

class DeckServices : public FrontEndTest {
protected:
    void SetUp() override {
        FrontEndTest::SetUp();
        ASSERT_EQ(frontend_sim_init(), 0);
        folder_ = std::filesystem::temp_directory_path() /
                  ("velmora-deck-services-" + std::to_string(getpid()));
        std::filesystem::create_directories(folder_ / "lib");
    }

    void TearDown() override {
        std::filesystem::remove_all(folder_);
        FrontEndTest::TearDown();
    }

    int read(const std::string& text) {
        std::filesystem::path deck = folder_ / "deck.cir";
        std::ofstream(deck) << text;
        // Passes on the result of read_deck, which is 0 when the deck was read. The temporary
        // output stream above is already closed at this point.
        return read_deck(false, std::fopen(deck.c_str(), "r"), deck.c_str());
    }

    std::filesystem::path folder_;
};

// reltol is written twice and keeps the first value, 1e-2. abstol occurs only in the later card
// inside .control, so it is taken from there.
TEST_F(DeckServices, OptionsCardsFirstWrittenValueWins) {
    ASSERT_EQ(read("options deck\n"
                   ".options reltol=1e-2 itl1=300\n"
                   "v1 1 0 1\nr1 1 0 1k\n"
                   ".control\n.options reltol=1e-5 abstol=1e-9\n.endc\n"
                   ".op\n.end\n"),
              0)
        << err();
    ASSERT_NE(current_circuit, nullptr);
    TaskRecord* task = current_circuit->default_task;
    EXPECT_DOUBLE_EQ(task->reltol, 1e-2);
    EXPECT_DOUBLE_EQ(task->abstol, 1e-9) << "an options card inside .control still applies";
    EXPECT_EQ(task->dc_max_iter, 300);
    std::optional<WordList> reltol = evaluate_variable("reltol");
    ASSERT_TRUE(reltol) << "the options are the circuit's variables";
    // reltol was found although the shell's own list is empty, so the options are kept with the
    // circuit.
    EXPECT_TRUE(variable_list.empty());
}

TEST_F(DeckServices, ReadingRestoresStreamsAndControlLevel) {
    std::FILE* before = current_output;
    ASSERT_EQ(read("t\nr1 1 0 1\n.end\n"), 0) << err();
    EXPECT_EQ(current_output, before);
    EXPECT_EQ(stack_depth, 0);
    EXPECT_EQ(class_to_wordlist(class_circuit_titles), WordList{"t"});
}

TEST_F(DeckServices, NodeAndDeviceClassesFollowTheCurrentCircuit) {
    ASSERT_EQ(read("first\nr1 1 0 1\n.end\n"), 0);
    // Added while the first circuit is current. Reading the second deck must move this name into
    // the first circuit's device_names and leave the class empty.
    cp_addkword(class_devices, "r1");
    ASSERT_EQ(read("second\nr2 1 0 1\n.end\n"), 0);
    EXPECT_TRUE(class_to_wordlist(class_devices).empty()) << "the new circuit starts empty";
    // The newest circuit is at the head of the list, so the first deck is reached through next.
    ASSERT_NE(circuit_list->next, nullptr);
    EXPECT_EQ(circuit_list->next->device_names, std::vector<std::string>{"r1"});
}

TEST_F(DeckServices, InputPathComesFromSourcepath) {
    // The file lies in lib and not beside the deck, so the include can be resolved only through
    // sourcepath. The entry "nowhere" shows that a folder without the file does not end the
    // search.
    std::ofstream(folder_ / "lib" / "part.inc") << "r2 1 0 2k\n";
    com_set({"sourcepath", "=", "(", "nowhere", folder_.string() + "/lib", ")"});
    ASSERT_EQ(read("include deck\nv1 1 0 1\n.include part.inc\n.op\n.end\n"), 0) << err();
    ASSERT_TRUE(source_path_elements);
    EXPECT_EQ(source_path_elements()->size(), 2u);
    com_unset({"sourcepath"});
    // After the variable is gone the call yields no list at all, which is not the same as an empty
    // one.
    EXPECT_FALSE(source_path_elements());
}

} // namespace
