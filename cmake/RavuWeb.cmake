# The browser build: the game compiled to WebAssembly with Emscripten, against the C
# libraries hosts/web/build-libs.sh builds into RAVU_WEB_PREFIX. scripts/web drives it; the
# assets come from an ordinary build of the machine (they are made by native tools).
set(RAVU_WEB_PREFIX "" CACHE PATH "Where the WebAssembly libraries are installed")
if(NOT RAVU_WEB_PREFIX)
  message(FATAL_ERROR "RAVU_WEB_PREFIX must name the libraries' prefix (see scripts/web)")
endif()
list(PREPEND CMAKE_FIND_ROOT_PATH ${RAVU_WEB_PREFIX})
set(ENV{PKG_CONFIG_LIBDIR} "${RAVU_WEB_PREFIX}/lib/pkgconfig:${RAVU_WEB_PREFIX}/share/pkgconfig")
set(ENV{PKG_CONFIG_PATH} "")

# The game reports failures by exceptions in places (a broken asset); single-threaded, as a
# page without cross-origin isolation must be.
add_compile_options(-fexceptions)
add_link_options(-fexceptions)

find_package(PkgConfig REQUIRED)
# The SDL libraries under the names the folders use on the desktop (their WebAssembly builds
# install no pkg-config files), each with the static libraries it needs after it.
function(ravu_web_library name)
  add_library(PkgConfig::${name} INTERFACE IMPORTED GLOBAL)
  target_include_directories(PkgConfig::${name} INTERFACE ${RAVU_WEB_PREFIX}/include
                                                          ${RAVU_WEB_PREFIX}/include/SDL2)
  list(TRANSFORM ARGN PREPEND ${RAVU_WEB_PREFIX}/lib/lib)
  list(TRANSFORM ARGN APPEND .a)
  target_link_libraries(PkgConfig::${name} INTERFACE ${ARGN})
endfunction()
ravu_web_library(SDL2 SDL2)
ravu_web_library(SDL2_IMAGE SDL2_image png16 z SDL2)
ravu_web_library(SDL2_TTF SDL2_ttf harfbuzz freetype SDL2)
ravu_web_library(SDL2_MIXER SDL2_mixer vorbisfile vorbis ogg SDL2)
# No threads in the page: what links Threads gets nothing.
add_library(Threads::Threads INTERFACE IMPORTED GLOBAL)
# Header-only, from the machine's own package; copied, so that no other header of the
# machine's include folder reaches the WebAssembly compiler.
find_path(RAVU_JSON_INCLUDE nlohmann/json.hpp PATHS /usr/include NO_CMAKE_FIND_ROOT_PATH REQUIRED)
file(COPY ${RAVU_JSON_INCLUDE}/nlohmann DESTINATION ${CMAKE_BINARY_DIR}/web-include)
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
target_include_directories(nlohmann_json::nlohmann_json INTERFACE ${CMAKE_BINARY_DIR}/web-include)

foreach(dir runtime hosts save data common world field_scene modern_scene online ads shell)
  add_subdirectory(${dir})
endforeach()
