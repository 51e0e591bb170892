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

# ravu_add_zoomed_pictures(SVG_DIR dir PLAN file)
# The extra renderings of the plan (lines "name scale width height tile", written by
# tools/artgen): ${RAVU_ASSET_DIR}/art/zoom/<name>@<scale>x.png, or when tile is not 0 the
# tiles <name>@<scale>x-<column>-<row>.png, each tile × tile pixels of the rendering with one
# pixel more of its neighbours on every side that has one (so that filtering across a seam
# reads the same pixels as in one piece). The plan itself becomes art/zoom/index.txt.
function(ravu_add_zoomed_pictures)
  cmake_parse_arguments(Z "" "SVG_DIR;PLAN" "" ${ARGN})
  set(zdir ${RAVU_ASSET_DIR}/art/zoom)
  set(outputs ${zdir}/index.txt)
  add_custom_command(OUTPUT ${zdir}/index.txt
    COMMAND ${CMAKE_COMMAND} -E make_directory ${zdir}
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${Z_PLAN} ${zdir}/index.txt
    DEPENDS ${Z_PLAN} VERBATIM)
  file(STRINGS ${Z_PLAN} lines)
  foreach(line ${lines})
    string(REPLACE " " ";" f "${line}")
    list(GET f 0 name)
    list(GET f 1 scale)
    list(GET f 2 width)
    list(GET f 3 height)
    list(GET f 4 tile)
    set(svg ${Z_SVG_DIR}/${name}.svg)
    set(outs)
    set(cmds)
    if(tile EQUAL 0)
      set(out ${zdir}/${name}@${scale}x.png)
      list(APPEND outs ${out})
      list(APPEND cmds COMMAND ${RSVG_CONVERT} -z ${scale} -o ${out} ${svg})
    else()
      math(EXPR last_col "(${width} + ${tile} - 1) / ${tile} - 1")
      math(EXPR last_row "(${height} + ${tile} - 1) / ${tile} - 1")
      foreach(c RANGE ${last_col})
        foreach(r RANGE ${last_row})
          math(EXPR x0 "${c} * ${tile} - 1")
          math(EXPR y0 "${r} * ${tile} - 1")
          math(EXPR x1 "(${c} + 1) * ${tile} + 1")
          math(EXPR y1 "(${r} + 1) * ${tile} + 1")
          if(x0 LESS 0)
            set(x0 0)
          endif()
          if(y0 LESS 0)
            set(y0 0)
          endif()
          if(x1 GREATER width)
            set(x1 ${width})
          endif()
          if(y1 GREATER height)
            set(y1 ${height})
          endif()
          math(EXPR pw "${x1} - ${x0}")
          math(EXPR ph "${y1} - ${y0}")
          set(out ${zdir}/${name}@${scale}x-${c}-${r}.png)
          list(APPEND outs ${out})
          list(APPEND cmds COMMAND ${RSVG_CONVERT} -z ${scale} --left=-${x0} --top=-${y0}
               --page-width=${pw} --page-height=${ph} -o ${out} ${svg})
        endforeach()
      endforeach()
    endif()
    add_custom_command(OUTPUT ${outs}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${zdir}
      ${cmds}
      DEPENDS ${svg}
      COMMENT "Rasterising ${name} at ${scale}x"
      VERBATIM)
    list(APPEND outputs ${outs})
  endforeach()
  add_custom_target(ravu_zoomed_pictures DEPENDS ${outputs})
  add_dependencies(ravu_assets ravu_zoomed_pictures)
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
