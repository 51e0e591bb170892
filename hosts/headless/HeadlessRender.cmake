# The headless host's PNG output: the desktop's tree renderer on an offscreen software
# canvas. Its own library, so that the headless host itself needs no SDL.
add_library(rt_headless_render HeadlessRender.cpp)
target_include_directories(rt_headless_render PUBLIC ${PROJECT_SOURCE_DIR})
target_link_libraries(rt_headless_render PUBLIC rt_sdl rt_core)
