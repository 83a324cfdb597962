# Helpers that keep each area's CMakeLists down to one line: a library target over the
# sources of its folder, a test program over a test folder, a benchmark program over a file.

# hux_add_library(<target> [RECURSE] [DEPENDS <targets>...])
# Builds every .cpp in the calling folder (and, with RECURSE, in its subfolders, for a large
# module split by area); headers are reached from the parent folder, so code includes
# "XBase/XString.h" or "XS/nodes/XNode.h".
function(hux_add_library target)
  cmake_parse_arguments(ARG "RECURSE" "" "DEPENDS;PRIVATE_DEPENDS" ${ARGN})
  if(ARG_RECURSE)
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp")
  else()
    file(GLOB sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp")
  endif()
  if(sources)
    add_library(${target} STATIC ${sources})
    target_include_directories(${target} PUBLIC "${CMAKE_CURRENT_SOURCE_DIR}/..")
    target_link_libraries(${target} PUBLIC ${ARG_DEPENDS} PRIVATE ${ARG_PRIVATE_DEPENDS})
  else()
    add_library(${target} INTERFACE)
    target_include_directories(${target} INTERFACE "${CMAKE_CURRENT_SOURCE_DIR}/..")
    target_link_libraries(${target} INTERFACE ${ARG_DEPENDS})
  endif()
endfunction()

# The sanitizers' settings of every test program: stop at the first fault and find leaks; the
# rest is built into the programs (cmake/SanitizerDefaults.cpp, which the game program carries
# too in a sanitized build).
set(HUX_TEST_ENVIRONMENT "ASAN_OPTIONS=halt_on_error=1:detect_leaks=1")
set(HUX_SANITIZER_DEFAULTS "${CMAKE_SOURCE_DIR}/cmake/SanitizerDefaults.cpp")

# hux_add_test(<target> [RECURSE] LIBS <targets>... [SHARDS <n>] [LONG <filters>...] [LABELS <labels>...])
# One GoogleTest program for every .cpp in the calling folder (with RECURSE, its subfolders
# too), registered with CTest as shards (see hux_register_shards).
function(hux_add_test target)
  cmake_parse_arguments(ARG "RECURSE" "SHARDS" "LIBS;LONG;LABELS" ${ARGN})
  if(ARG_RECURSE)
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp")
  else()
    file(GLOB sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp")
  endif()
  add_executable(${target} ${sources} ${HUX_SANITIZER_DEFAULTS})
  target_link_libraries(${target} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gtest_main GTest::gmock Threads::Threads)
  target_include_directories(${target} PRIVATE "${CMAKE_SOURCE_DIR}/tests")
  hux_register_shards(${target} SHARDS "${ARG_SHARDS}" LONG ${ARG_LONG} LABELS ${ARG_LABELS})
endfunction()

# hux_register_shards(<target> [SHARDS <n>] [LONG <filters>...] [LABELS <labels>...]
#                     [FILTER <gtest filter>] [ENVIRONMENT <vars>...])
# A test program's tests run together, a few processes a program: each shard is a ctest entry
# running every n-th test (GoogleTest's own sharding), so start-up and the sanitizers' exit
# checks are paid once a shard, not once a test. A program's shard count is sized so that each
# shard takes about a minute. Each filter given as LONG (a whole match, a random level, a frame
# read-back) is an entry of its own with the label "long", taken out of the shards and started
# first, so `ctest -LE long` runs the rest in minutes. --gtest_brief keeps a passing shard's log
# short; a failing test still prints its name and its failures.
function(hux_register_shards target)
  cmake_parse_arguments(ARG "" "SHARDS;FILTER" "LONG;LABELS;ENVIRONMENT" ${ARGN})
  if(NOT ARG_SHARDS)
    set(ARG_SHARDS 1)
  endif()
  if(NOT ARG_ENVIRONMENT)
    set(ARG_ENVIRONMENT "${HUX_TEST_ENVIRONMENT}")
  endif()
  set(positive "*")
  set(negative "")
  if(ARG_FILTER)
    string(FIND "${ARG_FILTER}" "-" dash)
    if(dash EQUAL 0)
      string(SUBSTRING "${ARG_FILTER}" 1 -1 negative)
    else()
      string(REPLACE "-" ";" parts "${ARG_FILTER}")
      list(GET parts 0 positive)
      list(LENGTH parts count)
      if(count GREATER 1)
        list(GET parts 1 negative)
      endif()
    endif()
  endif()
  foreach(filter IN LISTS ARG_LONG)
    string(MAKE_C_IDENTIFIER "${filter}" suffix)
    set(name "${target}.long.${suffix}")
    add_test(NAME ${name} COMMAND ${target} --gtest_brief=1 "--gtest_filter=${filter}")
    set_tests_properties(${name} PROPERTIES ENVIRONMENT "${ARG_ENVIRONMENT}" LABELS "long;${ARG_LABELS}"
      COST 1000 TIMEOUT 1800)
    if(negative)
      string(APPEND negative ":")
    endif()
    string(APPEND negative "${filter}")
  endforeach()
  set(filter "${positive}")
  if(negative)
    string(APPEND filter "-${negative}")
  endif()
  math(EXPR last "${ARG_SHARDS} - 1")
  foreach(index RANGE ${last})
    set(name "${target}.shard${index}")
    add_test(NAME ${name} COMMAND ${target} --gtest_brief=1 "--gtest_filter=${filter}")
    set_tests_properties(${name} PROPERTIES
      ENVIRONMENT "${ARG_ENVIRONMENT};GTEST_TOTAL_SHARDS=${ARG_SHARDS};GTEST_SHARD_INDEX=${index}"
      COST ${ARG_SHARDS} TIMEOUT 1200)
    if(ARG_LABELS)
      set_tests_properties(${name} PROPERTIES LABELS "${ARG_LABELS}")
    endif()
  endforeach()
endfunction()

# hux_add_bench(<target> <source> LIBS <targets>...)
function(hux_add_bench target source)
  cmake_parse_arguments(ARG "" "" "LIBS" ${ARGN})
  add_executable(${target} ${source})
  target_link_libraries(${target} PRIVATE ${ARG_LIBS} benchmark::benchmark benchmark::benchmark_main)
endfunction()

# hux_stage_bundle(<target>)
# On the phone the program's data ships in its application bundle, the folder that holds the
# program; on the host that folder is the program's build folder. Links every top-level entry of
# the data tree (Main/Bundle) into the calling folder's build folder, so programs built there find
# it: once when the tree is configured, and again before every build of the target, so an entry
# added to the data tree later (or one taken away) shows there after the next build.
function(hux_stage_bundle target)
  set(bundle "${CMAKE_SOURCE_DIR}/Main/Bundle")
  set(script "${CMAKE_SOURCE_DIR}/cmake/StageBundle.cmake")
  execute_process(COMMAND "${CMAKE_COMMAND}" -DBUNDLE=${bundle} -DDEST=${CMAKE_CURRENT_BINARY_DIR} -P "${script}"
    COMMAND_ERROR_IS_FATAL ANY)
  # A target with no outputs runs at every build; linking what is linked already is cheap.
  add_custom_target(${target}_bundle
    COMMAND "${CMAKE_COMMAND}" -DBUNDLE=${bundle} -DDEST=${CMAKE_CURRENT_BINARY_DIR} -P "${script}"
    COMMENT "Staging the data tree beside ${target}"
    VERBATIM)
  add_dependencies(${target} ${target}_bundle)
endfunction()
