# cmake -DCHECK=<include_layers.cmake> -DFIXTURE=<folder> -P include_layers_refusals.cmake
# Runs the layer check on the small tree in FIXTURE, whose files hold one include of each form
# the check refuses beside the forms it allows, and fails unless the check fails naming exactly
# the refused ones.
cmake_minimum_required(VERSION 3.25)
execute_process(
  COMMAND ${CMAKE_COMMAND} -DSOURCE_ROOT=${FIXTURE} "-DLAYERS=util;core;frontend" -P ${CHECK}
  RESULT_VARIABLE result ERROR_VARIABLE said OUTPUT_VARIABLE said_out)
if(result EQUAL 0)
  message(FATAL_ERROR "The layer check passed the refused includes:\n${said_out}")
endif()
set(expected
  "simulator/core/refused.cpp (core): \"../util/allowed.h\" is not \"simulator/<layer>/...\""
  "simulator/core/refused.cpp (core): \"allowed.h\" is not \"simulator/<layer>/...\""
  "simulator/core/refused.cpp (core): <simulator/util/allowed.h> names a header of the tree in the system form"
  "simulator/core/refused.cpp (core): \"simulator/frontend/later.h\" is of a later layer (frontend)"
  "simulator/core/refused.cpp (core): \"simulator/core/../frontend/later.h\" goes through a relative folder"
  "simulator/core/refused.cpp (core): \"simulator/nowhere/header.h\" names no layer"
  "simulator/main.cpp (main): \"../main.h\" is not \"simulator/<layer>/...\"")
foreach(line IN LISTS expected)
  string(FIND "${said}" "  ${line}\n" at)
  if(at LESS 0)
    message(FATAL_ERROR "The layer check did not refuse\n  ${line}\nIt said:\n${said}")
  endif()
endforeach()
string(REGEX MATCHALL "\n +simulator/" faults "${said}")
list(LENGTH faults count)
list(LENGTH expected wanted)
if(NOT count EQUAL wanted)
  message(FATAL_ERROR "The layer check refused ${count} includes, not ${wanted}:\n${said}")
endif()
