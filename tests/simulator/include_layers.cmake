# cmake -DSOURCE_ROOT=<source root> "-DLAYERS=<folder;...>" -P include_layers.cmake
# Fails when a simulator file includes a header of a layer above its own. LAYERS lists the folders
# below simulator/, lowest first; a file belongs to the longest folder of the list its path starts
# with (core/sparse before core), and the files of no folder (main) to none: they may include any.
cmake_minimum_required(VERSION 3.25)

function(layer_of path out)
  set(best -1)
  set(best_length 0)
  set(index 0)
  foreach(layer IN LISTS LAYERS)
    string(LENGTH "${layer}/" length)
    string(SUBSTRING "${path}" 0 ${length} head)
    if(head STREQUAL "${layer}/" AND length GREATER best_length)
      set(best ${index})
      set(best_length ${length})
    endif()
    math(EXPR index "${index} + 1")
  endforeach()
  set(${out} ${best} PARENT_SCOPE)
endfunction()

file(GLOB_RECURSE files RELATIVE ${SOURCE_ROOT}/simulator
  ${SOURCE_ROOT}/simulator/*.h ${SOURCE_ROOT}/simulator/*.cpp)
set(faults "")
foreach(file IN LISTS files)
  layer_of("${file}" own)
  if(own LESS 0)
    continue()
  endif()
  list(GET LAYERS ${own} own_name)
  file(STRINGS ${SOURCE_ROOT}/simulator/${file} lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"simulator/")
  foreach(line IN LISTS lines)
    string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"simulator/([^\"]*)\".*" "\\1" header "${line}")
    layer_of("${header}" included)
    if(included GREATER own)
      list(GET LAYERS ${included} included_name)
      string(APPEND faults
        "  simulator/${file} (${own_name}) includes simulator/${header} (${included_name})\n")
    endif()
  endforeach()
endforeach()

if(faults)
  string(REPLACE ";" " <- " order "${LAYERS}")
  message(FATAL_ERROR "Includes that point up the layers ${order}:\n${faults}")
endif()
list(LENGTH files count)
message(STATUS "${count} simulator files include only their own layer and those below it")
