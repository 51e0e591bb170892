# The game's fixed settings: which servers it talks to and what it tells them. Each can be
# given when configuring (cmake -DRAVU_DOMAIN=127.0.0.1:8642 ...); the defaults point at
# nothing real, so a build that was not told otherwise sends nothing anywhere.
set(RAVU_DOMAIN "ravu-app.invalid" CACHE STRING "Host (and port) of the maker's application server")
set(RAVU_PUSH_DOMAIN "ravu-push.invalid" CACHE STRING "Host (and port) of the push registration server")
set(RAVU_AD_MARKER "ravu-adnet" CACHE STRING
    "Word in the addresses of the ad network's tracking pages, which ads may open in their own view")
set(RAVU_AD_SITE "www.ravu-adnet.invalid" CACHE STRING
    "The ad network's own site, host without scheme: its pages open in the browser")
set(RAVU_DESCRIPTOR "${PROJECT_SOURCE_DIR}/shell/ravun-app.xml" CACHE FILEPATH
    "The desktop's application descriptor")

# The runtime's major version (airVer) is the last piece of the descriptor's namespace.
file(READ "${RAVU_DESCRIPTOR}" RAVU_DESCRIPTOR_TEXT)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${RAVU_DESCRIPTOR}")
string(REGEX MATCH "xmlns=\"([^\"]*)\"" _ravu_ns "${RAVU_DESCRIPTOR_TEXT}")
set(RAVU_DESCRIPTOR_NAMESPACE "${CMAKE_MATCH_1}")

configure_file(${CMAKE_CURRENT_LIST_DIR}/RavuSettings.h.in ${CMAKE_BINARY_DIR}/generated/RavuSettings.h
               @ONLY)
add_library(ravu_settings INTERFACE)
target_include_directories(ravu_settings INTERFACE ${CMAKE_BINARY_DIR}/generated)
