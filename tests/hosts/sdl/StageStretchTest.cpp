/*
 * Draws a 9 by 7 picture into boxes of three sizes and compares every frame pixel with bilinear
 * weights worked out in double arithmetic. The frame has a border one pixel wide around the box,
 * so a write outside the box shows as a pixel that is no longer zero. The same picture is then
 * drawn a second time in small tiles through the same stretcher, and both frames have to match
 * exactly.
 */
#include "hosts/sdl/StageStretch.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace rt {
namespace {

// Each channel of each source pixel a different value, so a channel that leaks into its
// neighbour or a weight applied to the wrong pixel shows.
std::uint32_t sourcePixel(int x, int y, int k) {
    // The remainder keeps the value in 0..255, so it can be shifted into a channel without
    // touching the next one. For x 1, y 2, k 1 the sum is 37 + 182 + 67 = 286, which gives 30.
    return std::uint32_t((x * 37 + y * 91 + k * 67) % 256);
}

TEST(StageStretch, EachChannelIsMixedFromItsOwnBytesWholeOrInPiecesAndTheFrameKeepsItsAlpha) {
    const int sw = 9, sh = 7;
    std::vector<std::uint32_t> src(std::size_t(sw) * sh);
    for (int y = 0; y < sh; ++y)
        for (int x = 0; x < sw; ++x)
            src[std::size_t(y) * sw + x] = sourcePixel(x, y, 0) | sourcePixel(x, y, 1) << 8 |
                                           sourcePixel(x, y, 2) << 16 | 0x5au << 24;
    struct Case {
        int boxW, boxH;
    };
    // One box shrinks the picture and one enlarges it. The 9 by 7 box is the picture's own size: u
    // and v come out whole there, so each pixel has to be its source pixel.
    for (const Case c : {Case{5, 4}, Case{14, 11}, Case{9, 7}}) {
        SCOPED_TRACE(std::to_string(c.boxW) + "x" + std::to_string(c.boxH));
        const int fw = c.boxW + 2, fh = c.boxH + 2;
        std::vector<std::uint32_t> frame(std::size_t(fw) * fh, 0);
        StageStretch s;
        s.setGeometry(sw, sh, 1, 1, c.boxW, c.boxH);
        // The three colour masks name the same bytes the source uses, so the check below can pick
        // channel k with a shift of 8 * k. The top byte is 0x5a in the source but 0xff is expected
        // in the frame.
        const StageStretch::Frame into{reinterpret_cast<std::uint8_t*>(frame.data()),
                                       fw * 4,
                                       fw,
                                       fh,
                                       0xffu,
                                       0xff00u,
                                       0xff0000u,
                                       0xff000000u};
        s.draw(reinterpret_cast<const std::uint8_t*>(src.data()), sw * 4, into, 0, 0, fw, fh);
        // Drawn in pieces, the frame comes out the same.
        std::vector<std::uint32_t> pieces(frame.size(), 0);
        StageStretch::Frame piecesInto = into;
        piecesInto.pixels = reinterpret_cast<std::uint8_t*>(pieces.data());
        // The last tiles may reach past the frame: at a box width of 5 the frame is 7 wide and the
        // second tile runs from 4 to 8.
        for (int ty = 0; ty < fh; ty += 3)
            for (int tx = 0; tx < fw; tx += 4)
                s.draw(reinterpret_cast<const std::uint8_t*>(src.data()), sw * 4, piecesInto, tx,
                       ty, tx + 4, ty + 3);
        EXPECT_TRUE(pieces == frame);
        for (int y = 0; y < fh; ++y)
            for (int x = 0; x < fw; ++x) {
                const std::uint32_t got = frame[std::size_t(y) * fw + x];
                const bool inBox = x >= 1 && y >= 1 && x <= c.boxW && y <= c.boxH;
                if (!inBox) {
                    ASSERT_EQ(got, 0u) << "outside the box at " << x << "," << y;
                    continue;
                }
                ASSERT_EQ(got >> 24, 0xffu) << "alpha at " << x << "," << y;
                // Bilinear with pixel centres lined up, in exact arithmetic.
                const double u = std::clamp((x - 1 + 0.5) * sw / c.boxW - 0.5, 0.0, sw - 1.0);
                const double v = std::clamp((y - 1 + 0.5) * sh / c.boxH - 0.5, 0.0, sh - 1.0);
                // The clamp keeps u and v from going below zero, so cutting off the fraction
                // rounds down. In the box 5 wide, x = 2 gives u = 1.5 * 9 / 5 - 0.5 = 2.2: column
                // 2 weighs 0.8 and column 3 weighs 0.2.
                const int u0 = int(u), v0 = int(v);
                // At the last column or row the neighbour would lie outside the picture. Its
                // weight is zero there, so using the same pixel twice changes nothing.
                const int u1 = std::min(u0 + 1, sw - 1), v1 = std::min(v0 + 1, sh - 1);
                for (int k = 0; k < 3; ++k) {
                    const double top =
                        sourcePixel(u0, v0, k) * (1 - (u - u0)) + sourcePixel(u1, v0, k) * (u - u0);
                    const double bottom =
                        sourcePixel(u0, v1, k) * (1 - (u - u0)) + sourcePixel(u1, v1, k) * (u - u0);
                    const double want = top * (1 - (v - v0)) + bottom * (v - v0);
                    // The frame holds whole bytes while the wanted value has a fraction, so the
                    // comparison needs some room for rounding.
                    ASSERT_NEAR(double((got >> (8 * k)) & 0xff), want, 1.5)
                        << "channel " << k << " at " << x << "," << y;
                }
            }
    }
}

}  // namespace
}  // namespace rt
