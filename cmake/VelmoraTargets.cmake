# velmora_library(<name> [QT] SOURCES ... [LIBS ...])
# A static library whose headers are reached from the source root ("simulator/core/records.h").
function(velmora_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  if(ARG_LIBS)
    target_link_libraries(${name} PUBLIC ${ARG_LIBS})
  endif()
endfunction()

# velmora_test(<name> SOURCES ... LIBS ... [ENV var=value ...] [LABELS label ...])
# One GoogleTest executable; every test in it becomes a CTest test. The label "threads" marks
# the tests of code that runs on several threads: the target thread_tests builds them, and
# scripts/test runs them under ThreadSanitizer too.
function(velmora_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS;ENV;LABELS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR} ${PROJECT_SOURCE_DIR}/tests)
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gtest_main)
  target_compile_definitions(${name} PRIVATE
    VELMORA_TEST_DATA="${CMAKE_CURRENT_SOURCE_DIR}"
    VELMORA_BINARY_DIR="${PROJECT_BINARY_DIR}"
    VELMORA_PROGRAM_DIR="${VELMORA_PROGRAM_DIR}")
  # The sanitizers slow a test several times over; the tests that run the built programs
  # thousands of times need the room on a loaded machine.
  if(VELMORA_SANITIZE OR VELMORA_SANITIZE_THREAD)
    set(properties TIMEOUT 360)
  else()
    set(properties TIMEOUT 120)
  endif()
  # An empty value would drop out of the list and leave its key to take the next one's.
  if(ARG_ENV)
    list(APPEND properties ENVIRONMENT "${ARG_ENV}")
  endif()
  if(ARG_LABELS)
    list(APPEND properties LABELS "${ARG_LABELS}")
  endif()
  if("threads" IN_LIST ARG_LABELS)
    if(NOT TARGET thread_tests)
      add_custom_target(thread_tests)
    endif()
    add_dependencies(thread_tests ${name})
  endif()
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES ${properties})
endfunction()

# Adds each folder that has a CMakeLists.txt (parts of the tree land one issue at a time).
function(velmora_subdirectories)
  foreach(dir ${ARGN})
    if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/CMakeLists.txt)
      add_subdirectory(${dir})
    endif()
  endforeach()
endfunction()

# velmora_program(<target>): one of the suite's programs, built into the shared program folder.
function(velmora_program target)
  set_target_properties(${target} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${VELMORA_PROGRAM_DIR})
endfunction()

# How lupdate reads the sources, for the update target and the test that checks the .ts files:
# the headers are found from the source root (so that classes and namespaces are known), and the
# element helper translated(context, text) is read like QCoreApplication::translate.
set(VELMORA_LUPDATE_OPTIONS -no-obsolete -tr-function-alias translate+=translated
    -I ${PROJECT_SOURCE_DIR})

# velmora_lupdate(<ts file> <source folders...>): the target update_translations gathers the
# translatable texts of the folders (relative to the source root) into the .ts file again; new
# texts come in untranslated, texts no longer in the sources are dropped. The folders are kept
# in the global property VELMORA_LUPDATE_FOLDERS_<ts name> for the test.
function(velmora_lupdate ts)
  if(NOT TARGET update_translations)
    add_custom_target(update_translations)
  endif()
  get_filename_component(name ${ts} NAME_WE)
  add_custom_target(${name}_lupdate
    COMMAND Qt6::lupdate ${VELMORA_LUPDATE_OPTIONS} -locations relative
            ${ARGN} -ts ${CMAKE_CURRENT_SOURCE_DIR}/${ts}
    WORKING_DIRECTORY ${PROJECT_SOURCE_DIR} VERBATIM)
  add_dependencies(update_translations ${name}_lupdate)
  set_property(GLOBAL PROPERTY VELMORA_LUPDATE_FOLDERS_${name} ${ARGN})
endfunction()

# velmora_check_test_sources(): run last in the tests' top folder. Every test file ("*_test.cpp")
# in a folder of the tree that was added (or in a folder below it without a CMakeLists.txt of its
# own) must be compiled into one of the tests; one that is not fails the configuration, where it
# would otherwise never run. Folders left out (the GUI tests without VELMORA_GUI) are not looked at.
function(velmora_check_test_sources)
  set(added "")
  set(listed "")
  set(pending ${CMAKE_CURRENT_SOURCE_DIR})
  while(pending)
    list(POP_FRONT pending folder)
    list(APPEND added ${folder})
    get_property(below DIRECTORY ${folder} PROPERTY SUBDIRECTORIES)
    list(APPEND pending ${below})
    get_property(targets DIRECTORY ${folder} PROPERTY BUILDSYSTEM_TARGETS)
    foreach(target IN LISTS targets)
      get_target_property(sources ${target} SOURCES)
      get_target_property(source_folder ${target} SOURCE_DIR)
      foreach(source IN LISTS sources)
        get_filename_component(path ${source} ABSOLUTE BASE_DIR ${source_folder})
        list(APPEND listed ${path})
      endforeach()
    endforeach()
  endwhile()
  file(GLOB_RECURSE tests CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*_test.cpp)
  set(unlisted "")
  foreach(test IN LISTS tests)
    get_filename_component(folder ${test} DIRECTORY)
    while(NOT folder IN_LIST added AND NOT EXISTS ${folder}/CMakeLists.txt)
      get_filename_component(folder ${folder} DIRECTORY)
    endwhile()
    if(folder IN_LIST added AND NOT test IN_LIST listed)
      file(RELATIVE_PATH name ${PROJECT_SOURCE_DIR} ${test})
      string(APPEND unlisted "  ${name}\n")
    endif()
  endforeach()
  if(unlisted)
    message(FATAL_ERROR "Test files that no test compiles (add them to the CMakeLists.txt of "
                        "their folder):\n${unlisted}")
  endif()
endfunction()
