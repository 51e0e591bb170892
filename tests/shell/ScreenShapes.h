#pragma once
// The screen shapes layouts are checked on: the stage's 2:3, a taller phone, a much taller one
// and a wider tablet. As test parameters, named by their pixel size.
#include <gtest/gtest.h>

#include <string>

namespace ravu {

struct ScreenShape {
    int width, height;
};

inline const auto kScreenShapes = ::testing::Values(
    ScreenShape{640, 960}, ScreenShape{640, 1136}, ScreenShape{1242, 2688}, ScreenShape{768, 1024});

inline std::string screenShapeName(const ::testing::TestParamInfo<ScreenShape>& info) {
    return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
}

}  // namespace ravu
