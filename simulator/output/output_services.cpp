#include "simulator/output/output_services.h"

OutputServices output_services;

namespace {

// Without one surrounding pair of double quotes and without quote bits.
std::string unquoted(std::string_view text) {
    if (!text.empty() && text.front() == '"') text.remove_prefix(1);
    if (!text.empty() && text.back() == '"') text.remove_suffix(1);
    std::string result(text);
    for (char& c : result)
        c = static_cast<char>(static_cast<unsigned char>(c) & ~quote_bit);
    return result;
}

} // namespace

std::FILE* out_stream() {
    return output_services.output_stream ? output_services.output_stream() : stdout;
}

std::FILE* err_stream() {
    return output_services.error_stream ? output_services.error_stream() : stderr;
}

std::optional<VariableRecord> out_variable(std::string_view name) {
    if (!output_services.variable) return std::nullopt;
    return output_services.variable(name);
}

bool out_flag(std::string_view name) {
    const auto variable = out_variable(name);
    return variable && variable->type == var_bool && variable->boolean;
}

std::optional<std::string> out_text(std::string_view name) {
    const auto variable = out_variable(name);
    if (!variable) return std::nullopt;
    char number[64];
    switch (variable->type) {
    case var_string:
        return unquoted(variable->string);
    case var_int:
        std::snprintf(number, sizeof number, "%d", variable->integer);
        return std::string(number);
    case var_real:
        std::snprintf(number, sizeof number, "%f", variable->real);
        return std::string(number);
    default:
        return std::nullopt;
    }
}

bool vector_debug() {
    const auto variable = out_variable("debug");
    if (!variable) return false;
    if (variable->type == var_bool) return variable->boolean;
    if (variable->type == var_string) return unquoted(variable->string) == "vecdb";
    if (variable->type == var_list)
        for (const VariableRecord& element : variable->list)
            if (element.type == var_string && unquoted(element.string) == "vecdb") return true;
    return false;
}
