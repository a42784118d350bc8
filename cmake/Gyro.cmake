# Helpers shared by every folder: warnings for our own code, one library per layer,
# one test executable per layer.

set(GYRO_WARNINGS -Wall -Wextra -Wpedantic)
if(GYRO_WERROR)
  list(APPEND GYRO_WARNINGS -Werror)
endif()
# GCC 12 at -O2/-O3 reports -Wrestrict, -Warray-bounds and -Wstringop-overflow/-overread inside
# libstdc++'s inlined string and algorithm code where no fault exists (GCC bugs 105329, 105651).
# Only optimised builds see them; the debug build and other compilers keep the warnings.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
  list(APPEND GYRO_WARNINGS
    $<$<CONFIG:Release,RelWithDebInfo,MinSizeRel>:-Wno-restrict -Wno-array-bounds -Wno-stringop-overflow -Wno-stringop-overread>)
endif()

function(gyro_warnings target)
  target_compile_options(${target} PRIVATE ${GYRO_WARNINGS})
endfunction()

# gyro_library(NAME <name> DIR <folder under src> [DEPS ...] [SYSTEM_DEPS ...] [PRIVATE_DEPS ...])
# Every .cpp below the folder belongs to the library gyro_<name>. DEPS (the layers below) and
# SYSTEM_DEPS are what the layer's headers expose; PRIVATE_DEPS only its sources use.
function(gyro_library)
  cmake_parse_arguments(L "" "NAME;DIR" "DEPS;SYSTEM_DEPS;PRIVATE_DEPS" ${ARGN})
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/${L_DIR}/*.cpp)
  set(target gyro_${L_NAME})
  if(srcs)
    add_library(${target} STATIC ${srcs})
    target_include_directories(${target} PUBLIC ${CMAKE_SOURCE_DIR}/src)
    target_link_libraries(${target} PUBLIC ${L_DEPS} ${L_SYSTEM_DEPS} PRIVATE ${L_PRIVATE_DEPS})
    gyro_warnings(${target})
  else()
    add_library(${target} INTERFACE)
    target_include_directories(${target} INTERFACE ${CMAKE_SOURCE_DIR}/src)
    target_link_libraries(${target} INTERFACE ${L_DEPS} ${L_SYSTEM_DEPS} ${L_PRIVATE_DEPS})
  endif()
endfunction()

# gyro_tests(NAME <name> DIR <folder under tests> LIBS ... [LABELS <label>])
# Every .cpp below tests/<folder> goes into one GoogleTest executable.
function(gyro_tests)
  cmake_parse_arguments(T "" "NAME;DIR" "LIBS;LABELS" ${ARGN})
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/${T_DIR}/*.cpp)
  if(NOT srcs)
    return()
  endif()
  set(target tests_${T_NAME})
  add_executable(${target} ${srcs})
  target_include_directories(${target} PRIVATE ${CMAKE_SOURCE_DIR}/src ${CMAKE_SOURCE_DIR}/tests)
  target_link_libraries(${target} PRIVATE ${T_LIBS} gyro_testsupport GTest::gmock GTest::gtest)
  target_compile_definitions(${target} PRIVATE
    GYRO_SOURCE_DIR="${CMAKE_SOURCE_DIR}"
    GYRO_BINARY_DIR="${CMAKE_BINARY_DIR}")
  gyro_warnings(${target})
  # One label per executable: its own, or the one given (lists do not survive the discovery).
  # The drivers for headless video and sound come from the test preset's environment.
  set(label ${T_NAME})
  if(T_LABELS)
    list(GET T_LABELS 0 label)
  endif()
  gtest_discover_tests(${target} DISCOVERY_MODE PRE_TEST
    PROPERTIES LABELS ${label})
endfunction()

# gyro_bench(NAME <name> SOURCES ... LIBS ...)
function(gyro_bench)
  cmake_parse_arguments(B "" "NAME" "SOURCES;LIBS" ${ARGN})
  add_executable(bench_${B_NAME} ${B_SOURCES})
  target_link_libraries(bench_${B_NAME} PRIVATE ${B_LIBS} benchmark::benchmark)
  gyro_warnings(bench_${B_NAME})
endfunction()

# gyro_fuzz(NAME <name> SOURCE <file> LIBS ...)
# With GYRO_FUZZ (clang) this is a libFuzzer binary. In every other build the same entry
# point is linked with a small driver that replays fuzz/corpus/<name>/* and runs as a test.
function(gyro_fuzz)
  cmake_parse_arguments(F "" "NAME;SOURCE" "LIBS" ${ARGN})
  set(target fuzz_${F_NAME})
  if(GYRO_FUZZ)
    add_executable(${target} ${F_SOURCE})
    target_compile_options(${target} PRIVATE -fsanitize=fuzzer)
    target_link_options(${target} PRIVATE -fsanitize=fuzzer)
  else()
    add_executable(${target} ${F_SOURCE} ${CMAKE_SOURCE_DIR}/fuzz/replay_main.cpp)
    add_test(NAME fuzz_replay.${F_NAME}
      COMMAND ${target} ${CMAKE_SOURCE_DIR}/fuzz/corpus/${F_NAME})
  endif()
  target_link_libraries(${target} PRIVATE ${F_LIBS})
  gyro_warnings(${target})
endfunction()
