# Helpers that give every target of the project the same shape.

function(nba_warnings target)
  # Locals that hide locals: GCC's -Wshadow=local; clang spells its nearest warning otherwise.
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic
    $<IF:$<CXX_COMPILER_ID:GNU>,-Wshadow=local,-Wshadow-uncaptured-local>
    -Wnon-virtual-dtor -Woverloaded-virtual)
  if(NBA_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()

# nba_layer(<name> DEPS <targets...>)
# Records a library of src/ with its folder and what it links, in build order, for the layering
# test (build/<preset>/layering.txt, written once src/ is configured): project libraries by name
# ("platform_core"), third-party targets as the build names them ("PkgConfig::SDL2").
# A project dependency that is not recorded yet stops the configuration: it is misspelt, or its
# folder is built later (a library links only the folders listed before it in src/CMakeLists.txt).
# A folder built only for some platforms (platform/android) is recorded everywhere.
function(nba_layer name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(RELATIVE_PATH folder ${PROJECT_SOURCE_DIR}/src ${CMAKE_CURRENT_SOURCE_DIR})
  set(line "${name} ${folder}")
  get_property(recorded GLOBAL PROPERTY NBA_LAYER_NAMES)
  foreach(dep ${ARG_DEPS})
    if(dep MATCHES "^nba::(.+)$")
      if(NOT CMAKE_MATCH_1 IN_LIST recorded)
        message(FATAL_ERROR "src/${folder}: ${name} depends on ${dep}, which is not defined "
          "(misspelt, or its folder comes later in src/CMakeLists.txt)")
      endif()
      string(APPEND line " ${CMAKE_MATCH_1}")
    elseif(dep MATCHES "::")
      string(APPEND line " ${dep}")
    endif()
  endforeach()
  set_property(GLOBAL APPEND PROPERTY NBA_LAYERS "${line}")
  set_property(GLOBAL APPEND PROPERTY NBA_LAYER_NAMES ${name})
endfunction()

# Writes the recorded libraries for the layering test.
function(nba_write_layers path)
  get_property(layers GLOBAL PROPERTY NBA_LAYERS)
  list(JOIN layers "\n" text)
  file(CONFIGURE OUTPUT ${path} CONTENT "${text}\n" @ONLY)
endfunction()

# nba_library(<name> DEPS <targets...> PRIVATE_DEPS <targets...>)
# One static library per source folder; sources are the folder's *.cpp files (a folder of headers
# only makes an interface library). Headers are included as "platform/core/world.h",
# "kit/log.h", ... from src/. DEPS lists every library the folder's code includes (PRIVATE_DEPS
# those only its sources include); the layering test holds the includes to that list.
function(nba_library name)
  cmake_parse_arguments(ARG "" "" "DEPS;PRIVATE_DEPS" ${ARGN})
  nba_layer(${name} DEPS ${ARG_DEPS} ${ARG_PRIVATE_DEPS})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(sources)
    add_library(nba_${name} STATIC ${sources})
    target_include_directories(nba_${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(nba_${name} PUBLIC ${ARG_DEPS} PRIVATE ${ARG_PRIVATE_DEPS})
    nba_warnings(nba_${name})
  else()
    add_library(nba_${name} INTERFACE)
    target_include_directories(nba_${name} INTERFACE ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(nba_${name} INTERFACE ${ARG_DEPS} ${ARG_PRIVATE_DEPS})
  endif()
  add_library(nba::${name} ALIAS nba_${name})
endfunction()

# nba_test(<name> DEPS <targets...>)
# One test program per test folder, registered test by test with CTest.
function(nba_test name)
  cmake_parse_arguments(ARG "" "" "DEPS;PROPERTIES" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(NOT sources)
    message(STATUS "tests/${name}: no test sources yet")
    return()
  endif()
  add_executable(test_${name} ${sources})
  target_link_libraries(test_${name} PRIVATE ${ARG_DEPS} nba::test_support GTest::gmock GTest::gtest_main)
  nba_warnings(test_${name})
  # Parameterised cases keep their short case names: printing the parameter into the name made
  # result lines of hundreds of characters.
  gtest_discover_tests(test_${name}
    NO_PRETTY_VALUES
    WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
    DISCOVERY_TIMEOUT 60
    PROPERTIES LABELS ${name} ${ARG_PROPERTIES})
endfunction()

# nba_java_classes(<target> <file.java> <definition>)
# Compiles a Java class with javac into <build folder>/classes before <target> builds, and gives
# <target> that folder as the string macro <definition> (the class path of its virtual machine).
function(nba_java_classes target source definition)
  set(classes ${CMAKE_CURRENT_BINARY_DIR}/classes)
  get_filename_component(class ${source} NAME_WE)
  add_custom_command(OUTPUT ${classes}/${class}.class
    COMMAND ${NBA_JAVAC} -d ${classes} ${source}
    DEPENDS ${source}
    COMMENT "javac ${class}.java")
  add_custom_target(${target}_classes DEPENDS ${classes}/${class}.class)
  add_dependencies(${target} ${target}_classes)
  target_compile_definitions(${target} PRIVATE ${definition}="${classes}")
endfunction()

# nba_bench(<name> DEPS <targets...>)
function(nba_bench name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${name}*.cpp)
  add_executable(bench_${name} ${sources})
  target_link_libraries(bench_${name} PRIVATE ${ARG_DEPS} benchmark::benchmark_main)
  nba_warnings(bench_${name})
endfunction()

# Adds the listed source folders in this order; each must exist (a misspelt or missing folder
# is an error, not a skip). Folders planned but not yet written are not listed.
function(nba_add_folders)
  foreach(dir ${ARGN})
    if(NOT EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/CMakeLists.txt)
      message(FATAL_ERROR "src/${dir} is listed in src/CMakeLists.txt but has no CMakeLists.txt")
    endif()
    add_subdirectory(${dir})
  endforeach()
endfunction()

# Adds tests/<folder> for each library folder of src/ that has tests, in build order.
function(nba_add_test_folders)
  get_property(layers GLOBAL PROPERTY NBA_LAYERS)
  foreach(line ${layers})
    string(REPLACE " " ";" words "${line}")
    list(GET words 1 folder)
    if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${folder}/CMakeLists.txt)
      add_subdirectory(${folder})
    endif()
  endforeach()
endfunction()

# nba_gl_tests(<target> LABEL <label> SOURCES <files...>)
# Registers the window tests of <target> with CTest, labelled <label> and "gl", one CTest test
# per case read from the sources (like gtest_add_tests, which cannot tell the profiles apart).
# A case of a fixture parametrised by the GL profile (TEST_P; see tests/support/display_check.h)
# is registered once per profile, as "Suite.Case/Desktop" and "Suite.Case/Es3". A case that
# skips (no display, no context of that profile) shows as skipped; a filter that runs no test
# (a name that does not match) fails rather than passing empty.
function(nba_gl_tests target)
  cmake_parse_arguments(ARG "" "LABEL" "SOURCES" ${ARGN})
  set(case_pattern "TEST(_F|_P)?\\([ \t\r\n]*[A-Za-z0-9_]+[ \t\r\n]*,[ \t\r\n]*[A-Za-z0-9_]+[ \t\r\n]*\\)")
  set(names "")
  foreach(source ${ARG_SOURCES})
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${source})
    file(READ ${source} text)
    string(REGEX MATCHALL "${case_pattern}" cases "${text}")
    foreach(case ${cases})
      string(REGEX REPLACE "[ \t\r\n]" "" case "${case}")
      string(REGEX MATCH "\\(([A-Za-z0-9_]+),([A-Za-z0-9_]+)\\)" _ "${case}")
      set(name "${CMAKE_MATCH_1}.${CMAKE_MATCH_2}")
      if(CMAKE_MATCH_2 MATCHES "^DISABLED_")
        continue()
      endif()
      if(case MATCHES "^TEST_P")
        list(APPEND names "${name}/Desktop" "${name}/Es3")
      else()
        list(APPEND names "${name}")
      endif()
    endforeach()
  endforeach()
  foreach(name ${names})
    add_test(NAME ${name} COMMAND ${target} --gtest_filter=${name}
      WORKING_DIRECTORY ${PROJECT_SOURCE_DIR})
    set_tests_properties(${name} PROPERTIES LABELS "${ARG_LABEL};gl"
      SKIP_REGULAR_EXPRESSION "\\[  SKIPPED \\]"
      FAIL_REGULAR_EXPRESSION "\\] 0 tests from 0 test suites ran")
  endforeach()
endfunction()
