// Parameter values on cards: numbers with their scale letters, formulas in quotes or braces,
// vectors, and the setting of a device's parameters from the rest of an element card. Also the
// unknowns of MEMS mechanical nodes, made from the node's name, and the binding of MEMS
// terminals, and the lookup of a device or model parameter by keyword for the output side.
//
// Values handed to set operations never own their storage: strings and vector elements live in
// the CardValue that read them (for card_value_read, one process-wide record overwritten by the
// next read). A set operation copies whatever it keeps. A value of kind 0x40 (instance
// reference) holds the interned name in its `string` member.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "simulator/core/records.h"
#include "simulator/input/card.h"
#include "simulator/input/name_tables.h"

// Value kinds: the ParamEntry type masked with this.
inline constexpr int value_kind_mask = param_vector | param_kind_mask;
inline constexpr int kind_integer_vector = param_vector | param_integer;
inline constexpr int kind_real_vector = param_vector | param_real;
inline constexpr int kind_string_vector = param_vector | param_string;

// A ParamValue together with the storage its pointers use.
class CardValue {
public:
    CardValue() = default;
    CardValue(const CardValue& other) { *this = other; }
    CardValue& operator=(const CardValue& other);

    ParamValue value{};

    void set_flag();
    void set_integer(int integer);
    void set_real(double real);
    void set_node(NodeRecord* node);
    void set_string(std::string text);
    void set_instance_name(Uid name); // kind 0x40: the interned name itself, not a copy
    void set_tree(ExprTree* tree);
    void set_integers(std::vector<int> elements);
    void set_reals(std::vector<double> elements);
    void set_strings(std::vector<std::string> elements);

    const std::vector<std::string>& strings() const { return texts_; }

private:
    void point();
    std::string text_;
    std::vector<int> integers_;
    std::vector<double> reals_;
    std::vector<std::string> texts_;
    std::vector<char*> text_pointers_;
};

// Reads a value of `kind` at the position (table of kinds: flag reads nothing and is 1; integer
// and real use the number reader and read 0, leaving the text, when no number is there; string;
// node, a token made a node; instance reference, a token interned; parse tree; real, integer and
// string vectors). The process-wide value, or null when nothing of that kind can be read.
ParamValue* card_value_read(int kind, CircuitRecord* circuit, NameTables* tables,
                            const char** position);

// The number reader: optional "+" then "-", digits, fraction, exponent ("e", "E", "d" or "D"),
// one scale letter (t g k m u n p f, "meg", "mil"; any case); the rest of the token is ignored
// ("10ohm" is 10). With `gobble` the text is one number_token and the position ends behind it;
// without, the position stops after the digits and exponent. No number: `*error` 1, result 0,
// and with gobble the position is back where the read began.
double number_read(int* error, const char** position, bool gobble);

// The vector-element number: sign, digits, one ".", "e"/"E" exponent, then an optional scale
// (t g meg k m u n p f, no "mil", no "d" exponent) after which the rest is ignored. 1 when the
// text held at least one digit; 0 (value 0) for any other character or a second ".".
int scaled_number(const char* text, double* value);

// Optional sign and decimal digits: the value, the characters used, 1 when any were used.
int signed_integer_read(const char* text, int* value, int* used);

// Whether the vector value at the position (up to the next keyword) holds a formula: 1 when a
// single quote or "{" comes before any "}", -1 when a "}" comes first, else 0.
int vector_has_formula(const char* position);

// Reads the value of parameter `entry` at the position and sets it with `set`: a value of an
// integer or real parameter beginning with a single quote or "{" becomes a formula string; a
// vector holding formulas is set twice, first as numbers (formula elements 0), then as a string
// vector (number elements empty). 0, 11 when no value can be read, or the failing set's code.
int card_param_value_set(const ParamEntry& entry, const char** position, CircuitRecord* circuit,
                         NameTables* tables, const std::function<int(ParamValue*)>& set);

// A word the number reader does not read that still spells a value which is no finite number:
// "nan", "inf", "infinity", with a sign, in any case.
bool non_finite_word(const std::string& word);

// The word standing where a number of parameter `entry` (integer or real) belongs ("is=nan",
// "t=inf", a stray name), or empty when a number, a formula or nothing stands there, or a keyword
// of `keywords` (a value left out, which reads as 0). The number reader would read such a word as
// 0; it is refused as "... is not a number" instead.
std::string number_missing(const ParamEntry& entry, const char* position,
                           const ParamEntry* keywords, const int* keyword_count);

// The number written at the position for integer parameter `entry` (each number of an integer
// vector) that no int holds, as written; empty when all fit or the parameter is no integer.
// Such a value is refused on its card instead of running pinned to the range's end.
std::string integer_out_of_range(const ParamEntry& entry, const char* position);

// The refusal of a value written at the position for `entry` (a row of `device`'s instance or
// model table `keywords`) of instance or model `owner` that no set operation could take: a word
// that is no number where a number belongs, also among the elements of a vector in parentheses
// ("<owner>: <keyword> = <word> is not a number"), or an integer beyond the int range. Empty
// when the value reads.
std::string card_value_refusal(const DeviceTable& device, const ParamEntry& entry,
                               const ParamEntry* keywords, const int* keyword_count, Uid owner,
                               const char* position);

// The message of a failed set: the refusal that the domain check left in error_text (which it
// empties), else error_message of the code.
std::string set_failure_message(int code);
// The message of a failed set of a card's value (written from `value_start` to `value_end`) for
// `entry` (a row of the table `keywords`) of `owner`: the domain check's refusal under the card's
// keyword, else "<owner>: <keyword> = <value>: " and the code's message.
std::string card_set_failure(int code, const DeviceTable& device, const ParamEntry& entry,
                             const ParamEntry* keywords, const int* keyword_count, Uid owner,
                             const char* value_start, const char* value_end);

// Sets the parameters of the rest of an element card on `instance` of device `type`. The first
// bare value (a number, or a formula in quotes or braces) is not a parameter: it goes to
// `*leading` and `*leading_found` is set. Returns empty, or the message that ended the reading
// (" unknown parameter (<keyword>)", " <keyword> = <number> is outside the integer range", the
// text of code 11, a failed set's error_message).
std::string device_params_parse(int type, InstanceHeader* instance, const char** position,
                                CircuitRecord* circuit, CardValue* leading, bool* leading_found,
                                NameTables* tables);

// Sets the instance parameter named `keyword`: 0, 7 when the device has no such parameter, or
// the result of instance_set_param (of instance_param_bind for what the deck reader binds from
// the terminals).
int card_instance_param_set(const char* keyword, ParamValue* selector, ParamValue* value,
                            CircuitRecord* circuit, int type, InstanceHeader* instance);

// Binds the terminals of a MEMS instance from the card's node texts, one per terminal name of
// the device table in order: "enodeN" becomes a node bound as electrical terminal N, "nodeN" the
// mechanical terminal N (mech_terminal_bind). `axis` is the unit direction (x, y, z) of a kind
// of MechBinding::axial, null for the others. 0, or 1 when a mechanical binding failed.
int mems_terminals_bind(const std::vector<std::string>& nodes, int type, CircuitRecord* circuit,
                        InstanceHeader* instance, NameTables* tables, CardRecord* card,
                        const double* axis = nullptr);

// Sets "node" (and "node_v") with `selector` to the unknown numbers of mechanical node `node`
// that the kind's card binding takes (DeviceCard::binding); an axial binding takes `axis`. A set
// the device refuses goes to the card's error text naming the terminal, the node and the
// parameter. 0, or 1 when the unknowns cannot be made.
int mech_terminal_bind(int selector, const std::string& node, int type, CircuitRecord* circuit,
                       InstanceHeader* instance, NameTables* tables, CardRecord* card,
                       const double* axis = nullptr);

// A mechanical node that never moves: ground "0" and the anchor "anchor".
bool is_fixed_node(const std::string& node);

// The six unknown numbers of mechanical node `node` (x, y, z, px, py, pz), displacement or
// velocity; all 0 for the fixed names "0" and "anchor". 0, or 1 on failure.
int mech_node_vector(const std::string& node, bool velocity, CircuitRecord* circuit,
                     NameTables* tables, std::array<int, 6>* numbers);

// The unknown number of node `node` + "$$" (or "div$$") + the axis suffix, made on first use.
int mech_unknown_number(const std::string& node, int axis, int* number, bool velocity,
                        CircuitRecord* circuit, NameTables* tables);

// "failed to setup <what> vector for "<name>"", or empty when either is missing.
std::string vector_setup_error_text(const char* what, const char* instance_name);

// The kind of parameter `keyword` of the device (or model) named `name`, for vectors that name a
// device parameter: instance parameters, then those of its model; a model's own. 0, 3 no such
// device or model, 7 no such askable parameter, 11 a vector element index below 0, or the
// result of asking that element.
int param_kind_by_name(int* kind, CircuitRecord* circuit, const char* name, const char* keyword,
                       int index, NameTables* tables);

// Asks parameter `keyword` of the device or model `name` (interned in the circuit's tables) as
// param_kind_by_name finds it; `*type` receives the device type, `*type_bits` the entry's type.
int param_ask_by_name(const char* keyword, ParamValue* value, CircuitRecord* circuit, int* type,
                      const char* name, int* type_bits, ParamValue* selector);

// The parse-tree reader for values of kind 0x80; null until the expression reader is built, and
// then such values do not read.
extern ExprTree* (*card_tree_reader)(CircuitRecord* circuit, NameTables* tables,
                                     const char** position);
