// Status codes of the simulator core and their texts.
#pragma once

// Status codes of every core operation and device slot.
enum ErrorCode : int {
    err_pause = -1,
    err_none = 0,
    err_internal = 1,
    err_exists = 2,
    err_no_device = 3,
    err_no_model = 4,
    err_no_analysis = 5,
    err_no_terminal = 6,
    err_bad_param = 7,
    err_no_memory = 8,
    err_node_connected = 9,
    err_unsupported = 10,
    err_param_value = 11,
    err_no_change = 13,
    err_not_found = 14,
    err_bad_matrix = 101,
    err_singular = 102,
    err_iteration_limit = 103,
    err_order = 104,
    err_method = 105,
    err_timestep = 106,
    err_transmission_line = 107,
    err_magnitude = 108,
    err_shorted = 109,
    err_transfer_one = 110,
    err_no_ac_input = 114,
    err_no_f2_source = 115,
    err_no_disto = 116,
    err_no_noise = 117,
    err_instance_params = 118,
    err_model_params = 119,
    err_load = 120,
};

// The text of a status code ("Unknown error code" for codes without one).
const char* error_code_text(int code);
