// The horizon finder of the end-to-end pictures, on frames made here: a sky
// over ground along a line of known tilt, with what the world puts in its
// way (bright runway markings below the edge, a cloud above it, a tower
// standing on it).
#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <vector>

#include "tests/e2e/flight_horizon.h"
#include "tests/e2e/flight_screen.h"

namespace {

struct Rgb {
    unsigned char r, g, b;
};

// A frame (rows bottom first) split by the line through the middle at
// `tilt` degrees: sky above, ground below.
std::vector<unsigned char> frame(float tilt, Rgb sky, Rgb ground)
{
    std::vector<unsigned char> px((std::size_t)FH_SCREEN_W * FH_SCREEN_H * 3);
    const float k = std::tan(tilt * (float)M_PI / 180.0f);
    for (int y = 0; y < FH_SCREEN_H; y++)
        for (int x = 0; x < FH_SCREEN_W; x++) {
            const float edge = 0.5f * FH_SCREEN_H + k * ((float)x + 0.5f - 0.5f * FH_SCREEN_W);
            const Rgb c = (float)y + 0.5f > edge ? sky : ground;
            unsigned char* p = &px[((std::size_t)y * FH_SCREEN_W + x) * 3];
            p[0] = c.r;
            p[1] = c.g;
            p[2] = c.b;
        }
    return px;
}

void fill(std::vector<unsigned char>& px, int x0, int x1, int y0, int y1, Rgb c)
{
    for (int y = y0; y < y1; y++)
        for (int x = x0; x < x1; x++) {
            unsigned char* p = &px[((std::size_t)y * FH_SCREEN_W + x) * 3];
            p[0] = c.r;
            p[1] = c.g;
            p[2] = c.b;
        }
}

TEST(FlightHorizon, FindsTheTiltThroughWhatStandsInTheWay)
{
    const Rgb blue = {70, 117, 211}, haze = {190, 190, 190}, runway = {62, 61, 60}, grass = {40, 50, 25};
    const Rgb marking = {200, 200, 200}, cloud = {140, 144, 154}, tower = {90, 90, 90};
    struct Case {
        const char* what;
        float tilt;
        Rgb sky, ground;
    } cases[] = {
        {"level, blue sky over the runway", 0.0f, blue, runway},
        {"right bank", 30.0f, blue, grass},
        {"left bank", -30.0f, blue, grass},
        {"a little bank, hazy grey sky", 4.0f, haze, grass},
    };
    for (const Case& c : cases) {
        auto px = frame(c.tilt, c.sky, c.ground);
        const int mid = FH_SCREEN_H / 2;
        fill(px, 100, 300, 0, 30, marking);               // a marking in the foreground
        fill(px, 600, 700, mid + 150, mid + 190, cloud);  // a cloud well above the edge
        fill(px, 480, 490, 0, mid + 60, tower);           // a tower over the edge
        const FhHorizon h = fh_horizon(px, 0, FH_SCREEN_W);
        EXPECT_NEAR(h.tilt_deg, c.tilt, 0.2f) << c.what;
        EXPECT_GT(h.columns, FH_SCREEN_W * 9 / 10) << c.what;
        EXPECT_LT(h.rms_px, 1.0f) << c.what;
    }
}

TEST(FlightHorizon, NoEdgeInAFrameOfOneColour)
{
    const std::vector<unsigned char> px((std::size_t)FH_SCREEN_W * FH_SCREEN_H * 3, 128);
    const FhHorizon h = fh_horizon(px, 0, FH_SCREEN_W);
    EXPECT_TRUE(std::isnan(h.tilt_deg));
    EXPECT_EQ(h.columns, 0);
}

}  // namespace
