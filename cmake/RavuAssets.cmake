# Asset build rules. Outputs land under ${RAVU_ASSET_DIR} and hang off the ravu_assets target.

find_program(RSVG_CONVERT rsvg-convert REQUIRED)

# ravu_add_pictures(SVG a.svg b.svg ...)
# Each SVG becomes ${RAVU_ASSET_DIR}/art/<stem>@1x.png and <stem>@2x.png, rasterised by
# librsvg; the picture's name in the asset library is <stem>. Stems must be unique.
function(ravu_add_pictures)
  cmake_parse_arguments(P "" "" "SVG" ${ARGN})
  set(outputs)
  foreach(svg ${P_SVG})
    get_filename_component(stem ${svg} NAME_WE)
    set(out1 ${RAVU_ASSET_DIR}/art/${stem}@1x.png)
    set(out2 ${RAVU_ASSET_DIR}/art/${stem}@2x.png)
    add_custom_command(
      OUTPUT ${out1} ${out2}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${RAVU_ASSET_DIR}/art
      COMMAND ${RSVG_CONVERT} -z 1 -o ${out1} ${svg}
      COMMAND ${RSVG_CONVERT} -z 2 -o ${out2} ${svg}
      DEPENDS ${svg}
      COMMENT "Rasterising ${stem}"
      VERBATIM)
    list(APPEND outputs ${out1} ${out2})
  endforeach()
  string(MD5 tag "${CMAKE_CURRENT_SOURCE_DIR}${P_SVG}")
  string(SUBSTRING ${tag} 0 8 tag)
  add_custom_target(ravu_pictures_${tag} DEPENDS ${outputs})
  add_dependencies(ravu_assets ravu_pictures_${tag})
endfunction()

# ravu_copy_assets(SUBDIR layouts FILES a.json b.json ...)
# Data files (layouts, clips, ...) copied to ${RAVU_ASSET_DIR}/<SUBDIR>/.
function(ravu_copy_assets)
  cmake_parse_arguments(C "" "SUBDIR" "FILES" ${ARGN})
  set(outputs)
  foreach(f ${C_FILES})
    get_filename_component(name ${f} NAME)
    set(out ${RAVU_ASSET_DIR}/${C_SUBDIR}/${name})
    add_custom_command(OUTPUT ${out}
      COMMAND ${CMAKE_COMMAND} -E copy_if_different ${f} ${out}
      DEPENDS ${f} VERBATIM)
    list(APPEND outputs ${out})
  endforeach()
  string(MD5 tag "${CMAKE_CURRENT_SOURCE_DIR}${C_SUBDIR}")
  string(SUBSTRING ${tag} 0 8 tag)
  add_custom_target(ravu_data_${tag} DEPENDS ${outputs})
  add_dependencies(ravu_assets ravu_data_${tag})
endfunction()
