/*
 * Maps a status code to a fixed English text through one switch, with no state and no allocation.
 * The texts are string literals, so a returned pointer stays valid for the whole run and must not
 * be freed or written to. The enum and this switch are kept in step by hand: a code added to the
 * enum alone reads as unknown.
 */
#include "simulator/core/errors.h"

const char* error_code_text(int code) {
    switch (code) {
    // Success gives an empty text, not null, so the result can be printed without a check.
    case err_none: return "";
    case err_internal: return "Impossible error - can't occur";
    case err_exists: return "Device already exists, existing one being used";
    case err_no_device: return "No such device";
    case err_no_model: return "No such model";
    case err_no_analysis: return "No such analysis type";
    case err_no_terminal: return "No such terminal on this device";
    case err_bad_param: return "No such parameter on this device";
    case err_no_memory: return "Out of Memory";
    case err_node_connected: return "Node already connected; connection replaced";
    case err_unsupported: return "operation not supported";
    case err_param_value: return "parameter value out of range or the wrong type";
    case err_no_change: return "Unsupported action; no change made";
    case err_not_found: return "Not found";
    case err_bad_matrix: return "Matrix can't be decomposed as is";
    case err_singular: return "Matrix is singular";
    case err_iteration_limit: return "Iteration limit reached";
    case err_order: return "Unsupported integration order";
    case err_method: return "Unsupported integration method";
    case err_timestep: return "Timestep too small";
    case err_transmission_line: return "transmission lines not supported by pole-zero";
    case err_magnitude: return "magnitude overflow";
    case err_shorted: return "input or output shorted";
    case err_transfer_one: return "transfer function is 1";
    case err_no_ac_input: return "AC input not found";
    case err_no_f2_source: return "No F2 source for IM disto analysis";
    case err_no_disto: return "Distortion analysis not present";
    case err_no_noise: return "Noise analysis not present";
    case err_instance_params: return "Failed to set device parameters";
    case err_model_params: return "Failed to set model parameters";
    case err_load: return "Failed to load matrix";
    case err_pause: return "Pause requested";
    // Catches the gaps in the numbering, such as 12 or 111, and values from outside the enum,
    // which the plain int parameter lets in.
    default: return "Unknown error code";
    }
}
