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

# hux_add_test(<target> [RECURSE] LIBS <targets>...)
# One GoogleTest program for every .cpp in the calling folder (with RECURSE, its subfolders
# too), registered with CTest.
function(hux_add_test target)
  cmake_parse_arguments(ARG "RECURSE" "" "LIBS" ${ARGN})
  if(ARG_RECURSE)
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp")
  else()
    file(GLOB sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp")
  endif()
  add_executable(${target} ${sources} ${HUX_SANITIZER_DEFAULTS})
  target_link_libraries(${target} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gtest_main GTest::gmock Threads::Threads)
  target_include_directories(${target} PRIVATE "${CMAKE_SOURCE_DIR}/tests")
  gtest_discover_tests(${target} DISCOVERY_MODE PRE_TEST
    PROPERTIES ENVIRONMENT "${HUX_TEST_ENVIRONMENT}")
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
