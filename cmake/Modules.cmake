# Every engine module is a library built from the .cpp files of its folder, with a test
# executable built from tests/engine/<module>/. A broken module breaks only its own
# targets while it is being worked on.
#
# Include roots: every target compiles against a folder of its own, build/include/<target>,
# holding links to its own source folders and to those of the modules it depends on, and
# nothing else. `#include "engine/render/Mesh.h"` from physics, or an engine include of
# game/, does not compile: the compiler checks the one-way rule.
#
# Modules are shared libraries by default, so each is linked once and an executable links
# only its own objects. With CROWDLOCK_SHARED_MODULES=OFF they are static and executables
# link them whole-archive: content types register themselves from static initialisers
# (ENG_COMPONENT and friends in engine/content/Fields.h), and an object file that nothing
# else references would otherwise be dropped by the linker.

option(CROWDLOCK_SHARED_MODULES "Build the engine modules and the game as shared libraries" ON)

option(CROWDLOCK_PCH "Precompile the headers most sources of a target include" ON)
# What nearly every source includes, by what the target may see. Precompiled once per target.
set(CROWDLOCK_PCH_BASE <algorithm> <cmath> <cstdint> <functional> <map> <memory> <optional> <string>
    <string_view> <unordered_map> <vector> <glm/glm.hpp> <glm/gtc/quaternion.hpp>)
set(CROWDLOCK_PCH_engine/scene [["engine/scene/Component.h"]] [["engine/scene/Node.h"]]
    [["engine/scene/Ref.h"]] [["engine/scene/Scene.h"]])
set(CROWDLOCK_PCH_engine/content [["engine/content/Fields.h"]] [["engine/content/TypeRegistry.h"]])
set(CROWDLOCK_PCH_tests <gtest/gtest.h> <gmock/gmock.h>)

# crowdlock_pch(<target>): precompiles the headers above that <target> may see.
function(crowdlock_pch target)
  # A batch reads its headers once already; a precompiled header costs more than it saves.
  if(NOT CROWDLOCK_PCH OR CROWDLOCK_BATCHED)
    return()
  endif()
  get_property(folders GLOBAL PROPERTY CROWDLOCK_FOLDERS_${target})
  set(headers ${CROWDLOCK_PCH_BASE})
  foreach(folder engine/scene engine/content tests)
    if(folder IN_LIST folders)
      list(APPEND headers ${CROWDLOCK_PCH_${folder}})
    endif()
  endforeach()
  target_precompile_headers(${target} PRIVATE ${headers})
endfunction()

# Batched builds: each target's sources compiled a batch at a time, so the headers they share are
# read and their templates instantiated once per batch instead of once per source. This cuts
# the compiler's work to about a third; an edit recompiles its batch. Off in the browser and
# fuzz builds.
if(EMSCRIPTEN OR CROWDLOCK_FUZZ)
  set(crowdlock_batched_default OFF)
else()
  set(crowdlock_batched_default ON)
endif()
option(CROWDLOCK_BATCHED "Compile each target's sources in batches" ${crowdlock_batched_default})
set(CROWDLOCK_BATCH_SIZE 32 CACHE STRING "Sources per batch of a batched build")
# Sources compiled on their own: a file-local name in them is also one in another source of
# their target (a redefinition, an ambiguous or a shadowed name when both sit in one batch).
# The list is whole when every target builds as one batch (CROWDLOCK_BATCH_SIZE=0); a new
# clash shows as such an error and its source joins the list.
set(CROWDLOCK_BATCH_APART
  engine/platform/Device.cpp
  engine/platform/DeviceClock.cpp
  engine/platform/Log.cpp
  engine/render/MeshAsset.cpp
  engine/ui/GlyphAtlas.cpp
  game/characters/ActivateRootMotionInState.cpp
  game/characters/RandomAnimationState.cpp
  game/core/SingletonSupport.cpp
  game/levels/common/CommonLevel.cpp
  game/levels/common/CommonLevelsManager.cpp
  game/skins/ShopGameStateEntity.cpp
  game/ui/UiTexts.cpp
  tests/engine/anim/SharedPoseTest.cpp
  tests/engine/platform/SaveStoreTest.cpp
  tests/game/levels/LocationsSettingsTest.cpp
  tests/game/services/AnalyticsTest.cpp
  tests/game/ui/UiWidgetsSwitchableTest.cpp
  tests/integration/LevelPlayTest.cpp
  tests/integration/SkinScreensTest.cpp)

# Writes a batch source that includes the listed ones, touched only when its list changes (so a
# configure run does not rebuild every batch).
function(crowdlock_write_batch file content)
  set(old "")
  if(EXISTS ${file})
    file(READ ${file} old)
  endif()
  if(NOT old STREQUAL content)
    file(WRITE ${file} "${content}")
  endif()
endfunction()

function(crowdlock_batched target)
  if(NOT CROWDLOCK_BATCHED)
    return()
  endif()
  get_target_property(sources ${target} SOURCES)
  get_target_property(dir ${target} SOURCE_DIR)
  list(TRANSFORM CROWDLOCK_BATCH_APART PREPEND ${CMAKE_SOURCE_DIR}/ OUTPUT_VARIABLE apart)
  set(batched "")
  set(content "")
  set(count 0)
  set(index 0)
  set(batches "")
  foreach(source IN LISTS sources)
    cmake_path(ABSOLUTE_PATH source BASE_DIRECTORY ${dir} NORMALIZE OUTPUT_VARIABLE path)
    if(NOT path MATCHES "\\.cpp$" OR path IN_LIST apart)
      continue()
    endif()
    list(APPEND batched ${path})
    string(APPEND content "#include \"${path}\"\n")
    math(EXPR count "${count} + 1")
    if(CROWDLOCK_BATCH_SIZE GREATER 0 AND count EQUAL CROWDLOCK_BATCH_SIZE)
      set(file ${CMAKE_CURRENT_BINARY_DIR}/batches/${target}_${index}.cpp)
      crowdlock_write_batch(${file} "${content}")
      list(APPEND batches ${file})
      math(EXPR index "${index} + 1")
      set(content "")
      set(count 0)
    endif()
  endforeach()
  if(count GREATER 0)
    set(file ${CMAKE_CURRENT_BINARY_DIR}/batches/${target}_${index}.cpp)
    crowdlock_write_batch(${file} "${content}")
    list(APPEND batches ${file})
  endif()
  if(NOT batches)
    return()
  endif()
  # The sources stay in the target (for editors and dependency scans) but compile in their batch.
  set_source_files_properties(${batched} TARGET_DIRECTORY ${target} PROPERTIES HEADER_FILE_ONLY ON)
  target_sources(${target} PRIVATE ${batches})
  # A batch includes its sources, so GCC takes their file-local types for a header's and warns
  # of every template over one.
  target_compile_options(${target} PRIVATE -Wno-subobject-linkage)
endfunction()

set(CROWDLOCK_WARNINGS -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor -Wold-style-cast
    -Wno-missing-field-initializers)

# crowdlock_include_root(<target> FOLDERS <folders under the source root...> DEPS <targets...>)
# Records the folders <target> may include (its own and its dependencies'), builds its include
# root, and gives it to <target> unless it is an interface library (nothing to compile).
function(crowdlock_include_root target)
  cmake_parse_arguments(R "" "" "FOLDERS;DEPS" ${ARGN})
  set(folders ${R_FOLDERS})
  foreach(dep ${R_DEPS})
    get_property(known GLOBAL PROPERTY CROWDLOCK_FOLDERS_${dep} SET)
    if(known)
      get_property(dep_folders GLOBAL PROPERTY CROWDLOCK_FOLDERS_${dep})
      list(APPEND folders ${dep_folders})
    endif()
  endforeach()
  list(REMOVE_DUPLICATES folders)
  set_property(GLOBAL PROPERTY CROWDLOCK_FOLDERS_${target} ${folders})

  get_target_property(kind ${target} TYPE)
  if(kind STREQUAL "INTERFACE_LIBRARY")
    return()
  endif()
  # Rebuilt on every configure, so a dropped dependency drops its links too. The links are
  # removed as links: the source folders they point at are never walked.
  set(root ${CMAKE_BINARY_DIR}/include/${target})
  file(REMOVE_RECURSE ${root})
  foreach(folder ${folders})
    get_filename_component(parent ${root}/${folder} DIRECTORY)
    file(MAKE_DIRECTORY ${parent})
    file(CREATE_LINK ${CMAKE_SOURCE_DIR}/${folder} ${root}/${folder} SYMBOLIC)
  endforeach()
  target_include_directories(${target} PRIVATE ${root})
endfunction()

# The source folders of DIRS (relative to the current CMakeLists.txt), relative to the root.
function(crowdlock_folders out)
  set(folders "")
  foreach(dir ${ARGN})
    file(RELATIVE_PATH folder ${CMAKE_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR}/${dir})
    list(APPEND folders ${folder})
  endforeach()
  set(${out} ${folders} PARENT_SCOPE)
endfunction()

function(crowdlock_flags target)
  target_compile_options(${target} PRIVATE ${CROWDLOCK_WARNINGS})
  get_target_property(kind ${target} TYPE)
  if(kind STREQUAL "EXECUTABLE")
    if(CROWDLOCK_SHARED_MODULES)
      # A module whose symbols the executable never names is still loaded: its content
      # types register themselves when it loads.
      target_link_options(${target} PRIVATE LINKER:--no-as-needed)
    else()
      get_property(modules GLOBAL PROPERTY CROWDLOCK_STATIC_MODULES)
      foreach(module ${modules})
        set_property(TARGET ${target} PROPERTY LINK_LIBRARY_OVERRIDE_${module} WHOLE_ARCHIVE)
      endforeach()
    endif()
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
  crowdlock_folders(folders ${M_DIRS})
  if(NOT sources)
    # A module whose folder holds headers only.
    add_library(${M_NAME} INTERFACE)
    target_link_libraries(${M_NAME} INTERFACE ${M_DEPS} ${M_PRIVATE_DEPS})
    crowdlock_include_root(${M_NAME} FOLDERS ${folders} DEPS ${M_DEPS} ${M_PRIVATE_DEPS})
    return()
  endif()
  if(CROWDLOCK_SHARED_MODULES)
    add_library(${M_NAME} SHARED ${sources})
    # Calls inside a module stay direct and inlinable; a module names every module it uses.
    target_compile_options(${M_NAME} PRIVATE -fno-semantic-interposition)
    if(NOT CROWDLOCK_SANITIZE)
      target_link_options(${M_NAME} PRIVATE LINKER:--no-undefined)
    endif()
  else()
    add_library(${M_NAME} STATIC ${sources})
    set_property(GLOBAL APPEND PROPERTY CROWDLOCK_STATIC_MODULES ${M_NAME})
  endif()
  target_link_libraries(${M_NAME} PUBLIC ${M_DEPS} PRIVATE ${M_PRIVATE_DEPS})
  crowdlock_include_root(${M_NAME} FOLDERS ${folders} DEPS ${M_DEPS} ${M_PRIVATE_DEPS})
  crowdlock_flags(${M_NAME})
  crowdlock_pch(${M_NAME})
  crowdlock_batched(${M_NAME})
  if(CROWDLOCK_SANITIZE)
    target_link_options(${M_NAME} INTERFACE -fsanitize=address,undefined)
  endif()
endfunction()

# crowdlock_group(NAME <name> DEPS <modules...>): one name for several modules.
function(crowdlock_group)
  cmake_parse_arguments(G "" "NAME" "DEPS" ${ARGN})
  add_library(${G_NAME} INTERFACE)
  target_link_libraries(${G_NAME} INTERFACE ${G_DEPS})
  crowdlock_include_root(${G_NAME} DEPS ${G_DEPS})
endfunction()

# crowdlock_program(NAME <exe> SOURCES <files...> DEPS <targets...> [EXCLUDE_FROM_ALL]):
# a program over the modules (tools, samples, benchmarks); sees what its DEPS see.
function(crowdlock_program)
  cmake_parse_arguments(P "EXCLUDE_FROM_ALL" "NAME" "SOURCES;DEPS" ${ARGN})
  if(P_EXCLUDE_FROM_ALL)
    add_executable(${P_NAME} EXCLUDE_FROM_ALL ${P_SOURCES})
  else()
    add_executable(${P_NAME} ${P_SOURCES})
  endif()
  target_link_libraries(${P_NAME} PRIVATE ${P_DEPS})
  crowdlock_include_root(${P_NAME} DEPS ${P_DEPS})
  crowdlock_flags(${P_NAME})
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
  # Test helpers are shared across the test folders (tests/engine/platform/TempFolder.h).
  crowdlock_include_root(${T_NAME} FOLDERS tests DEPS ${T_DEPS})
  crowdlock_flags(${T_NAME})
  crowdlock_pch(${T_NAME})
  crowdlock_batched(${T_NAME})
  if(CROWDLOCK_TEST_OPTIMIZE)
    # Test sources are glue around the code under test, which keeps the build type's
    # optimisation; compiling them lightly takes a good part off their share of the build.
    # Debug builds keep -O0 for stepping through tests.
    target_compile_options(${T_NAME} PRIVATE $<$<NOT:$<CONFIG:Debug>>:${CROWDLOCK_TEST_OPTIMIZE}>)
  endif()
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
