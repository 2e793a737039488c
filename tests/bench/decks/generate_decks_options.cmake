# cmake -DPYTHON=<python3> -DSCRIPT=<generate_decks.py> -DWORK=<empty folder> -P generate_decks_options.cmake
# The deck generator asked for help prints its usage and writes nothing; a folder name that looks
# like an option is refused, also after "--". It once wrote its decks into a folder "--help".
cmake_minimum_required(VERSION 3.25)
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
foreach(arguments IN ITEMS "-h" "--help" "--decks" "--;--help" "--;-x")
  execute_process(COMMAND ${PYTHON} ${SCRIPT} ${arguments} WORKING_DIRECTORY ${WORK}
                  RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(arguments MATCHES "^-h$|^--help$")
    if(NOT result EQUAL 0 OR NOT out MATCHES "^usage: generate_decks.py")
      message(FATAL_ERROR "${arguments}: no usage (exit ${result}):\n${out}${err}")
    endif()
  elseif(result EQUAL 0 OR NOT err MATCHES "usage: generate_decks.py")
    message(FATAL_ERROR "${arguments} was not refused (exit ${result}):\n${out}${err}")
  endif()
  file(GLOB written ${WORK}/*)
  if(written)
    message(FATAL_ERROR "${arguments} wrote ${written}")
  endif()
endforeach()
