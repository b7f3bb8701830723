# One static library per source folder; its sources are every .cpp in the folder
# (and in the sub-folders it names).
#
# Build cost: every library and test executable uses precompiled heavy, stable
# headers (cmake/pch): the widget set where the target links Qt Widgets, the
# core set elsewhere.

set(DRAPESMITH_WIDGET_MODULES Qt6::Widgets Qt6::PrintSupport)

# Every test runs without the machine's print spooler: CUPS_SERVER names a
# socket that can never exist (a path under /dev/null, which is no folder),
# so a job no spooler of the test's own takes fails instead of reaching one
# of the machine's printers. The test programs' entry points set the same.
set(DRAPESMITH_NO_PRINT_SPOOLER /dev/null/no-print-spooler)
set(DRAPESMITH_TEST_ENVIRONMENT "QT_QPA_PLATFORM=offscreen;CUPS_SERVER=${DRAPESMITH_NO_PRINT_SPOOLER}")

# Every target `target` links, directly or through others (imported ones included).
function(drapesmith_collect_links target out)
  set(seen ${${out}})
  set(queue ${target})
  while(queue)
    list(POP_FRONT queue current)
    if(NOT TARGET ${current} OR current IN_LIST seen)
      continue()
    endif()
    list(APPEND seen ${current})
    get_target_property(type ${current} TYPE)
    set(links)
    if(NOT type STREQUAL "INTERFACE_LIBRARY")
      get_target_property(direct ${current} LINK_LIBRARIES)
      if(direct)
        list(APPEND links ${direct})
      endif()
    endif()
    get_target_property(iface ${current} INTERFACE_LINK_LIBRARIES)
    if(iface)
      list(APPEND links ${iface})
    endif()
    foreach(link ${links})
      if(NOT link MATCHES "^\\$<" AND TARGET ${link})
        list(APPEND queue ${link})
      endif()
    endforeach()
  endwhile()
  set(${out} ${seen} PARENT_SCOPE)
endfunction()

function(drapesmith_links_widgets out)
  set(all)
  foreach(dep ${ARGN})
    drapesmith_collect_links(${dep} all)
  endforeach()
  set(result FALSE)
  foreach(module ${DRAPESMITH_WIDGET_MODULES})
    if(module IN_LIST all)
      set(result TRUE)
    endif()
  endforeach()
  set(${out} ${result} PARENT_SCOPE)
endfunction()

# Fails the configuration when one of the named targets reaches a widget module:
# the engines must stay usable by fuzz targets, benchmarks and tools without them.
function(drapesmith_forbid_widgets)
  foreach(target ${ARGN})
    drapesmith_links_widgets(widgets ${target})
    if(widgets)
      message(FATAL_ERROR "${target} must not link Qt Widgets or Print Support (directly or through its dependencies)")
    endif()
  endforeach()
endfunction()

# The precompiled headers are made once per kind (engine or window code, library
# or test) by a small host library and reused by every target of that kind: each
# one is some 200 MB, too much to keep one per target in every build folder.
# The hosts are compiled with the flags every user of theirs has: all position
# independent, and only the Qt module macros all of them define (GCC refuses a
# precompiled header made with a macro its user lacks; extra ones do no harm).
function(drapesmith_pch_host out widgets test)
  set(host ds_pch)
  if(widgets)
    string(APPEND host _widgets)
  else()
    string(APPEND host _core)
  endif()
  if(test)
    string(APPEND host _test)
  endif()
  if(NOT TARGET ${host})
    add_library(${host} STATIC ${PROJECT_SOURCE_DIR}/cmake/pch/PchHost.cpp)
    target_include_directories(${host} PRIVATE ${PROJECT_SOURCE_DIR}/cmake)
    target_compile_options(${host} PRIVATE -Wall -Wextra -Wno-unused-parameter)
    set(headers <pch/CorePch.h>)
    target_link_libraries(${host} PRIVATE Qt6::Core Qt6::Gui)
    if(widgets)
      set(headers <pch/WidgetPch.h>)
      target_link_libraries(${host} PRIVATE Qt6::Widgets)
    endif()
    if(test)
      list(APPEND headers <gtest/gtest.h>)
      target_link_libraries(${host} PRIVATE GTest::gtest)
    endif()
    target_precompile_headers(${host} PRIVATE ${headers})
    # clang stamps its precompiled headers with the time they were made, so every
    # fresh build directory missed the compiler cache for each unit using one.
    if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
      target_compile_options(${host} PRIVATE "SHELL:-Xclang -fno-pch-timestamp")
    endif()
  endif()
  set(${out} ${host} PARENT_SCOPE)
endfunction()

function(drapesmith_precompile target)
  cmake_parse_arguments(ARG "TEST" "" "DEPENDS" ${ARGN})
  drapesmith_links_widgets(widgets ${ARG_DEPENDS})
  drapesmith_pch_host(host ${widgets} ${ARG_TEST})
  # Named through an include folder, not by absolute path, so the generated
  # header is the same in every clone and the compiler cache serves them all.
  target_include_directories(${target} PRIVATE ${PROJECT_SOURCE_DIR}/cmake)
  target_precompile_headers(${target} REUSE_FROM ${host})
  if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    target_compile_options(${target} PRIVATE "SHELL:-Xclang -fno-pch-timestamp")
  endif()
endfunction()

# Sources compiled in batches of eight, one unit a batch: most of a unit's time
# goes on the same Qt and GoogleTest headers, done once a batch. The batch files
# name their sources by a path relative to themselves, so their text is the
# same in every clone and the compiler cache's direct mode serves a fresh clone
# (CMake's own unity files name them by absolute path, which sends every unit
# of a new clone through the preprocessor again).
function(drapesmith_batches target out)
  set(dir ${CMAKE_CURRENT_BINARY_DIR}/batches)
  set(batches)
  set(text "")
  set(count 0)
  set(index 0)
  list(LENGTH ARGN total)
  foreach(source ${ARGN})
    file(RELATIVE_PATH relative ${dir} ${source})
    string(APPEND text "#include \"${relative}\"\n")
    math(EXPR count "${count} + 1")
    math(EXPR total "${total} - 1")
    if(count EQUAL 8 OR total EQUAL 0)
      set(batch ${dir}/${target}_${index}.cpp)
      file(CONFIGURE OUTPUT ${batch} CONTENT "${text}" @ONLY)
      list(APPEND batches ${batch})
      set(text "")
      set(count 0)
      math(EXPR index "${index} + 1")
    endif()
  endforeach()
  # The sources stay in the target for editors, compiled through their batch.
  set_source_files_properties(${ARGN} TARGET_DIRECTORY ${target} PROPERTIES HEADER_FILE_ONLY ON)
  set(${out} ${batches} PARENT_SCOPE)
endfunction()

# The sources of a folder and of the sub-folders FOLDERS names (one library
# whose concerns each keep a folder; their order is checked by LayerCheck).
function(drapesmith_sources out pattern)
  set(globs ${CMAKE_CURRENT_SOURCE_DIR}/${pattern})
  foreach(folder ${ARGN})
    list(APPEND globs ${CMAKE_CURRENT_SOURCE_DIR}/${folder}/${pattern})
  endforeach()
  file(GLOB found CONFIGURE_DEPENDS ${globs})
  set(${out} ${found} PARENT_SCOPE)
endfunction()

function(drapesmith_library name)
  cmake_parse_arguments(ARG "" "" "DEPENDS;FOLDERS" ${ARGN})
  drapesmith_sources(sources *.cpp ${ARG_FOLDERS})
  drapesmith_sources(headers *.h ${ARG_FOLDERS})
  if(NOT sources)
    # A folder whose subsystem has no code yet still gives its dependents a target.
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(${name} INTERFACE ${ARG_DEPENDS})
    return()
  endif()
  add_library(${name} STATIC ${sources} ${headers})
  drapesmith_batches(${name} batches ${sources})
  target_sources(${name} PRIVATE ${batches})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${name} PUBLIC ${ARG_DEPENDS})
  target_compile_options(${name} PRIVATE -Wall -Wextra -Wno-unused-parameter)
  drapesmith_precompile(${name} DEPENDS ${ARG_DEPENDS})
  if(TARGET drapesmith_layer_check)
    add_dependencies(${name} drapesmith_layer_check)
  endif()
  if(name MATCHES "_core$")
    drapesmith_forbid_widgets(${name})
  endif()
endfunction()

# Test programs that scan with the SANE test device: see tests/support/SaneReaderShim.cpp.
function(drapesmith_sane_reader_shim name)
  set(shim ${PROJECT_SOURCE_DIR}/tests/support/SaneReaderShim.cpp)
  target_sources(${name} PRIVATE ${shim})
  set_source_files_properties(${shim} TARGET_DIRECTORY ${name}
    PROPERTIES SKIP_PRECOMPILE_HEADERS ON)
  target_link_libraries(${name} PRIVATE PkgConfig::SANE ${CMAKE_DL_LIBS})
endfunction()

# One test executable per library; its sources are every .cpp in the test folder
# (and in the sub-folders it names).
# Tests of widget-free libraries run under a plain GUI application (offscreen).
function(drapesmith_test name)
  cmake_parse_arguments(ARG "" "" "DEPENDS;FOLDERS" ${ARGN})
  drapesmith_sources(sources *.cpp ${ARG_FOLDERS})
  if(NOT sources)
    return()
  endif()
  add_executable(${name} ${sources} ${PROJECT_SOURCE_DIR}/tests/support/TestMain.cpp)
  # Sources of tests/CMakeLists.txt's optimised list compile on their own
  # where the tests' code is otherwise unoptimised (the sanitizer builds).
  set(batched ${sources})
  if(DRAPESMITH_FUZZ OR DRAPESMITH_SANITIZE)
    set(optimised)
    foreach(source ${sources})
      if(source IN_LIST DRAPESMITH_OPTIMISED_TEST_SOURCES)
        list(APPEND optimised ${source})
      endif()
    endforeach()
    if(optimised)
      list(REMOVE_ITEM batched ${optimised})
      set_source_files_properties(${optimised} TARGET_DIRECTORY ${name}
        PROPERTIES COMPILE_OPTIONS -O2 SKIP_PRECOMPILE_HEADERS ON)
    endif()
  endif()
  drapesmith_batches(${name} batches ${batched})
  target_sources(${name} PRIVATE ${batches})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
  target_link_libraries(${name} PRIVATE ${ARG_DEPENDS} test_support GTest::gtest GTest::gmock)
  target_compile_options(${name} PRIVATE -Wall -Wextra -Wno-unused-parameter)
  set_source_files_properties(${PROJECT_SOURCE_DIR}/tests/support/TestMain.cpp TARGET_DIRECTORY ${name}
    PROPERTIES SKIP_PRECOMPILE_HEADERS ON)
  drapesmith_links_widgets(widgets ${ARG_DEPENDS})
  if(NOT widgets)
    target_compile_definitions(${name} PRIVATE DRAPESMITH_HEADLESS_TEST)
  endif()
  drapesmith_precompile(${name} TEST DEPENDS ${ARG_DEPENDS})
  add_test(NAME ${name} COMMAND ${name})
  set_tests_properties(${name} PROPERTIES
    ENVIRONMENT "${DRAPESMITH_TEST_ENVIRONMENT};DRAPESMITH_SOURCE_DIR=${PROJECT_SOURCE_DIR}"
    TIMEOUT 600)
endfunction()

# The tools of a tool list (one line "TOOL(folder, descriptor function)" per
# tool, see src/app/ToolList.inc), folders relative to the calling folder: each
# listed folder that has a CMakeLists.txt is added, its core/ first, unless it is
# added already; with LINK_INTO, the libraries made in each listed folder are
# linked into that target. Editing the list reconfigures.
function(drapesmith_add_tools list)
  cmake_parse_arguments(ARG "" "LINK_INTO" "" ${ARGN})
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${list}")
  file(STRINGS "${list}" lines REGEX "^[ \t]*TOOL[ \t]*\\(")
  foreach(line IN LISTS lines)
    string(REGEX REPLACE "^[ \t]*TOOL[ \t]*\\([ \t]*([^, \t]+).*$" "\\1" folder "${line}")
    set(dir ${CMAKE_CURRENT_SOURCE_DIR}/${folder})
    if(NOT EXISTS ${dir}/CMakeLists.txt)
      continue()
    endif()
    foreach(sub ${dir}/core ${dir})
      get_property(added DIRECTORY PROPERTY SUBDIRECTORIES)
      if(EXISTS ${sub}/CMakeLists.txt AND NOT sub IN_LIST added)
        add_subdirectory(${sub})
      endif()
    endforeach()
    if(ARG_LINK_INTO)
      get_property(made DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
      foreach(target IN LISTS made)
        get_target_property(type ${target} TYPE)
        if(type MATCHES "_LIBRARY$" AND NOT target STREQUAL ARG_LINK_INTO AND NOT target MATCHES "^ds_pch")
          target_link_libraries(${ARG_LINK_INTO} PUBLIC ${target})
        endif()
      endforeach()
    endif()
  endforeach()
endfunction()

# Qt Test for the test programs that drive windows. Its target hands every unit
# the absolute build and source folders (for a test-data finder we do not use);
# taken out, the units compile alike in every clone and the compiler cache
# serves a fresh one.
macro(drapesmith_find_qt_test)
  find_package(Qt6 REQUIRED COMPONENTS Test)
  get_target_property(drapesmith_test_defs Qt6::Test INTERFACE_COMPILE_DEFINITIONS)
  list(FILTER drapesmith_test_defs EXCLUDE REGEX "^QT_TESTCASE_(BUILD|SOURCE)DIR=")
  set_target_properties(Qt6::Test PROPERTIES INTERFACE_COMPILE_DEFINITIONS "${drapesmith_test_defs}")
endmacro()
