# The third-party libraries of the browser build, under the names the desktop build gives them.
# SDL2 and Bullet are WebAssembly builds made by scripts/web-deps.sh from Debian's sources
# (their prefixes come in CROWDLOCK_WEB_PREFIXES); the header-only libraries are Debian's own
# headers, reached through a folder that holds only them, so no host header can stand in for
# one of the toolchain's.
if(NOT CROWDLOCK_WEB_PREFIXES OR NOT EXISTS "${CROWDLOCK_WEB_PREFIXES}")
  message(FATAL_ERROR "The browser build needs the libraries of scripts/web-deps.sh: build it with `make web`")
endif()
include(${CROWDLOCK_WEB_PREFIXES})
foreach(library ${CROWDLOCK_WEB_SDL2}/lib/libSDL2.a ${CROWDLOCK_WEB_BULLET}/lib/libBulletDynamics.a)
  if(NOT EXISTS ${library})
    message(FATAL_ERROR "${library} is missing: scripts/web-deps.sh builds it")
  endif()
endforeach()

set(host_headers ${CMAKE_BINARY_DIR}/host-headers)
file(MAKE_DIRECTORY ${host_headers})
foreach(folder nlohmann glm)
  if(NOT EXISTS /usr/include/${folder})
    message(FATAL_ERROR "/usr/include/${folder} is missing: run scripts/install-deps.sh")
  endif()
  file(CREATE_LINK /usr/include/${folder} ${host_headers}/${folder} SYMBOLIC)
endforeach()

add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
target_include_directories(nlohmann_json::nlohmann_json SYSTEM INTERFACE ${host_headers})
add_library(glm::glm INTERFACE IMPORTED)
target_include_directories(glm::glm SYSTEM INTERFACE ${host_headers})
# One thread: background loads and web requests take their single-thread paths.
add_library(Threads::Threads INTERFACE IMPORTED)
# Web requests go through the browser's fetch.
add_library(CURL::libcurl INTERFACE IMPORTED)
target_link_options(CURL::libcurl INTERFACE -sFETCH=1)
# WebGL2 is linked directly; there is no loader.
add_library(PkgConfig::EPOXY INTERFACE IMPORTED)
target_link_options(PkgConfig::EPOXY INTERFACE -sMAX_WEBGL_VERSION=2 -sMIN_WEBGL_VERSION=2)

add_library(dep_sdl2 INTERFACE)
target_include_directories(dep_sdl2 SYSTEM INTERFACE ${CROWDLOCK_WEB_SDL2}/include/SDL2)
target_link_libraries(dep_sdl2 INTERFACE ${CROWDLOCK_WEB_SDL2}/lib/libSDL2.a)

add_library(dep_bullet INTERFACE)
target_include_directories(dep_bullet SYSTEM INTERFACE ${CROWDLOCK_WEB_BULLET}/include/bullet)
# In link order: dynamics over collision over the maths.
target_link_libraries(dep_bullet INTERFACE ${CROWDLOCK_WEB_BULLET}/lib/libBulletDynamics.a
  ${CROWDLOCK_WEB_BULLET}/lib/libBulletCollision.a ${CROWDLOCK_WEB_BULLET}/lib/libLinearMath.a)

add_library(dep_stb INTERFACE)
target_include_directories(dep_stb SYSTEM INTERFACE /usr/include/stb)
# No desktop notification service in the browser.
add_library(dep_dbus_headers INTERFACE)
# What Debian's libstb provides on the desktop.
add_library(stb STATIC ${CMAKE_SOURCE_DIR}/web/stb_implementation.c)
target_include_directories(stb SYSTEM PRIVATE /usr/include/stb)

# Saves and content fall back on errors that the JSON reader throws: they must be caught.
add_compile_options(-fexceptions)
# Its libc++ has only <experimental/coroutine> (engine/time/Coroutine.h), which clang 14 warns of.
add_compile_options($<$<COMPILE_LANGUAGE:CXX>:-Wno-deprecated-experimental-coroutine>)
add_link_options(-fexceptions)

# Static modules are linked whole (their content types register from static initialisers).
set(CMAKE_LINK_LIBRARY_USING_WHOLE_ARCHIVE "LINKER:--whole-archive" "<LINK_ITEM>" "LINKER:--no-whole-archive")
set(CMAKE_LINK_LIBRARY_USING_WHOLE_ARCHIVE_SUPPORTED TRUE)
