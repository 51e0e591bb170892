# `cmake --install` puts the game under the prefix: bin/ravun, its assets in
# share/ravun/assets (where the game looks beside its own folder), a desktop entry and its
# icon in the sizes desktops look for, drawn from one of the game's own characters.
if(NOT TARGET ravun)
  return()
endif()

set(RAVU_ICON_SIZES 16 22 24 32 48 64 128 256 512)
set(RAVU_ICON_SVG ${CMAKE_BINARY_DIR}/asset-build/art/svg/Hunter-1.svg)
set(icon_outputs)
foreach(size ${RAVU_ICON_SIZES})
  set(out ${CMAKE_BINARY_DIR}/icons/${size}x${size}/ravun.png)
  add_custom_command(
    OUTPUT ${out}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/icons/${size}x${size}
    COMMAND ${RSVG_CONVERT} -w ${size} -h ${size} -o ${out} ${RAVU_ICON_SVG}
    DEPENDS ${RAVU_ICON_SVG}
    COMMENT "Drawing the ${size}x${size} icon"
    VERBATIM)
  list(APPEND icon_outputs ${out})
  install(FILES ${out} DESTINATION share/icons/hicolor/${size}x${size}/apps)
endforeach()
add_custom_target(ravu_icons ALL DEPENDS ${icon_outputs})

install(TARGETS ravun RUNTIME DESTINATION bin)
install(DIRECTORY ${RAVU_ASSET_DIR}/ DESTINATION share/ravun/assets)
install(FILES ${PROJECT_SOURCE_DIR}/dist/ravun.desktop DESTINATION share/applications)
