#include "simulator/input/name_tables.h"

#include <cstdint>
#include <cstring>
#include <iterator>
#include <limits>
#include <stdexcept>
#include <string>
#include <string_view>

#include "simulator/core/sim_interface.h"
#include "simulator/util/record_pool.h"
#include "simulator/util/utilities.h"

namespace {

// Names outlive the tables of their deck: circuits, models and plots keep pointing at them.
// Their blocks are collected here when their tables go and kept, reachable, until the process
// ends.
struct RetiredNames {
    std::vector<std::unique_ptr<char[]>> blocks;
};

RetiredNames& retired_names() {
    static RetiredNames* store = new RetiredNames();
    return *store;
}

// FNV-1a over the bytes. Names of one deck share long prefixes and differ in a few digits, so a
// plain byte sum would crowd them into a few hundred buckets whatever the table size.
std::uint32_t hash_of(std::string_view name) {
    std::uint64_t hash = 14695981039346656037ull;
    for (const char c : name) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 1099511628211ull;
    }
    return static_cast<std::uint32_t>(hash ^ (hash >> 32));
}

NameLink& bucket_of(std::vector<NameLink>& buckets, std::uint32_t hash) {
    return buckets[hash % buckets.size()];
}

// The entry of the text `name` with hash `hash`; only names of equal hash are compared.
template <class Entry>
Entry* entry_find(std::vector<NameLink>& buckets, std::deque<Entry>& entries, const char* name,
                  std::uint32_t hash) {
    for (NameLink link = bucket_of(buckets, hash); link;) {
        Entry& entry = entries[link - 1];
        if (entry.hash == hash && std::strcmp(entry.name, name) == 0) return &entry;
        link = entry.next;
    }
    return nullptr;
}

constexpr std::size_t name_block_bytes = std::size_t{1} << 16;

// A copy of `name` in the tables' blocks. A long name, and every name in the sanitizer build
// (whose checks then see each name's bounds), gets a block of its own.
char* stored_copy(NameTables* tables, const char* name) {
    const std::size_t bytes = std::strlen(name) + 1;
    char* stored;
    if (!record_pooling() || bytes > name_block_bytes / 4) {
        stored =
            tables->name_blocks.emplace_back(std::make_unique_for_overwrite<char[]>(bytes)).get();
    } else {
        if (tables->name_block_left < bytes) {
            tables->name_block_next =
                tables->name_blocks
                    .emplace_back(std::make_unique_for_overwrite<char[]>(name_block_bytes))
                    .get();
            tables->name_block_left = name_block_bytes;
        }
        stored = tables->name_block_next;
        tables->name_block_next += bytes;
        tables->name_block_left -= bytes;
    }
    std::memcpy(stored, name, bytes);
    return stored;
}

// Stores a copy of `*name` in place of the argument, which is freed.
char* store(char** name, NameTables* tables) {
    char* stored = stored_copy(tables, *name);
    mem_free(*name);
    *name = stored;
    return stored;
}

// A table holds at most one entry per bucket: past that it doubles, and every entry moves to its
// new bucket by its kept hash. The card count alone says little of the node names: a gate deck
// names a node for every few cards, a deck of mechanical nodes twelve unknowns per node.
template <class Entry>
void room_for_one_more(std::vector<NameLink>& buckets, std::deque<Entry>& entries, int& size) {
    if (entries.size() >= std::numeric_limits<NameLink>::max())
        throw std::length_error("name tables");
    if (entries.size() < buckets.size()) return;
    buckets.assign(2 * buckets.size(), 0);
    for (std::size_t i = 0; i < entries.size(); i++) {
        Entry& entry = entries[i];
        if (!entry.name) continue; // forgotten: in no chain
        NameLink& head = bucket_of(buckets, entry.hash);
        entry.next = head;
        head = static_cast<NameLink>(i + 1);
    }
    size = static_cast<int>(buckets.size());
}

// Enters `entry` at the head of its bucket.
template <class Entry>
void entry_add(std::vector<NameLink>& buckets, std::deque<Entry>& entries, int& size, Entry entry) {
    room_for_one_more(buckets, entries, size);
    NameLink& head = bucket_of(buckets, entry.hash);
    entry.next = head;
    entries.push_back(entry);
    head = static_cast<NameLink>(entries.size());
}

void terminal_entry_add(NameTables* tables, char* name, std::uint32_t hash, NodeRecord* node) {
    entry_add(tables->terminal_table, tables->terminal_entries, tables->terminal_table_size,
              TerminalEntry{name, node, 0, hash});
}

int intern(char** name, NameTables* tables, bool free_twin) {
    const std::uint32_t hash = hash_of(*name);
    if (NameEntry* stored = entry_find(tables->name_table, tables->name_entries, *name, hash)) {
        if (free_twin && stored->name != *name) mem_free(*name);
        *name = stored->name;
        return err_exists;
    }
    entry_add(tables->name_table, tables->name_entries, tables->name_table_size,
              NameEntry{store(name, tables), 0, hash});
    return err_none;
}

// Unlinks the entry that holds the very pointer `name`; the entry stays in its storage, marked
// forgotten, and the name in its block, until the tables go.
template <class Entry>
void forget_by_identity(std::vector<NameLink>& buckets, std::deque<Entry>& entries,
                        const char* name) {
    NameLink* link = &bucket_of(buckets, hash_of(name));
    while (*link && entries[*link - 1].name != name)
        link = &entries[*link - 1].next;
    if (!*link) return;
    Entry& entry = entries[*link - 1];
    *link = entry.next;
    entry.name = nullptr;
}

bool name_kind(int kind) {
    return kind == 1 || kind == 2 || kind == uid_instance || kind == uid_model || kind == uid_other;
}

using NodeMaker = int (*)(CircuitRecord*, NodeRecord**, Uid);

int terminal_make(char** name, CircuitRecord* circuit, NodeRecord** node, NameTables* tables,
                  NodeMaker make) {
    const std::uint32_t hash = hash_of(*name);
    if (TerminalEntry* stored =
            entry_find(tables->terminal_table, tables->terminal_entries, *name, hash)) {
        if (stored->name != *name) mem_free(*name);
        *name = stored->name;
        *node = stored->node;
        return err_exists;
    }
    NodeRecord* made = nullptr;
    char* stored = stored_copy(tables, *name);
    int error = make(circuit, &made, stored);
    if (error != err_none && error != err_exists) return error;
    mem_free(*name);
    *name = stored;
    terminal_entry_add(tables, stored, hash, made);
    *node = made;
    return err_none;
}

} // namespace

NameTables* name_tables_create(int card_count) {
    if (card_count < 1) card_count = 1;
    auto* tables = new NameTables();
    // A card names about one element, and the core adds names of its own (branches, tasks); the
    // tables grow where a deck names more.
    tables->name_table_size = card_count + card_count / 4;
    tables->terminal_table_size = card_count / 2 + 1;
    tables->name_table.assign(static_cast<size_t>(tables->name_table_size), 0);
    tables->terminal_table.assign(static_cast<size_t>(tables->terminal_table_size), 0);
    return tables;
}

void name_tables_free(NameTables* tables) {
    if (!tables) return;
    std::vector<std::unique_ptr<char[]>>& retired = retired_names().blocks;
    retired.insert(retired.end(), std::make_move_iterator(tables->name_blocks.begin()),
                   std::make_move_iterator(tables->name_blocks.end()));
    delete tables;
}

void name_tables_prefetch(NameTables* tables, const char* text) {
    if (!tables || !text) return;
    const char* p = text;
    for (int word = 0; word < 3; word++) {
        p += std::strspn(p, " \t");
        const std::size_t length = std::strcspn(p, " \t=(),");
        if (length == 0) return;
        const std::uint32_t hash = hash_of(std::string_view(p, length));
        if (word == 0)
            __builtin_prefetch(&bucket_of(tables->name_table, hash));
        else
            __builtin_prefetch(&bucket_of(tables->terminal_table, hash));
        p += length;
    }
}

int name_intern(char** name, NameTables* tables) {
    return intern(name, tables, true);
}

int name_intern_keep(char** name, NameTables* tables) {
    return intern(name, tables, false);
}

int name_forget(NameTables* tables, const char* name) {
    if (tables && name) forget_by_identity(tables->name_table, tables->name_entries, name);
    return err_none;
}

int terminal_find_or_create(char** name, CircuitRecord* circuit, NodeRecord** node,
                            NameTables* tables) {
    return terminal_make(name, circuit, node, tables, node_create);
}

int ground_find_or_create(CircuitRecord* circuit, char** name, NameTables* tables,
                          NodeRecord** node) {
    return terminal_make(name, circuit, node, tables, node_ground);
}

int terminal_enter(char** name, NameTables* tables, NodeRecord** node) {
    const std::uint32_t hash = hash_of(*name);
    if (TerminalEntry* stored =
            entry_find(tables->terminal_table, tables->terminal_entries, *name, hash)) {
        if (stored->name != *name) mem_free(*name);
        *name = stored->name;
        *node = stored->node;
        return err_exists;
    }
    terminal_entry_add(tables, store(name, tables), hash, *node);
    return err_none;
}

int terminal_forget(NameTables* tables, const char* name) {
    if (tables && name) forget_by_identity(tables->terminal_table, tables->terminal_entries, name);
    return err_none;
}

int uid_new(CircuitRecord* circuit, Uid* uid, Uid base, const char* suffix, int kind,
            void** object) {
    if (!name_kind(kind) && kind != uid_node) return err_bad_param;
    NameTables* tables = circuit ? circuit->name_tables : nullptr;
    if (!tables || !uid) return err_internal;
    std::string text =
        base ? std::string(base) + "#" + (suffix ? suffix : "") : std::string(suffix ? suffix : "");
    char* name = str_copy(text.c_str());
    int result;
    if (kind == uid_node) {
        NodeRecord* node = object ? static_cast<NodeRecord*>(*object) : nullptr;
        result = terminal_enter(&name, tables, &node);
        if (object) *object = node;
    } else {
        result = name_intern(&name, tables);
    }
    if (result != err_none && result != err_exists) return result;
    *uid = name;
    return err_none;
}

int uid_delete(CircuitRecord* circuit, Uid uid, int kind) {
    NameTables* tables = circuit ? circuit->name_tables : nullptr;
    if (name_kind(kind)) return name_forget(tables, uid);
    if (kind == uid_node) return terminal_forget(tables, uid);
    return err_bad_param;
}

int device_type_by_name(const char* name) {
    if (!name) return -1;
    for (int type = 0; type < device_type_count; type++)
        if (device_array[type] && device_array[type]->name &&
            std::strcmp(device_array[type]->name, name) == 0)
            return type;
    return -1;
}

bool device_type_available(int type) {
    if (type < 0 || type >= device_type_count || !device_array[type]) return false;
    const DeviceTable& device = *device_array[type];
    return device.model_new && device.instance_new && device.model_size && *device.model_size > 0 &&
           device.instance_size && *device.instance_size > 0;
}
