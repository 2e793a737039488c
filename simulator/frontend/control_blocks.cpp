/*
 * Turns command lines into trees of control nodes and runs each top-level statement or block once
 * it is complete. cp_evloop drives this: command_parse makes words of a line, node_place and
 * node_fill put them into the tree, and doblock runs the result. What must last between lines sits
 * in control_stack[stack_depth]; its current node tells where the next line goes, so a block can
 * be entered over several calls with a string. Breaks, continues and gotos travel as returned
 * BlockResults up the recursion until a loop or a matching label takes them.
 */
#include "simulator/frontend/control_blocks.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <memory>

#include "simulator/frontend/command_table.h"
#include "simulator/shell/aliases.h"
#include "simulator/shell/history.h"
#include "simulator/shell/shell_variables.h"
#include "simulator/util/utilities.h"

// Evaluates the words of a condition, nonzero for true. While it is null, condition_true takes
// conditions as false.
int (*condition_test)(const WordList& words) = nullptr;

namespace {

// The continuation prompt shows at most this many ">".
constexpr int max_prompt_depth = 62;
// Running a block recurses once per level; deeper nesting would overflow the stack.
constexpr int max_block_depth = 1000;

void trace(const char* stage, const WordList& words) {
    if (!debug_trace) return;
    std::fprintf(error_stream, "%s : [ ", stage);
    for (const std::string& word : words)
        std::fprintf(error_stream, "%s ", word.c_str());
    std::fputs("]\n", error_stream);
}

bool condition_true(const WordList& condition) {
    // A keyword entered without a condition leaves the list empty, which counts as false: such a
    // while runs no pass, such a dowhile exactly one.
    return !condition.empty() && condition_test && condition_test(condition) != 0;
}

// The words through globbing, backquote and variable substitution; nothing when a variable
// reference cancelled them.
std::optional<WordList> words_expand(const WordList& words) {
    // A foreach list or goto label comes here each time its node runs, so it sees the variables of
    // that moment. A repeat count comes here once, when its line is entered.
    return substitute_variables(substitute_backquotes(glob_words(words)));
}

// The node that owns `node` in its chain: the previous node's next, its parent's body or else
// part, or the level's first node.
std::unique_ptr<ControlNode>& owner_of(ControlNode* node, ControlLevel& level) {
    if (node->previous) return node->previous->next;
    // A node without a predecessor heads its chain. If it does not head the parent's body, it must
    // head the else part.
    if (ControlNode* parent = node->parent)
        return parent->children.get() == node ? parent->children : parent->else_block;
    return level.first;
}

// Takes the node out of its chain and hands over ownership; a caller that drops the result deletes
// the node. The owner must be looked up before previous is cleared, and next is moved back into
// the chain so that the followers are not deleted with the node. The parent pointer stays set,
// which "else" relies on.
std::unique_ptr<ControlNode> unlink(ControlNode* node, ControlLevel& level) {
    std::unique_ptr<ControlNode>& owner = owner_of(node, level);
    std::unique_ptr<ControlNode> taken = std::move(owner);
    owner = std::move(taken->next);
    if (owner) owner->previous = taken->previous;
    taken->previous = nullptr;
    return taken;
}

// Gives a block node its first, still unfilled body node, which becomes the one being filled.
void block_open(ControlNode* node, ControlLevel& level) {
    node->children = std::make_unique<ControlNode>();
    node->children->parent = node;
    // From here on open_block_depth counts this block, until its "end" makes the block node
    // current again.
    level.current = node->children.get();
}

// The node of the level on which the next line is entered.
ControlNode* node_place(ControlLevel& level) {
    ControlNode* current = level.current;
    // An unfilled node is either the first of a block just opened or one that a misplaced "end" or
    // "else" left behind; the next line takes it over.
    if (current && current->type == control_unfilled) return current;
    auto fresh = std::make_unique<ControlNode>();
    ControlNode* node = fresh.get();
    if (!current) {
        // Walks the owning pointers rather than the nodes, so one assignment serves both an empty
        // level and one that already has nodes.
        std::unique_ptr<ControlNode>* end = &level.first;
        ControlNode* last = nullptr;
        while (*end) {
            last = end->get();
            end = &(*end)->next;
        }
        fresh->previous = last;
        *end = std::move(fresh);
    } else {
        // The new node becomes a sibling of the current one. After an inner block has ended,
        // current is that block's node, so the line lands behind it in the enclosing body.
        fresh->parent = current->parent;
        fresh->previous = current;
        fresh->next = std::move(current->next);
        if (fresh->next) fresh->next->previous = node;
        current->next = std::move(fresh);
    }
    level.current = node;
    return node;
}

void junk_warning(const WordList& rest, const char* keyword) {
    // The first word of rest is the keyword's argument; only what follows it is junk.
    if (rest.size() > 1)
        std::fprintf(error_stream, "Warning: ignored extra junk after %s.\n", keyword);
}

// Evaluated when the line is entered, so a repeat inside a loop keeps the same count on every pass
// of that loop. Errors give 0, which runs the body not at all.
int repeat_count(const WordList& words) {
    std::optional<WordList> expanded = words_expand(words);
    // The keyword is expanded along with its argument, so the count is word 1; fewer than two
    // words means the argument expanded to nothing.
    if (!expanded || expanded->size() < 2) return 0;
    std::string word = (*expanded)[1];
    strip_quote_marks(word);
    std::optional<double> count = numparse(word);
    if (!count) {
        std::fprintf(stderr, "Error: bad repeat argument %s\n", word.c_str());
        return 0;
    }
    if (*count < 0) {
        std::fprintf(stderr, "Error: can't repeat a negative number of times\n");
        return 0;
    }
    // Clamped before the cast, because converting a double outside the range of int is undefined.
    // Fractions are cut off: 2.7 repeats twice.
    return *count >= INT_MAX ? INT_MAX : static_cast<int>(*count);
}

// Fills the node placed for a line by the line's first word.
void node_fill(ControlNode* node, const WordList& words, ControlLevel& level) {
    const std::string& keyword = words.front();
    const WordList rest(words.begin() + 1, words.end());
    if (keyword == "while" || keyword == "dowhile" || keyword == "if") {
        node->type = keyword == "while" ? control_while
                     : keyword == "if"  ? control_if
                                        : control_dowhile;
        node->condition = rest;
        // The block is opened despite the error, so that the lines of its body and its "end" still
        // pair up.
        if (rest.empty()) std::fprintf(stderr, "Error: missing %s condition.\n", keyword.c_str());
        block_open(node, level);
    } else if (keyword == "repeat") {
        node->type = control_repeat;
        // A bare "repeat" gets -1, which doblock and blocks_dump take as endless.
        node->count = rest.empty() ? -1 : repeat_count(words);
        block_open(node, level);
    } else if (keyword == "foreach") {
        node->type = control_foreach;
        if (rest.empty()) {
            std::fprintf(stderr, "Error: missing foreach variable.\n");
        } else {
            node->foreach_variable = rest.front();
            // Only globbing happens here; variables and backquotes in the list wait until the
            // foreach runs.
            node->text = glob_words(WordList(rest.begin() + 1, rest.end()));
        }
        block_open(node, level);
    } else if (keyword == "label" || keyword == "goto") {
        node->type = keyword == "label" ? control_label : control_goto;
        node->text = rest;
        if (rest.empty()) {
            std::fprintf(stderr, "Error: missing label.\n");
            return;
        }
        if (node->type == control_label) cp_addkword(class_labels, rest.front());
        junk_warning(rest, keyword.c_str());
    } else if (keyword == "continue" || keyword == "break") {
        node->type = keyword == "break" ? control_break : control_continue;
        // A count of zero or less is stored as it is; doblock warns about it when the node runs
        // and goes on.
        node->count = rest.empty() ? 1 : scan_decimal(rest.front().c_str());
        if (rest.size() > 1)
            std::fprintf(error_stream, "Warning: ignored extra junk after %s %d.\n",
                         keyword.c_str(), node->count);
    } else if (keyword == "end") {
        ControlNode* parent = node->parent;
        if (!parent) {
            std::fprintf(stderr, "Error: no block to end.\n");
            return;
        }
        // The line "end" needs no node of its own, so the one placed for it is deleted here;
        // parent had to be read before that.
        unlink(node, level);
        // The finished block becomes current. If it is at top level, cp_evloop now runs it.
        level.current = parent;
    } else if (keyword == "else") {
        ControlNode* parent = node->parent;
        bool in_body = false;
        // The node must be in the body of the if. Once an else has been taken, later nodes hang on
        // else_block, so a second "else" is found misplaced.
        if (parent && parent->type == control_if)
            for (ControlNode* n = parent->children.get(); n; n = n->next.get())
                in_body = in_body || n == node;
        if (!in_body) {
            std::fprintf(stderr, "Error: misplaced else.\n");
            return;
        }
        // The node stays unfilled and current, so the next line becomes the first of the else
        // part.
        parent->else_block = unlink(node, level);
    } else {
        node->type = control_statement;
        node->text = words;
    }
}

// Must name the same keywords for which node_fill calls block_open; otherwise line_dropped would
// count the "end" lines wrongly.
bool opens_block(const std::string& keyword) {
    return keyword == "while" || keyword == "dowhile" || keyword == "if" || keyword == "repeat" ||
           keyword == "foreach";
}

// The number of blocks open around the node being filled.
int open_block_depth(const ControlLevel& level) {
    int depth = 0;
    // Each parent link is one open block: a top-level node gives 0, a node in the body of a while
    // inside an if gives 2.
    for (const ControlNode* node = level.current; node && node->parent; node = node->parent)
        ++depth;
    return depth;
}

// Refuses a block that would be nested too deeply and skips its lines up to its end; true when
// the line is not entered.
bool line_dropped(ControlLevel& level, const WordList& words) {
    const std::string& keyword = words.front();
    // Counts the blocks still open within the dropped text. For "while", "if", "end", "end" the
    // count goes 1, 2, 1, 0; the last "end" is swallowed too, since its block was never entered.
    if (level.blocks_dropped > 0) {
        if (opens_block(keyword))
            ++level.blocks_dropped;
        else if (keyword == "end")
            --level.blocks_dropped;
        return true;
    }
    // With 1000 blocks open, the opener of another is refused; other lines still go in at that
    // depth.
    if (!opens_block(keyword) || open_block_depth(level) < max_block_depth) return false;
    std::fprintf(error_stream,
                 "Error: control blocks nested deeper than %d levels; the block is ignored\n",
                 max_block_depth);
    level.blocks_dropped = 1;
    return true;
}

// Looks along one chain only and not into nested blocks, so a goto can leave blocks but not jump
// into one. Of equal labels the first wins.
ControlNode* label_find(ControlNode* first, const std::string& label) {
    for (ControlNode* node = first; node; node = node->next.get())
        if (node->type == control_label && !node->text.empty() && node->text.front() == label)
            return node;
    return nullptr;
}

// One pass over a loop body.
struct BodyPass {
    // With both flags false the pass ended normally or by a continue, and the loop goes on to its
    // next pass.
    bool leave = false;   // a break of one level ends the loop
    bool pass_up = false; // `result` goes to the enclosing block
    BlockResult result;
};

// Each loop takes one level off a break or continue. For "break 2" in an inner loop, the inner
// pass lowers the count to 1 and passes it up; the pass of the outer loop then sees 1 and leaves.
BodyPass body_pass(ControlNode* first) {
    for (ControlNode* child = first; child;) {
        BlockResult result = doblock(child);
        switch (result.outcome) {
        case BlockOutcome::normal:
            child = child->next.get();
            break;
        case BlockOutcome::broken:
            if (result.levels == 1) return BodyPass{true, false, {}};
            result.levels--;
            return BodyPass{false, true, result};
        case BlockOutcome::continued:
            if (result.levels == 1) return BodyPass{};
            result.levels--;
            return BodyPass{false, true, result};
        case BlockOutcome::label: {
            // The search starts at the head of the body, so a goto works forwards and backwards.
            // An unknown label goes up for the enclosing chain to try.
            ControlNode* target = label_find(first, result.label);
            if (!target) return BodyPass{false, true, result};
            child = target;
            break;
        }
        }
    }
    return BodyPass{};
}

// The part of an if: breaks and continues go up unchanged, labels are sought here first.
BlockResult part_run(ControlNode* first) {
    for (ControlNode* child = first; child;) {
        BlockResult result = doblock(child);
        if (result.outcome == BlockOutcome::normal) {
            child = child->next.get();
            continue;
        }
        // An if is not a loop, so it uses up no level of a break or continue.
        if (result.outcome != BlockOutcome::label) return result;
        ControlNode* target = label_find(first, result.label);
        if (!target) return result;
        child = target;
    }
    return BlockResult{};
}

// Runs a top-level node and, when a goto leads back, the top-level nodes after its label.
void top_level_run(ControlNode* node, ControlLevel& level) {
    while (node) {
        BlockResult result = doblock(node);
        switch (result.outcome) {
        case BlockOutcome::normal:
            break;
        case BlockOutcome::broken:
            std::fprintf(error_stream, "Error: break not in loop or too many break levels given\n");
            break;
        case BlockOutcome::continued:
            std::fprintf(error_stream,
                         "Error: continue not in loop or too many continue levels given\n");
            break;
        case BlockOutcome::label:
            // Searches the nodes entered so far, which stay in the chain after running. A
            // top-level goto to a label on a later line is therefore not found.
            node = label_find(level.first.get(), result.label);
            if (!node)
                std::fprintf(error_stream, "Error: label %s not found\n", result.label.c_str());
            break;
        }
        // After a jump, node is the label itself, and running resumes behind it. It is null when
        // the label was not found, which ends the loop.
        if (node) node = node->next.get();
    }
}

void indent_print(int indent) {
    std::fprintf(output_stream, "%*s", indent, "");
}

void words_line(const char* head, const WordList& words) {
    std::fputs(head, output_stream);
    wordlist_print(words, output_stream);
    std::fputc('\n', output_stream);
}

// Prints each chain in order and recurses into bodies with eight more columns of indent. An
// "(unfilled)" entry marks a place that still waits for a line.
void blocks_dump(const ControlNode* node, int indent) {
    for (; node; node = node->next.get()) {
        indent_print(indent);
        bool body = true;
        switch (node->type) {
        case control_unfilled:
            std::fputs("(unfilled)\n", output_stream);
            body = false;
            break;
        case control_statement:
            words_line("", node->text);
            body = false;
            break;
        case control_while:
            words_line("while ", node->condition);
            break;
        case control_dowhile:
            words_line("dowhile ", node->condition);
            break;
        case control_if:
            words_line("if ", node->condition);
            break;
        case control_foreach:
            std::fprintf(output_stream, "foreach %s ", node->foreach_variable.c_str());
            words_line("", node->text);
            break;
        case control_repeat:
            if (node->count == -1)
                std::fputs("repeat \n", output_stream);
            else
                std::fprintf(output_stream, "repeat %d\n", node->count);
            break;
        case control_break:
        case control_continue: {
            const char* keyword = node->type == control_break ? "break" : "continue";
            if (node->count == 1)
                std::fprintf(output_stream, "%s\n", keyword);
            else
                std::fprintf(output_stream, "%s %d\n", keyword, node->count);
            body = false;
            break;
        }
        case control_label:
        case control_goto:
            std::fprintf(output_stream, "%s %s\n", node->type == control_label ? "label" : "goto",
                         node->text.empty() ? "" : node->text.front().c_str());
            body = false;
            break;
        default:
            std::fprintf(output_stream, "bad type %d\n", static_cast<int>(node->type));
            body = false;
            break;
        }
        if (!body) continue;
        blocks_dump(node->children.get(), indent + 8);
        indent_print(indent);
        std::fputs("end\n", output_stream);
    }
}

} // namespace

std::optional<WordList> command_parse(const char* string) {
    std::optional<WordList> words = lex_line(string);
    // Only lines read from the input use up an event number; cp_evloop takes it back for an empty
    // line.
    if (!string) ++event_number;
    if (!words || words->empty()) return words;
    trace("Initial parse", *words);
    std::optional<WordList> substituted = history_substitute(*words);
    // Returns an empty list instead of nothing, because cp_evloop reads nothing as the end of the
    // input.
    if (!substituted || substituted->empty()) return WordList{};
    if (history_substituted) {
        wordlist_print(*substituted, output_stream);
        std::fputc('\n', output_stream);
    }
    trace("After history substitution", *substituted);
    const bool recorded = !substituted->front().empty();
    // For input lines the number was already raised above: a line read at event 5 leaves
    // event_number at 6 and is recorded as 5.
    if (recorded) history_add(event_number - 1, *substituted);
    WordList expanded = alias_substitute(*substituted);
    trace("After alias substitution", expanded);
    // A line given as a string is in the history only while aliases are substituted, then it is
    // removed again.
    if (string && recorded) history_drop_last();
    trace("Returning ", expanded);
    return expanded;
}

std::optional<WordList> getcommand(const char* string) {
    const int depth = open_block_depth(control_stack[stack_depth]);
    if (depth == 0)
        block_prompt.reset();
    else
        block_prompt = std::string(std::min(depth, max_prompt_depth), '>') + " ";
    if (debug_trace) std::fprintf(error_stream, "calling getcommand %s\n", string ? string : "");
    std::optional<WordList> words = command_parse(string);
    if (debug_trace && words) {
        std::fputs("getcommand ", output_stream);
        wordlist_print(*words, output_stream);
        std::fputc('\n', output_stream);
    }
    return words;
}

// With a null string, reads lines until the input ends and returns 0. With a string, handles that
// one line and returns 1, or 0 when parsing gives nothing.
int cp_evloop(const char* string) {
    // The lines of a file nested beyond the control stack are not run.
    if (levels_refused > 0) return string ? 1 : 0;
    for (;;) {
        std::optional<WordList> words = getcommand(string);
        if (!words) {
            // Input that ends inside a block does not end the loop: the open blocks are discarded
            // and reading goes on.
            if (string || !control_block_open()) return 0;
            std::fprintf(error_stream, "Warning: EOF before block terminated\n");
            reset_control();
            continue;
        }
        if (words->empty()) {
            if (string) return 1;
            --event_number;
            continue;
        }
        // Looked up anew for each line, so the line goes to the level that stack_depth names at
        // that moment.
        ControlLevel& level = control_stack[stack_depth];
        if (line_dropped(level, *words)) {
            if (string) return 1;
            continue;
        }
        node_fill(node_place(level), *words, level);
        ControlNode* current = level.current;
        // Inside an open block current has a parent, so nothing runs yet. It has none after a
        // top-level statement or the "end" of an outermost block.
        if (current && !current->parent) top_level_run(current, level);
        if (string) return 1;
    }
}

// Runs one node and reports how control left it; the caller picks the next node. Recursion through
// body_pass and part_run goes one step deeper per nested block, which is why line_dropped limits
// the depth.
BlockResult doblock(ControlNode* node) {
    switch (node->type) {
    case control_while:
        while (condition_true(node->condition)) {
            BodyPass pass = body_pass(node->children.get());
            if (pass.pass_up) return pass.result;
            if (pass.leave) break;
        }
        return BlockResult{};
    case control_dowhile:
        do {
            BodyPass pass = body_pass(node->children.get());
            if (pass.pass_up) return pass.result;
            // A one-level continue does not get here as leave; it only ends the pass, so the
            // condition is still tested.
            if (pass.leave) break;
        } while (condition_true(node->condition));
        return BlockResult{};
    case control_repeat:
        // The test for -1 comes first, so an endless repeat is not counted down. A count of 2 runs
        // at 2 and 1; at 0 the test fails and the loop ends, although remaining then becomes -1.
        for (int remaining = node->count; remaining == -1 || remaining-- > 0;) {
            BodyPass pass = body_pass(node->children.get());
            if (pass.pass_up) return pass.result;
            if (pass.leave) break;
        }
        return BlockResult{};
    case control_foreach: {
        if (node->foreach_variable.empty()) return BlockResult{};
        // The list is expanded once before the first pass, so changes the body makes to variables
        // do not alter the values still to come.
        std::optional<WordList> values = words_expand(node->text);
        if (!values) return BlockResult{};
        for (const std::string& value : *values) {
            cp_vset(VariableRecord::of_string(node->foreach_variable, value));
            BodyPass pass = body_pass(node->children.get());
            if (pass.pass_up) return pass.result;
            if (pass.leave) break;
        }
        return BlockResult{};
    }
    case control_if:
        return part_run(condition_true(node->condition) ? node->children.get()
                                                        : node->else_block.get());
    case control_break:
    case control_continue: {
        const bool is_break = node->type == control_break;
        if (node->count > 0)
            return BlockResult{
                is_break ? BlockOutcome::broken : BlockOutcome::continued, node->count, {}};
        std::fprintf(error_stream, "Warning: %s %d a no-op\n", is_break ? "break" : "continue",
                     node->count);
        return BlockResult{};
    }
    case control_goto: {
        std::optional<WordList> label = words_expand(node->text);
        // A label that is missing or expands to nothing makes the goto do nothing.
        if (!label || label->empty()) return BlockResult{};
        return BlockResult{BlockOutcome::label, 0, label->front()};
    }
    case control_label:
        return BlockResult{};
    case control_statement:
        docommand(node->text);
        return BlockResult{};
    case control_unfilled:
        // Reached after a misplaced "end" or "else" at top level. Inside a block the next line
        // fills such a node, or "end" removes it, before the block runs.
        std::fprintf(error_stream, "Warning: ignoring previous error\n");
        return BlockResult{};
    default:
        std::fprintf(error_stream, "doblock: Internal Error: bad block type %d\n",
                     static_cast<int>(node->type));
        return BlockResult{};
    }
}

void com_cdump(const WordList&) {
    blocks_dump(control_stack[stack_depth].first.get(), 0);
}
