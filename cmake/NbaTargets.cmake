# Helpers that give every target of the project the same shape.

function(nba_warnings target)
  # Locals that hide locals: GCC's -Wshadow=local; clang spells its nearest warning otherwise.
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic
    $<IF:$<CXX_COMPILER_ID:GNU>,-Wshadow=local,-Wshadow-uncaptured-local>
    -Wnon-virtual-dtor -Woverloaded-virtual)
  if(NBA_WERROR)
    # A renamed call warns without failing, so branches written against the old name still land.
    target_compile_options(${target} PRIVATE -Werror -Wno-error=deprecated-declarations)
  endif()
endfunction()

# nba_library(<name> DEPS <targets...>)
# One static library per source folder; sources are the folder's *.cpp files.
# Headers are included as "platform/core/world.h", "kit/log.h", ... from src/.
function(nba_library name)
  cmake_parse_arguments(ARG "" "" "DEPS;PRIVATE_DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(NOT sources)
    message(STATUS "src/${name}: no sources yet")
    return()
  endif()
  add_library(nba_${name} STATIC ${sources})
  add_library(nba::${name} ALIAS nba_${name})
  target_include_directories(nba_${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(nba_${name} PUBLIC ${ARG_DEPS} PRIVATE ${ARG_PRIVATE_DEPS})
  nba_warnings(nba_${name})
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

# nba_bench(<name> DEPS <targets...>)
function(nba_bench name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${name}*.cpp)
  add_executable(bench_${name} ${sources})
  target_link_libraries(bench_${name} PRIVATE ${ARG_DEPS} benchmark::benchmark_main)
  nba_warnings(bench_${name})
endfunction()

# Adds each listed subfolder that exists; folders land as their issues are built.
function(nba_add_existing)
  foreach(dir ${ARGN})
    if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/CMakeLists.txt)
      add_subdirectory(${dir})
    endif()
  endforeach()
endfunction()
