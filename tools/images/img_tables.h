// Where things lie in the generated world pictures: the atlas rectangles the
// programs cut from them, the frame layouts and the time rows of the colour
// tables. The generator draws to these tables and the tests sample the
// pictures by them, so the two cannot drift apart. Coordinates are texture
// fractions, s from the left edge and t from the first (bottom) row.
#pragma once

namespace imgtab {

struct Area {
    float s1, t1, s2, t2;
};

// ---- the lights atlas ("world:lites:lights.bmp") ------------------------
inline constexpr Area kLightSprite = {0.0f, 0.0f, 0.25f, 0.5f};  // ordinary light
inline constexpr Area kLightSun = {0.0f, 0.5f, 0.25f, 1.0f};     // sun disc
inline constexpr Area kLightStrobe = {0.25f, 0.5f, 0.5f, 1.0f};  // strobe flash
inline constexpr Area kLightGlow = {0.25f, 0.0f, 0.5f, 0.5f};    // glow on the ground
inline constexpr Area kLightGlare = {0.5f, 0.0f, 1.0f, 1.0f};    // sun glare
inline constexpr int kLightsSize = 256;

// ---- trees -------------------------------------------------------------------
// "world:trees:tree_side.bmp": 8 x 8 tree pictures, each drawn in the lower
// 0.12 of its 0.125 row so that the row above never bleeds in.
inline constexpr int kTreeCells = 8;
inline constexpr float kTreeCell = 0.125f;
inline constexpr float kTreeUsed = 0.12f;
inline constexpr int kTreeSideSize = 512;
// "world:trees:tree1_L_0.bmp": 2 x 2 forest pictures.
inline constexpr int kForestLayers = 6;
inline constexpr int kForestSize = 256;

// ---- the person figure ("world:person.bmp") ----------------------------------
inline constexpr Area kPersonLegs = {0.0f, 0.0f, 0.75f, 0.35f};
inline constexpr Area kPersonBody = {0.0f, 0.35f, 0.75f, 0.75f};
inline constexpr Area kPersonNeck = {0.0f, 0.75f, 0.75f, 0.8f};
inline constexpr Area kPersonHead = {0.0f, 0.8f, 0.75f, 1.0f};
inline constexpr Area kPersonArm = {0.75f, 0.35f, 1.0f, 0.75f};
inline constexpr int kPersonSize = 64;

// ---- fire ("world:fire:fire.bmp") ---------------------------------------------
// Twelve flame frames stacked along t, frame k from t = k / 12; the programs
// show 0.0833 of each. Frame 11 runs on into frame 0.
inline constexpr int kFireFrames = 12;
inline constexpr int kFireW = 128, kFireH = 1024;

// ---- moon phases ("world:moon:moonNN.bmp", NN = 01 .. 23) -------------------
inline constexpr int kMoonPictures = 23;
inline constexpr int kMoonSize = 128;
// Part of the lunar month picture nn shows: 0 new, 0.5 full, 1 new again.
inline constexpr float moon_phase(int nn) { return (23 - nn) / 22.0f; }

// ---- water ("terrain:water -90+90 -180+180:<state>:seaFF.bmp") -------------
inline constexpr int kSeaStates = 7;
inline constexpr int kSeaFrames = 16;
inline constexpr int kSeaSize = 256;
inline constexpr const char* kSeaStateFolders[kSeaStates] = {"1 Calm", "2 Smooth", "3 Slight", "4 Moderate",
                                                             "5 Rough", "6 Very Rough", "7 High"};

// ---- sky and light colours ("skycolors:<Planet>:...") ------------------------
// Sky picture: 16 frames of 64 x 16 stacked from the bottom; in a frame column
// 32 looks towards the sun and row 0 is the horizon band.
inline constexpr int kSkyW = 64, kSkyH = 256, kSkyFrames = 16, kSkyFrameRows = 16;
// Light picture: one row per time step, the quantities in bands of five
// columns centred on 3, 8, ... 33.
inline constexpr int kLightW = 64, kLightH = 512;
inline constexpr int kLightColumns[7] = {3, 8, 13, 18, 23, 28, 33};
enum LightColumn { kAmbient,
                   kDiffuse,
                   kSunDisc,
                   kMoonDisc,
                   kWater,
                   kCloudShade,
                   kCloudLit };

// Sun elevation (degrees) that light row r stands for: rows 0 .. 255 the
// morning from -10 to +6 degrees, rows 256 .. 511 the afternoon back down.
inline constexpr float light_row_elevation(int r)
{
    return r <= 255 ? -10.0f + r * 16.0f / 255.99f : 6.0f - (r - 255) * 16.0f / 255.99f;
}
// The same for the sixteen sky frames (0 .. 7 morning, 8 .. 15 afternoon).
inline constexpr float sky_frame_elevation(int f)
{
    return f <= 7 ? -10.0f + f * 16.0f / 7.99f : -10.0f + (15 - f) * 16.0f / 7.99f;
}

struct SkyCondition {
    const char* planet;  // folder
    const char* name;    // file-name part
};
inline constexpr SkyCondition kSkyConditions[7] = {{"Earth", "earth_clean"}, {"Earth", "earth_misty"}, {"Earth", "earth_foggy"}, {"Earth", "earth_hialt"}, {"Earth", "earth_ocast"}, {"Mars", "mars_clean"}, {"Mars", "mars_hialt"}};

// ---- planets -------------------------------------------------------------------
// earth1/mars1 cover longitudes -180 .. 0, earth2/mars2 0 .. 180; rows run
// from the south pole (row 0) to the north pole.
inline constexpr int kPlanetSize = 1024;

// ---- scenery-object atlas ("world:buildings:surfaces.bmp") -----------------
// Quarters of s and halves of t.
inline constexpr int kSurfacesSize = 512;
inline constexpr Area kSurfacePanelsB = {0.0f, 0.5f, 0.25f, 1.0f};    // walls, upper hull
inline constexpr Area kSurfacePanelsA = {0.25f, 0.5f, 0.5f, 1.0f};    // roofs, decks, tops
inline constexpr Area kSurfacePanelsC = {0.25f, 0.0f, 0.5f, 0.5f};    // columns, braces
inline constexpr Area kSurfaceSpare = {0.0f, 0.0f, 0.25f, 0.5f};      // plain plating
inline constexpr Area kSurfaceLowerHull = {0.5f, 0.5f, 0.75f, 1.0f};  // waterline at the top
inline constexpr Area kSurfaceIsland = {0.75f, 0.5f, 1.0f, 1.0f};     // carrier island, bottom up
inline constexpr Area kSurfaceBoard = {0.75f, 0.0f, 1.0f, 0.25f};     // sign board faces
inline constexpr Area kSurfaceSock = {0.75f, 0.25f, 1.0f, 0.5f};      // windsock fabric, pole end at s 0.75
// Sign glyph v (0 .. 15): the digits 0 .. 9, the side letters L and R, the
// distance figures 1, 2, 3, and a blank.
inline constexpr int kGlyphs = 16;
inline constexpr char kGlyphChar[kGlyphs] = {'0', '1', '2', '3', '4', '5', '6', '7', '8', '9', 'L', 'R', '1', '2', '3', ' '};
inline constexpr Area glyph_cell(int v)
{
    return {0.5f + 0.0625f * (v % 4), 0.125f * (v / 4), 0.5f + 0.0625f * (v % 4) + 0.0625f, 0.125f * (v / 4) + 0.125f};
}

// ---- carrier deck ("world:buildings:deck.bmp") ----------------------------
// One picture over the deck's bounding rectangle: s = (x + 35) / 71 and
// t = (160 - z) / 314 for a deck point (x, z) in metres (x to starboard, z
// aft).
inline constexpr int kDeckW = 256, kDeckH = 1024;
inline constexpr float deck_s(float x) { return (x + 35.0f) / 71.0f; }
inline constexpr float deck_t(float z) { return (160.0f - z) / 314.0f; }
// The landing area's lines and the lights along them: 20 on the left edge,
// 21 on the centre line (stopping one spacing short of its end), 22 on the
// right edge.
struct DeckLine {
    float x1, z1, x2, z2;
    int first, count, steps;  // light numbers, lights, spacings over the line
};
inline constexpr DeckLine kDeckLines[3] = {{-10.5f, 158.73f, -35.0f, -46.0f, 0, 20, 19},
                                           {1.25f, 156.835f, -26.695f, -58.5f, 20, 21, 21},
                                           {13.0f, 154.94f, -18.39f, -71.0f, 41, 22, 21}};

// ---- vehicles ("world:roads:cars.bmp") ----------------------------------
// Side views, front at s = 0, in bands of 33 rows at a pitch of 34 rows:
// bands 0 .. 3 cars, 4 the police car, 5 the fire truck, 6 the tractor.
inline constexpr int kCarsW = 256, kCarsH = 256, kCarBands = 7, kCarBandRows = 33, kCarBandPitch = 34;
// Side profiles, ten stations from the front: position along the length
// and height (fractions) of the lower and the upper outline.
struct Profile {
    float z_lo[10], y_lo[10], z_hi[10], y_hi[10];
};
inline constexpr Profile kCarProfile = {
    {0 / 50.4f, 6 / 50.4f, 8 / 50.4f, 11.5f / 50.4f, 13.1f / 50.4f, 37.4f / 50.4f, 39 / 50.4f, 42.5f / 50.4f, 44.5f / 50.4f, 1.0f},
    {2.5f / 13.5f, 2 / 13.5f, 0, 0, 1.6f / 13.5f, 1.6f / 13.5f, 0, 0, 2 / 13.5f, 2.6f / 13.5f},
    {0.9f / 50.4f, 8 / 50.4f, 18.9f / 50.4f, 23.4f / 50.4f, 29.2f / 50.4f, 36 / 50.4f, 42 / 50.4f, 47 / 50.4f, 48.6f / 50.4f, 50.1f / 50.4f},
    {5.2f / 13.5f, 8.5f / 13.5f, 9 / 13.5f, 11.6f / 13.5f, 1.0f, 13.3f / 13.5f, 11.7f / 13.5f, 9.8f / 13.5f, 9.7f / 13.5f, 9.6f / 13.5f}};
inline constexpr Profile kFireTruckProfile = {{0, 0.1f, 0.15f, 0.22f, 0.27f, 0.63f, 0.68f, 0.75f, 0.8f, 1},
                                              {0.2f, 0.2f, 0, 0, 0.2f, 0.2f, 0, 0, 0.2f, 0.2f},
                                              {0, 0.05f, 0.31f, 0.31f, 0.35f, 0.35f, 0.8f, 0.9f, 0.9f, 1},
                                              {0.5f, 1, 1, 0.3f, 0.3f, 0.9f, 0.9f, 0.9f, 0.3f, 0.3f}};
inline constexpr Profile kTractorProfile = {{0, 0.05f, 0.15f, 0.28f, 0.38f, 0.62f, 0.72f, 0.85f, 0.95f, 1},
                                            {0.2f, 0.2f, 0, 0, 0.2f, 0.2f, 0, 0, 0.2f, 0.2f},
                                            {0, 0.03f, 0.04f, 0.2f, 0.45f, 0.55f, 0.8f, 0.85f, 0.95f, 1},
                                            {0.3f, 0.3f, 0.6f, 0.67f, 0.7f, 1, 1, 0.7f, 0.7f, 0.3f}};
inline constexpr const Profile* car_band_profile(int band)
{
    return band == 5 ? &kFireTruckProfile : (band == 6 ? &kTractorProfile : &kCarProfile);
}

}  // namespace imgtab
