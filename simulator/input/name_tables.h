// The name tables of one loaded deck: every name that reaches the simulator core is interned here
// once, so the core can compare names by pointer. Node names live in the terminal table beside
// their nodes; every other name in the name table. The tables also keep the deck's default model
// of each card kind, and provide the front end's new_uid and delete_uid.
//
// Ownership: names handed to the tables are `char*` in new storage (mem_alloc, str_copy). A name
// entered is copied into the tables' own blocks and the argument freed; the tables hand out the
// copy from then on. name_tables_free frees the entries, not the names: circuits, models,
// instances, jobs and plots go on pointing at them, so the blocks move to a process-wide store
// kept until the exit. name_forget and terminal_forget unlink a name; its bytes stay in the block.
//
// Single-threaded.
#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <vector>

#include "simulator/core/records.h"

// The link to an entry of a table: 1 + its place among the table's entries; 0 for none. Half a
// pointer, for the million entries and buckets of a large deck.
using NameLink = std::uint32_t;

struct NameEntry {
    char* name; // null once forgotten
    NameLink next;
    // Of the name's text: a lookup passes the other names of its bucket without reading them.
    std::uint32_t hash;
};

struct TerminalEntry {
    char* name; // null once forgotten
    NodeRecord* node;
    NameLink next;
    std::uint32_t hash;
};

struct NameTables {
    std::vector<NameLink> name_table;     // bucket heads, name_table_size of them
    std::vector<NameLink> terminal_table; // bucket heads, terminal_table_size of them
    // Five quarters of the card count (at least 1) and half of it plus one; each doubles when it
    // holds as many entries as buckets.
    int name_table_size = 1;
    int terminal_table_size = 1;
    // The entries of both tables in the order they were made. A deque never moves them, and
    // freeing the tables walks this storage in one direction instead of every chain.
    std::deque<NameEntry> name_entries;
    std::deque<TerminalEntry> terminal_entries;
    // The stored names, cut one after the other from blocks: a large deck stores a million names
    // of a few bytes each, which the heap would each round up to its smallest block.
    std::vector<std::unique_ptr<char[]>> name_blocks;
    char* name_block_next = nullptr;
    std::size_t name_block_left = 0;
    // The default model of each card kind, by the device type of the card's own kind; owned by
    // the circuit's model lists, null until a card of the kind first needs one.
    std::vector<ModelHeader*> default_models =
        std::vector<ModelHeader*>(static_cast<size_t>(device_type_count));
};

// New tables for a deck of `card_count` cards (the title counted; values below 1 count as 1).
NameTables* name_tables_create(int card_count);
// Frees both tables, their entries and the record; the names stay valid (see above). Null is
// ignored.
void name_tables_free(NameTables* tables);

// Asks the memory for the buckets that the first words of a card's text will use: the first in
// the name table (an element's name), the next two in the terminal table (its first nodes).
// The card pass calls it one card ahead: in a deck of 100k cards a bucket lies in memory that
// the cache no longer holds, and it is on its way while the card before is parsed. Changes
// nothing in the tables.
void name_tables_prefetch(NameTables* tables, const char* text);

// Interns `*name` (new storage, owned by the caller until entered). An equal name is stored: the
// argument is freed, `*name` becomes the stored pointer, result 2. Otherwise a copy is entered,
// the argument is freed and `*name` becomes the copy, result 0.
int name_intern(char** name, NameTables* tables);
// As name_intern, but an argument with a stored twin is not freed (the caller still owns it).
int name_intern_keep(char** name, NameTables* tables);
// Removes the entry whose stored pointer is `name` (identity, not text) and frees entry and name.
// 0, also when nothing matched.
int name_forget(NameTables* tables, const char* name);

// Finds the node named `*name`, or creates it with the core's node_create. Stored: the argument
// is freed, `*name` and `*node` become the stored name and node, result 2. Otherwise the node is
// made with a copy of the name, which is entered with it (the argument freed, `*name` the copy),
// result 0. A failure of node_create is returned; nothing is entered then and the caller keeps
// the name.
int terminal_find_or_create(char** name, CircuitRecord* circuit, NodeRecord** node,
                            NameTables* tables);
// As terminal_find_or_create, but a missing node is made by the core's node_ground.
int ground_find_or_create(CircuitRecord* circuit, char** name, NameTables* tables,
                          NodeRecord** node);
// Enters `*name` with `*node`. Stored already: the argument is freed, `*name` becomes the stored
// name and `*node` the stored node, result 2. Otherwise a copy is entered as name_intern does,
// result 0.
int terminal_enter(char** name, NameTables* tables, NodeRecord** node);
// As name_forget, on the terminal table.
int terminal_forget(NameTables* tables, const char* name);

// The SimFrontEnd slot new_uid: builds "base#suffix" (or the suffix alone without a base) and
// interns it in the tables attached to `circuit` (CircuitRecord::name_tables), so the names a
// circuit makes while it loads or runs stay with that circuit's deck. Kind 16 (node) enters it
// with `*object`, the node, and an existing node name puts the stored node into `*object`. Kinds
// 1, 2, 4, 8, 32 go to the name table. 0 with `*uid` set, also when the name existed; 7 for any
// other kind; 1 when the circuit has no tables.
int uid_new(CircuitRecord* circuit, Uid* uid, Uid base, const char* suffix, int kind,
            void** object);
// The SimFrontEnd slot delete_uid: kinds 1, 2, 4, 8, 32 name_forget, kind 16 terminal_forget;
// 0. Any other kind: 7. Works on the circuit's tables like uid_new (0 when it has none).
int uid_delete(CircuitRecord* circuit, Uid uid, int kind);

// The index in device_array of the first device whose name equals `name` exactly; -1 when none.
int device_type_by_name(const char* name);
// True when the table of device type `type` can make models and instances; the kinds not built
// yet keep a table that holds only their name.
bool device_type_available(int type);
