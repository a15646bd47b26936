# Shared build conventions: one options target that every library, test and executable links,
# and small functions so that adding a folder is a few lines.

add_library(lumi_options INTERFACE)
target_include_directories(lumi_options INTERFACE "${CMAKE_SOURCE_DIR}")
target_compile_options(lumi_options INTERFACE
  -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor
  # Source locations are recorded relative to the source root ("src/lib.cpp").
  "-ffile-prefix-map=${CMAKE_SOURCE_DIR}/=")
if(LUMIDRAFT_WERROR)
  target_compile_options(lumi_options INTERFACE -Werror)
endif()
target_compile_definitions(lumi_options INTERFACE
  "LUMIDRAFT_HOST=\"${LUMIDRAFT_HOST}\""
  $<$<BOOL:${WIN32}>:WIN32_LEAN_AND_MEAN NOMINMAX UNICODE _UNICODE _WIN32_WINNT=0x0A00>)
# The Linux builds link with lld, which links the test builds several times faster than the
# default linker.
if(NOT CMAKE_CROSSCOMPILING)
  target_link_options(lumi_options INTERFACE -fuse-ld=lld)
endif()

# lumi_test_code(<target>): code that only tests run (drivers, fakes, harnesses) is compiled in
# the optimised build with minimal debug information: line tables and function names, enough for
# a failure's place and a debugger's backtrace, at two thirds of the compile time. The product's
# code and the road builds, whose backtraces the road tests read, keep the full information.
function(lumi_test_code target)
  target_compile_options(${target} PRIVATE $<$<CONFIG:RelWithDebInfo>:-g1>)
endfunction()

# Adds every immediate subfolder of the folder <path> (absolute) that holds a CMakeLists.txt,
# in name order. A folder's own CMakeLists.txt calls it to take in the folders below it.
function(lumi_add_child_folders path)
  file(GLOB children LIST_DIRECTORIES true "${path}/*")
  list(SORT children)
  foreach(child ${children})
    if(IS_DIRECTORY "${child}" AND EXISTS "${child}/CMakeLists.txt")
      add_subdirectory("${child}")
    endif()
  endforeach()
endfunction()

# Adds <dir> if it holds a CMakeLists.txt, and otherwise each of its subfolders that does.
function(lumi_add_subdirectories_of dir)
  if(EXISTS "${CMAKE_CURRENT_SOURCE_DIR}/${dir}/CMakeLists.txt")
    add_subdirectory(${dir})
  else()
    lumi_add_child_folders("${CMAKE_CURRENT_SOURCE_DIR}/${dir}")
  endif()
endfunction()

# lumi_library(<name> SOURCES ... [DEPS ...])
function(lumi_library name)
  cmake_parse_arguments(L "" "" "SOURCES;DEPS" ${ARGN})
  add_library(${name} STATIC ${L_SOURCES})
  target_link_libraries(${name} PUBLIC lumi_options ${L_DEPS})
endfunction()

# The conformance data of the tests, kept in the repository (tests/data/README.md).
set(LUMIDRAFT_TESTDATA_DIR "${CMAKE_SOURCE_DIR}/tests/data")

# lumi_test(<name> SOURCES ... [DEPS ...] [DATA ...] [ENVIRONMENT ...] [NO_MAIN])
# One GoogleTest binary; when cross-building it runs under the toolchain's emulator (Wine).
# DATA names the files below tests/data that the test reads; a missing one stops the configure
# step, so that the test never starts without its data.
function(lumi_test name)
  cmake_parse_arguments(T "NO_MAIN" "" "SOURCES;DEPS;DATA;ENVIRONMENT" ${ARGN})
  foreach(file ${T_DATA})
    if(NOT EXISTS "${LUMIDRAFT_TESTDATA_DIR}/${file}")
      message(FATAL_ERROR "${name}: the test data file tests/data/${file} is missing")
    endif()
  endforeach()
  add_executable(${name} ${T_SOURCES})
  if(T_NO_MAIN)
    target_link_libraries(${name} PRIVATE lumi_options ${T_DEPS} gmock)
  else()
    target_link_libraries(${name} PRIVATE lumi_options ${T_DEPS} gmock_main)
  endif()
  target_compile_definitions(${name} PRIVATE
    "LUMIDRAFT_TESTDATA_DIR=\"${LUMIDRAFT_TESTDATA_DIR}\""
    "LUMIDRAFT_SOURCE_DIR=\"${CMAKE_SOURCE_DIR}\""
    "LUMIDRAFT_BINARY_DIR=\"${CMAKE_BINARY_DIR}\"")
  lumi_test_code(${name})
  add_test(NAME ${name} COMMAND ${name})
  if(T_ENVIRONMENT)
    set_tests_properties(${name} PROPERTIES ENVIRONMENT "${T_ENVIRONMENT}")
  endif()
endfunction()

# GoogleTest and GoogleMock from Debian's source tree, compiled with the toolchain in use,
# so that the Windows build gets them too.
macro(lumi_add_googletest)
  set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
  set(BUILD_GMOCK ON CACHE BOOL "" FORCE)
  set(gtest_force_shared_crt ON CACHE BOOL "" FORCE)
  add_subdirectory(/usr/src/googletest "${CMAKE_BINARY_DIR}/_googletest" EXCLUDE_FROM_ALL SYSTEM)
endmacro()

# lumi_bench(<name> SOURCES ... [DEPS ...]): a Google Benchmark executable (Linux build only).
function(lumi_bench name)
  cmake_parse_arguments(B "" "" "SOURCES;DEPS" ${ARGN})
  find_package(benchmark REQUIRED)
  add_executable(${name} ${B_SOURCES})
  target_link_libraries(${name} PRIVATE lumi_options ${B_DEPS} benchmark::benchmark_main)
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}/bench")
endfunction()

# lumi_fuzz(<name> SOURCES ... [DEPS ...]): a libFuzzer target (the `fuzz` preset, clang).
# scripts/fuzz runs every executable in build/fuzz/fuzzers for a bounded time.
function(lumi_fuzz name)
  cmake_parse_arguments(F "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${F_SOURCES})
  target_link_libraries(${name} PRIVATE lumi_options ${F_DEPS})
  target_link_options(${name} PRIVATE -fsanitize=fuzzer,address,undefined)
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}/fuzzers")
  add_dependencies(fuzzers ${name})
endfunction()

# nlohmann-json is header-only; the cross build reaches Debian's headers through a link of its own,
# since the toolchain looks only below the mingw root.
if(NOT TARGET lumi_json)
  add_library(lumi_json INTERFACE)
  if(CMAKE_CROSSCOMPILING)
    set(json_include "${CMAKE_BINARY_DIR}/_json/include")
    file(MAKE_DIRECTORY "${json_include}")
    file(CREATE_LINK /usr/include/nlohmann "${json_include}/nlohmann" SYMBOLIC)
    target_include_directories(lumi_json SYSTEM INTERFACE "${json_include}")
  else()
    find_package(nlohmann_json 3 REQUIRED)
    target_link_libraries(lumi_json INTERFACE nlohmann_json::nlohmann_json)
  endif()
endif()
