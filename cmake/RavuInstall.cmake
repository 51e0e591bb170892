# `cmake --install` puts the game under the prefix: bin/ravun, its assets in
# share/ravun/assets (where the game looks beside its own folder), a desktop entry and its
# icon in the sizes desktops look for, drawn from one of the game's own characters.
if(NOT TARGET ravun)
  return()
endif()

set(RAVU_ICON_SIZES 16 22 24 32 48 64 128 256 512)
# The hunter from the field, on a rounded tile of the title's ochre so that he reads on light
# and dark panels alike.
set(hunter ${CMAKE_BINARY_DIR}/asset-build/art/svg/Hunter-1.svg)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${hunter})
file(READ ${hunter} hunter_svg)
string(REGEX REPLACE "^[ \t\r\n]*<svg[^>]*>" "" hunter_svg "${hunter_svg}")
string(REGEX REPLACE "</svg>[ \t\r\n]*$" "" hunter_svg "${hunter_svg}")
set(RAVU_ICON_SVG ${CMAKE_BINARY_DIR}/icons/ravun.svg)
file(WRITE ${RAVU_ICON_SVG}
  "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"100\" height=\"100\" viewBox=\"0 0 100 100\">"
  "<rect x=\"3\" y=\"3\" width=\"94\" height=\"94\" rx=\"22\" fill=\"#f4c46a\""
  " stroke=\"#8d5730\" stroke-width=\"4\"/>"
  "<g transform=\"translate(8,6) scale(0.86)\">${hunter_svg}</g></svg>\n")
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
