# Every engine module is a static library built from the .cpp files of its folder, with a
# test executable built from tests/engine/<module>/. A broken module breaks only its own
# targets while it is being worked on.

set(CROWDLOCK_WARNINGS -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor -Wold-style-cast
    -Wno-missing-field-initializers)

# Executables link every module library whole-archive: content types register themselves
# from static initialisers (ENG_COMPONENT and friends in engine/content/Fields.h), and an
# object file that nothing else references would otherwise be dropped by the linker.
function(crowdlock_flags target)
  target_compile_options(${target} PRIVATE ${CROWDLOCK_WARNINGS})
  get_target_property(kind ${target} TYPE)
  if(kind STREQUAL "EXECUTABLE")
    get_property(modules GLOBAL PROPERTY CROWDLOCK_STATIC_MODULES)
    foreach(module ${modules})
      set_property(TARGET ${target} PROPERTY LINK_LIBRARY_OVERRIDE_${module} WHOLE_ARCHIVE)
    endforeach()
  endif()
  if(CROWDLOCK_SANITIZE)
    # Undefined behaviour stops the program, so a finding fails its test instead of scrolling by.
    target_compile_options(${target} PRIVATE -fsanitize=address,undefined -fno-sanitize-recover=undefined
                           -fno-omit-frame-pointer)
    target_link_options(${target} PRIVATE -fsanitize=address,undefined)
  endif()
endfunction()

# crowdlock_module(NAME <name> DIRS <folders...> [DEPS ...] [PRIVATE_DEPS ...])
function(crowdlock_module)
  cmake_parse_arguments(M "" "NAME" "DIRS;DEPS;PRIVATE_DEPS" ${ARGN})
  set(sources "")
  foreach(dir ${M_DIRS})
    file(GLOB_RECURSE found CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*.cpp)
    list(APPEND sources ${found})
  endforeach()
  if(NOT sources)
    # A module whose folder is still empty: headers only.
    add_library(${M_NAME} INTERFACE)
    target_include_directories(${M_NAME} INTERFACE ${CMAKE_SOURCE_DIR})
    target_link_libraries(${M_NAME} INTERFACE ${M_DEPS} ${M_PRIVATE_DEPS})
    return()
  endif()
  add_library(${M_NAME} STATIC ${sources})
  set_property(GLOBAL APPEND PROPERTY CROWDLOCK_STATIC_MODULES ${M_NAME})
  target_include_directories(${M_NAME} PUBLIC ${CMAKE_SOURCE_DIR})
  target_link_libraries(${M_NAME} PUBLIC ${M_DEPS} PRIVATE ${M_PRIVATE_DEPS})
  crowdlock_flags(${M_NAME})
  if(CROWDLOCK_SANITIZE)
    target_link_options(${M_NAME} INTERFACE -fsanitize=address,undefined)
  endif()
endfunction()

# crowdlock_tests(NAME <exe> DIRS <folders under the source root...> DEPS ... [GL])
# GL: the tests open GL contexts. In sanitizer builds their leak check is off: the GL driver
# is unloaded before the check runs, so its own allocations show up as leaks that no
# suppression can name. Address and undefined-behaviour checks stay on.
function(crowdlock_tests)
  if(NOT CROWDLOCK_TESTS)
    return()
  endif()
  cmake_parse_arguments(T "GL" "NAME" "DIRS;DEPS" ${ARGN})
  set(sources "")
  foreach(dir ${T_DIRS})
    file(GLOB_RECURSE found CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${dir}/*.cpp)
    list(APPEND sources ${found})
  endforeach()
  if(NOT sources)
    return()
  endif()
  add_executable(${T_NAME} ${sources})
  target_link_libraries(${T_NAME} PRIVATE ${T_DEPS} GTest::gtest GTest::gtest_main GTest::gmock)
  target_include_directories(${T_NAME} PRIVATE ${CMAKE_SOURCE_DIR})
  crowdlock_flags(${T_NAME})
  if(CROWDLOCK_SANITIZE)
    # Sanitizer defaults built into the test executable (ctest would need a list-valued
    # ENVIRONMENT, which gtest_discover_tests cannot pass on).
    target_sources(${T_NAME} PRIVATE ${CMAKE_SOURCE_DIR}/cmake/SanitizerDefaults.cpp)
    if(T_GL)
      target_compile_definitions(${T_NAME} PRIVATE CROWDLOCK_TESTS_USE_GL=1)
    endif()
  endif()
  # One variable only: gtest_discover_tests splits a list-valued ENVIRONMENT into separate
  # properties. The audio driver is chosen where ctest is run (the Makefile).
  gtest_discover_tests(${T_NAME} DISCOVERY_TIMEOUT 60
                       PROPERTIES ENVIRONMENT "SDL_VIDEODRIVER=offscreen")
endfunction()
