// Terrain: the land-use table and the ground textures it names, each with
// the four border-mask pictures that blend it into its neighbours. Every
// texture repeats seamlessly across its edges.
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "img_core.h"
#include "img_files.h"
#include "img_objects.h"
#include "img_parts.h"

namespace img {
namespace {

// Paints the ground textures from seeded noise, draws the masks for their borders and writes the
// table that assigns land-use classes to textures. make_terrain walks kTextures, gives each entry
// a fresh seed and calls its painter, which fills a canvas texel by texel. The painters build on
// one another: ground_at supplies the cover under canopy, and canopy supplies the trees in fields
// and wetland. Land textures then get four pictures from mask_picture. The table text comes from
// kRows, which is tied to kTextures by texture name alone.
constexpr float kPi = 3.14159265f;
constexpr int kLandSize = 512;   // land textures, square
constexpr int kWaterSize = 256;  // water textures (the renderer draws water itself)
// Side of one mask in texels; a mask picture holds two by two of them and so measures 256 by 256.
constexpr int kMaskQuarter = 128;

// Folder of the whole-world textures inside the terrain folder.
const char* const kWorld = "-90+90 -180+180";

Rgba shade(const Rgba& c, float k) { return scaled(c, k); }

// ---- ground covers -------------------------------------------------------

struct Ground {
    // Large patches blend between lo and hi, and spot is laid over that blend.
    Rgba lo, hi, spot;
    float spots;  // share of the lighter spots
    float grain;  // strength of the per-texel grain
    // The finer mottle uses four times this period. Both have to be whole numbers for the noise to
    // close on itself at the texture's edges.
    int patch;    // lattice period of the large patches
};

// Layers one texel of ground: the patch blend, then the spots, then brightness. The caller owns
// the two noise fields, so that they are built once per texture and not once per texel.
Rgba ground_at(const Ground& g, const Fbm& patches, const Fbm& mottle, uint32_t seed, float u, float v, int x, int y)
{
    // Noise of 0 gives an even blend; from 0.625 upwards the colour is fully hi, and from -0.625
    // downwards fully lo.
    float t = clampf(0.5f + 0.8f * patches.at(u, v), 0.0f, 1.0f);
    Rgba c = mix(g.lo, g.hi, t);
    float m = mottle.at(u, v);
    // Spots begin where the mottle passes 0.15 and reach their full share at 0.45. With spots =
    // 0.3 the spot colour then makes up at most 30 percent of the mix.
    c = mix(c, g.spot, g.spots * smoothstep(0.15f, 0.45f, m));
    return shade(c, 1.0f + g.grain * texel_grain(seed, x, y) + 0.06f * m);
}

void ground(Canvas& cv, uint32_t seed, const Ground& g)
{
    // The mottle takes a different seed so that the spots do not simply follow the patches.
    Fbm patches(g.patch, 5, seed), mottle(g.patch * 4, 3, seed + 1);
    each(cv, [&](float u, float v, int x, int y) { return ground_at(g, patches, mottle, seed, u, v, x, y); });
}

// Mown grass with light and dark stripes, as around runways.
void mown(Canvas& cv, uint32_t seed)
{
    Ground g{rgb(92, 120, 58), rgb(112, 138, 70), rgb(130, 142, 84), 0.25f, 0.05f, 4};
    Fbm patches(g.patch, 5, seed), mottle(16, 3, seed + 1);
    each(cv, [&](float u, float v, int x, int y) {
        Rgba c = ground_at(g, patches, mottle, seed, u, v, x, y);
        // Eight full waves over v give sixteen stripes, each 32 texels high on a 512 texture. The
        // number of waves must stay whole, or the stripes would break where the texture repeats.
        float band = std::sin(v * 2 * kPi * 8) > 0 ? 1.05f : 0.95f;
        return shade(c, band);
    });
}

// Tundra: low mottled cover, pale lichen and small dark ponds.
void tundra(Canvas& cv, uint32_t seed)
{
    Ground g{rgb(88, 94, 68), rgb(116, 112, 82), rgb(156, 150, 120), 0.45f, 0.06f, 4};
    Fbm patches(g.patch, 5, seed), mottle(16, 3, seed + 1), ponds(8, 4, seed + 2);
    Rgba water = rgb(46, 64, 74);
    each(cv, [&](float u, float v, int x, int y) {
        Rgba c = ground_at(g, patches, mottle, seed, u, v, x, y);
        float p = ponds.at(u, v);
        // The narrow step from 0.46 to 0.5 gives the ponds a crisp shore; a lower threshold would
        // make them larger and more frequent.
        float wet = smoothstep(0.46f, 0.5f, p);
        return mix(c, shade(water, 1.0f + 0.04f * texel_grain(seed + 3, x, y)), wet);
    });
}

// ---- tree canopies -------------------------------------------------------

struct Canopy {
    int cells;                 // crowns across the texture
    float radius;              // crown radius in cells
    float density;             // share of cells that hold a tree
    std::vector<Rgba> crowns;  // crown colours, picked per tree
    Ground floor;              // what shows between the crowns
};

// Paints tree crowns seen from above. For each texel crown_at looks for a crown; failing that, the
// floor is drawn and darkened if a crown stands a short step towards the light. Size, presence and
// colour are hashed from the crown's id, so the texels of one crown agree without a stored list of
// trees.
void canopy(Canvas& cv, uint32_t seed, const Canopy& k)
{
    Cells trees(k.cells, seed + 10, 0.85f);
    Fbm patches(k.floor.patch, 5, seed), mottle(k.floor.patch * 4, 3, seed + 1), tint(4, 3, seed + 4);
    // A quarter of a crown cell along both axes, in texture fractions. With 56 cells on 512 texels
    // a cell is about 9.1 texels wide and the shadow shifts by about 2.3.
    const float sun = 0.25f / k.cells;  // shadows fall to the lower right
    auto crown_at = [&](float u, float v, float* dx, float* dy, float* h, int* id) {
        float f1, f2;
        trees.nearest(u, v, dx, dy, &f1, &f2, id);
        // A hash of 0 gives 0.75 of the nominal radius and a hash of 1 gives 1.2, so the trees
        // differ in size.
        float r = k.radius * (0.75f + 0.45f * hash01(static_cast<uint32_t>(*id) * 31u + seed));
        // Different multipliers from those for the radius keep a tree's presence from being tied
        // to its size.
        bool present = hash01(static_cast<uint32_t>(*id) * 17u + seed * 3u) < k.density;
        // On this path h is left unset and dx and dy are not yet divided by the radius, so callers
        // must use them only after a true result.
        if (!present || f1 >= r) return false;
        *h = 1.0f - (f1 / r) * (f1 / r);
        *dx /= r;
        *dy /= r;
        // Neighbouring crowns that overlap leave a dark seam between them.
        if (f2 - f1 < 0.05f) *h *= 0.55f;
        return true;
    };
    each(cv, [&](float u, float v, int x, int y) {
        float dx, dy, h;
        int id;
        if (crown_at(u, v, &dx, &dy, &h, &id)) {
            // The modulo catches a hash of exactly 1, which would index one past the end. The list
            // of crown colours must not be empty.
            const Rgba& base = k.crowns[static_cast<size_t>(hash01(static_cast<uint32_t>(id) * 7u + seed) * k.crowns.size()) % k.crowns.size()];
            // A dome lit from the upper left. The centre has h = 1 and light 1.0; at the rim,
            // where h = 0, the upper left gets about 0.84 and the lower right about 0.40.
            float light = 0.62f + 0.38f * std::sqrt(h) + 0.22f * (-dx + dy) * 0.7f;
            Rgba c = shade(base, light * (1.0f + 0.08f * tint.at(u, v)) + 0.07f * texel_grain(seed, x, y));
            return c;
        }
        Rgba c = ground_at(k.floor, patches, mottle, seed, u, v, x, y);
        float sdx, sdy, sh;
        int sid;
        // To learn whether this point lies in shade, look from it towards the light, up and to the
        // left. Subtracting the floor wraps the position, so shadows carry on across the texture's
        // edges.
        float su = u - sun, sv = v + sun;
        su -= std::floor(su);
        sv -= std::floor(sv);
        if (crown_at(su, sv, &sdx, &sdy, &sh, &sid)) c = shade(c, 0.55f);
        return c;
    });
}

// ---- fields, towns -------------------------------------------------------

struct Fields {
    int parcels;              // parcels across the texture
    std::vector<Rgba> crops;  // field colours
    Rgba boundary;            // hedges, dikes or tracks
    float boundary_width;     // in texels
    float woods;              // share of parcels under trees
    float houses;             // share of parcels with farm buildings
    bool wet;                 // flooded fields
};

// One house or shed inside a parcel, in parcel-local texels.
struct Roof {
    float x1, y1, x2, y2;
    Rgba colour;
};

// fields draws from the whole array with below(6), so that number must follow the array's length.
// The town entries pick roofs by index, so a new order would recolour them.
const Rgba kRoofs[] = {rgb(156, 84, 62), rgb(132, 74, 58), rgb(78, 80, 88), rgb(170, 170, 164), rgb(118, 94, 74),
                       rgb(96, 98, 104)};

// Divides the texture into a square grid of parcels and may split a parcel in two. Woods are
// tested first, then come crop, flooding, roofs with their shadows, and last the boundary, which
// is thus drawn over shadows but not over roofs or woods. The canvas is taken to be square.
void fields(Canvas& cv, uint32_t seed, const Fields& f)
{
    const int n = cv.w();
    const float cell = static_cast<float>(n) / f.parcels;
    Fbm warp(4, 3, seed + 5), tone(8, 4, seed + 6);
    Canopy wood{n / 10, 0.62f, 1.0f, {rgb(48, 70, 40), rgb(60, 84, 46), rgb(42, 62, 38)}, {rgb(40, 50, 32), rgb(52, 62, 40), rgb(60, 66, 44), 0.2f, 0.05f, 4}};
    // The wood is painted once over a whole canvas and copied where a parcel is wooded, so crowns
    // run on unbroken between neighbouring wooded parcels. With no woods this costly step is
    // skipped.
    Canvas trees(n, n);
    if (f.woods > 0) canopy(trees, seed + 20, wood);
    // Buildings per parcel, placed once.
    std::vector<std::vector<Roof>> roofs(static_cast<size_t>(f.parcels) * f.parcels);
    // The draws run in parcel order from one generator, so one more or one fewer draw for a parcel
    // moves the buildings of the parcels after it.
    Lcg r(seed * 977u + 3u);
    for (auto& list : roofs) {
        if (r.uniform() >= f.houses) continue;
        // Two to six buildings, scattered around one common spot so that they read as a farmyard.
        int count = 2 + r.below(5);
        // These ranges keep roofs inside their parcel even on the finest grid used here. With 8
        // parcels a cell is 64 texels: corners start no lower than 12.8 - 10 = 2.8 and end no
        // higher than 38.4 + 14 + 11 = 63.4.
        float ox = r.range(0.2f, 0.6f) * cell, oy = r.range(0.2f, 0.6f) * cell;
        for (int k = 0; k < count; ++k) {
            float w = r.range(5, 11), h = r.range(5, 9);
            float x = ox + r.range(-10, 14), y = oy + r.range(-10, 14);
            list.push_back({x, y, x + w, y + h, kRoofs[r.below(6)]});
        }
    }
    each(cv, [&](float u, float v, int x, int y) {
        // Gently warped grid, so the field edges are not ruler-straight.
        float px = x + 4.0f * warp.at(u, v), py = y + 4.0f * warp.at(v + 0.37f, u + 0.11f);
        // The warp can push a position below 0, and fmod would keep the minus sign. Adding n first
        // turns -3 into 509 on a 512 texture, which is the matching place at the far side.
        px = std::fmod(px + n, static_cast<float>(n));
        py = std::fmod(py + n, static_cast<float>(n));
        // The modulo guards against a rounded quotient that lands on f.parcels itself, which would
        // read beyond the list of roofs.
        int ix = static_cast<int>(px / cell) % f.parcels, iy = static_cast<int>(py / cell) % f.parcels;
        float lx = px - ix * cell, ly = py - iy * cell;
        // Parcel number mixed with the seed. The traits below hash it with different multipliers,
        // so that the split, its place and the crop vary independently.
        uint32_t pid = static_cast<uint32_t>(iy * f.parcels + ix) + seed * 131u;
        // Each parcel is split once across or along, or not at all.
        float split = hash01(pid * 3u);
        // The dividing line lies between 0.3 and 0.7 of the cell, which leaves neither part a
        // sliver: on a 128-texel cell it falls between 38.4 and 89.6.
        float at = 0.3f + 0.4f * hash01(pid * 5u);
        int part = 0;
        // Distance to the nearest boundary. A dividing line lowers it further, so inner lines get
        // the same hedge as the outer ones.
        float edge = std::min(std::min(lx, cell - lx), std::min(ly, cell - ly));
        if (split < 0.4f) {
            part = lx > at * cell;
            edge = std::min(edge, std::fabs(lx - at * cell));
        } else if (split < 0.8f) {
            part = ly > at * cell;
            edge = std::min(edge, std::fabs(ly - at * cell));
        }
        // The two parts of a split parcel get different numbers, and with them their own crop, row
        // direction and chance of being wooded.
        uint32_t fid = pid * 7u + static_cast<uint32_t>(part);
        // Returns before the boundary is drawn, so a wooded part has no hedge on its own side. The
        // texel is taken at the unwarped x, y, which leaves the crowns undistorted.
        if (hash01(fid * 11u) < f.woods) return trees.at(x, y);
        Rgba c = f.crops[static_cast<size_t>(hash01(fid * 13u) * f.crops.size()) % f.crops.size()];
        // Rows of the crop, along or across the field.
        bool along = hash01(fid * 17u) < 0.5f;
        // Crop rows repeat every 3 to 5 texels, a spacing fixed per field by its hash.
        float rows = std::sin((along ? lx : ly) * 2 * kPi / (3.0f + 2.0f * hash01(fid * 19u)));
        c = shade(c, 1.0f + 0.05f * rows + 0.08f * tone.at(u, v) + 0.04f * texel_grain(seed, x, y));
        if (f.wet) c = mix(c, rgb(70, 104, 104), 0.35f + 0.15f * tone.at(v, u));
        // Roofs are tested in list order and the first one hit wins. Shadows only darken c and the
        // loop goes on, so a later roof still covers an earlier roof's shadow.
        for (const Roof& roof : roofs[static_cast<size_t>(iy * f.parcels + ix)]) {
            if (lx >= roof.x1 && lx < roof.x2 && ly >= roof.y1 && ly < roof.y2) return shade(roof.colour, 1.0f + 0.04f * texel_grain(seed + 1, x, y));
            // The roof's own rectangle moved two texels right and two down, in keeping with the
            // light direction in canopy.
            if (lx >= roof.x1 + 2 && lx < roof.x2 + 2 && ly >= roof.y1 - 2 && ly < roof.y2 - 2) c = shade(c, 0.6f);
        }
        // Half the width is drawn on either side of the line. A width of 3 is solid up to 1.5
        // texels away and gone at 2.5.
        float hedge = 1.0f - smoothstep(f.boundary_width * 0.5f, f.boundary_width * 0.5f + 1.0f, edge);
        return mix(c, shade(f.boundary, 1.0f + 0.08f * texel_grain(seed + 2, x, y)), hedge);
    });
}

struct Town {
    int blocks;    // street blocks across the texture
    float street;  // street width in texels
    float built;   // share of a block's lots with a building
    float lot;     // typical building size in texels
    float green;   // share of a block that is garden
    std::vector<Rgba> roofs;
    Rgba yard;  // ground between buildings
    int tanks;  // round tanks per block (industry)
};

// Lays out the buildings of each block first, then colours texels from the street inwards:
// asphalt, kerb, yard or garden, buildings, trees. Block borders run along the middle of a street,
// so the texture's own edges do too, and repeats join as one street.
void town(Canvas& cv, uint32_t seed, const Town& t)
{
    const int n = cv.w();
    const float block = static_cast<float>(n) / t.blocks;
    Fbm tone(8, 4, seed + 6), gardens(16, 3, seed + 7);
    Cells trees(n / 6, seed + 8, 0.9f);
    struct Building {
        float x1, y1, x2, y2;
        Rgba colour;
        bool tank;
    };
    std::vector<std::vector<Building>> plan(static_cast<size_t>(t.blocks) * t.blocks);
    Lcg r(seed * 613u + 7u);
    // Buildings stay two texels clear of the street, which leaves room for the one-texel kerb.
    const float margin = t.street * 0.5f + 2.0f;
    for (auto& list : plan) {
        // Lots along a regular subdivision of the block.
        int lots = std::max(1, static_cast<int>((block - 2 * margin) / (t.lot * 1.4f)));
        // For 8 blocks, street 6 and lot 9: the block is 64 texels, the margin 5 and the usable
        // side 54. 54 / 12.6 gives 4 lots with a step of 13.5. The minimum of one lot above keeps
        // this division valid.
        float step = (block - 2 * margin) / lots;
        for (int i = 0; i < lots; ++i) {
            for (int j = 0; j < lots; ++j) {
                if (r.uniform() >= t.built) continue;
                float w = step * r.range(0.45f, 0.85f), h = step * r.range(0.45f, 0.85f);
                // The offset is limited to the room left in the lot, so buildings on neighbouring
                // lots cannot overlap.
                float x = margin + i * step + r.range(0, step - w), y = margin + j * step + r.range(0, step - h);
                list.push_back({x, y, x + w, y + h, t.roofs[r.below(static_cast<int>(t.roofs.size()))], false});
            }
        }
        for (int k = 0; k < t.tanks; ++k) {
            float rad = r.range(4, 8);
            // Tanks ignore the lots and may fall on a building. They are listed after the
            // buildings, so the building is drawn where the two meet.
            float x = r.range(margin + rad, block - margin - rad), y = r.range(margin + rad, block - margin - rad);
            list.push_back({x - rad, y - rad, x + rad, y + rad, rgb(196, 196, 190), true});
        }
    }
    const Rgba asphalt = rgb(84, 86, 90), kerb = rgb(140, 138, 132), garden = rgb(88, 112, 58), tree = rgb(50, 74, 40);
    each(cv, [&](float u, float v, int x, int y) {
        float px = x + 0.5f, py = y + 0.5f;
        int ix = static_cast<int>(px / block) % t.blocks, iy = static_cast<int>(py / block) % t.blocks;
        float lx = px - ix * block, ly = py - iy * block;
        float edge = std::min(std::min(lx, block - lx), std::min(ly, block - ly));
        float g = texel_grain(seed, x, y);
        // Half the street belongs to this block and the other half to its neighbour.
        if (edge < t.street * 0.5f) {
            Rgba c = shade(asphalt, 1.0f + 0.05f * g + 0.04f * tone.at(u, v));
            // Centre line on the wider streets.
            if (t.street >= 7 && edge < 0.6f && (static_cast<int>((lx + ly) / 5) % 2 == 0)) c = rgb(190, 186, 170);
            return c;
        }
        if (edge < t.street * 0.5f + 1.0f) return shade(kerb, 1.0f + 0.05f * g);
        Rgba c = shade(t.yard, 1.0f + 0.06f * g + 0.06f * tone.at(u, v));
        // A larger green lowers the threshold: 0.45 turns noise above 0.05 into garden, while 0.08
        // needs noise above 0.42.
        if (gardens.at(u, v) > 0.5f - t.green) c = shade(garden, 1.0f + 0.08f * g + 0.1f * gardens.at(v, u));
        for (const Building& b : plan[static_cast<size_t>(iy * t.blocks + ix)]) {
            if (b.tank) {
                // A tank is stored by its bounding square, so centre and radius are recovered from
                // the corners.
                float cx = 0.5f * (b.x1 + b.x2), cy = 0.5f * (b.y1 + b.y2), rad = 0.5f * (b.x2 - b.x1);
                float d = std::hypot(lx - cx, ly - cy);
                if (d < rad) return shade(b.colour, 0.85f + 0.2f * (1.0f - d / rad) + 0.1f * ((cx - lx) + (ly - cy)) / rad);
                if (std::hypot(lx - cx - 2, ly - cy + 2) < rad) c = shade(c, 0.6f);
                // A tank must not reach the rectangle test below, which would fill its square
                // corners with roof.
                continue;
            }
            if (lx >= b.x1 && lx < b.x2 && ly >= b.y1 && ly < b.y2) {
                // Pitched look: the two halves of the roof take the light differently.
                bool wide = b.x2 - b.x1 > b.y2 - b.y1;
                // Measured across the shorter side, so the ridge runs along the length of the
                // building.
                float half = wide ? (ly - b.y1) / (b.y2 - b.y1) : (lx - b.x1) / (b.x2 - b.x1);
                return shade(b.colour, (half > 0.5f ? 1.08f : 0.9f) + 0.04f * g);
            }
            if (lx >= b.x1 + 2.5f && lx < b.x2 + 2.5f && ly >= b.y1 - 2.5f && ly < b.y2 - 2.5f) c = shade(c, 0.58f);
        }
        // Street trees and garden trees.
        float f1, f2;
        int id;
        trees.at(u, v, &f1, &f2, &id);
        // Streets, kerbs and buildings have already returned, so these crowns stand on open
        // ground. The hash of the id decides for the whole crown; brightness falls from 1.2 at its
        // centre to 0.8 at its rim.
        if (hash01(static_cast<uint32_t>(id) + seed) < t.green * 0.6f && f1 < 0.3f) return shade(tree, 0.8f + 0.4f * (1 - f1 / 0.3f));
        return c;
    });
}

// ---- bare ground -------------------------------------------------------

// Sand dunes: long ridges with a lit and a shaded side.
void dunes(Canvas& cv, uint32_t seed)
{
    Fbm warp(2, 4, seed), ripples(32, 2, seed + 1), tone(4, 4, seed + 2);
    const Rgba lit = rgb(222, 196, 148), dark = rgb(186, 154, 108);
    each(cv, [&](float u, float v, int x, int y) {
        float phase = 6.0f * u + 2.0f * v + 1.2f * warp.at(u, v);  // whole waves across each edge
        // The sine stands for the height of the ridge and the cosine for its slope. The slope does
        // most of the shading; the height adds a slight 2 percent.
        float s = std::sin(phase * 2 * kPi);
        float slope = std::cos(phase * 2 * kPi);
        // The steepest lit side reaches the full lit colour and the opposite side keeps a tenth of
        // it.
        Rgba c = mix(dark, lit, clampf(0.55f + 0.45f * slope, 0, 1));
        c = shade(c, 1.0f + 0.03f * ripples.at(u, v) + 0.06f * tone.at(u, v) + 0.03f * texel_grain(seed, x, y) + 0.02f * s);
        return c;
    });
}

// Rock: ridged noise in greys or browns, optional snow in the hollows.
void rock(Canvas& cv, uint32_t seed, const Rgba& lo, const Rgba& hi, float snow)
{
    Fbm relief(4, 6, seed), detail(32, 3, seed + 1);
    each(cv, [&](float u, float v, int x, int y) {
        float r = 1.0f - std::fabs(relief.at(u, v));  // ridges near 1
        // Step for the slope, in texture fractions: about 10 texels on a 512 texture.
        float e = 0.02f;
        float rx = 1.0f - std::fabs(relief.at(u + e, v));
        float ry = 1.0f - std::fabs(relief.at(u, v + e));
        // r cancels out, leaving 1 + 3 * (ry - rx). With rx = 0.95 and ry = 1.0 the texel gets
        // 1.15. The clamp below limits the contrast on steep relief.
        float light = 1.0f + 3.0f * ((r - rx) + (ry - r));  // lit from the upper left
        Rgba c = mix(lo, hi, clampf(r * r, 0, 1));
        c = shade(c, clampf(light, 0.6f, 1.3f) + 0.06f * detail.at(u, v) + 0.05f * texel_grain(seed, x, y));
        // 1 - r is large away from the ridges. For snow = 0.15 the cover starts at 0.47, is
        // complete at 0.55 and mixes in at most 30 percent white.
        if (snow > 0) c = mix(c, rgb(232, 236, 242), smoothstep(0.62f - snow, 0.7f - snow, 1.0f - r) * snow * 2.0f);
        return c;
    });
}

void glacier(Canvas& cv, uint32_t seed)
{
    Fbm flow(3, 5, seed), cracks(8, 4, seed + 1);
    each(cv, [&](float u, float v, int x, int y) {
        Rgba c = mix(rgb(200, 214, 230), rgb(236, 242, 248), clampf(0.55f + 0.6f * flow.at(u, v), 0, 1));
        // Crevasses run across the flow: thin, short and pale blue.
        float k = std::fabs(cracks.at(3.0f * u, v));
        // Swapping u and v reuses the flow noise as a separate pattern, which breaks the crevasses
        // into short pieces.
        float patchy = smoothstep(0.0f, 0.3f, flow.at(v, u));
        // A crack is where the noise passes through zero: strongest at k = 0 and gone at 0.03,
        // with at most 45 percent of the blue mixed in.
        c = mix(c, rgb(150, 178, 206), (1.0f - smoothstep(0.0f, 0.03f, k)) * 0.45f * patchy);
        return shade(c, 1.0f + 0.02f * texel_grain(seed, x, y));
    });
}

// Wet land: vegetation broken by pockets of open water.
void wetland(Canvas& cv, uint32_t seed, const Ground& plants, const Rgba& water, float wet, bool trees)
{
    Fbm patches(plants.patch, 5, seed), mottle(plants.patch * 4, 3, seed + 1), pools(6, 5, seed + 2);
    // Filled only when trees is set, and read under the same condition below.
    Canvas wood(cv.w(), cv.h());
    if (trees) {
        // The plants double as the floor between the crowns, so clearings match the treeless form.
        // On 512 texels the crown cells are about 9 texels wide.
        Canopy k{cv.w() / 9, 0.5f, 0.7f, {rgb(44, 64, 36), rgb(56, 74, 42)}, plants};
        canopy(wood, seed + 3, k);
    }
    each(cv, [&](float u, float v, int x, int y) {
        Rgba c = trees ? wood.at(x, y) : ground_at(plants, patches, mottle, seed, u, v, x, y);
        float p = pools.at(u, v);
        // Raising wet lowers the threshold and widens the pools. The swamp's -0.04 puts the shore
        // at 0.36 to 0.40, the marsh's 0 at 0.32 to 0.36.
        float w = smoothstep(0.32f - wet, 0.36f - wet, p);
        Rgba open = shade(water, 1.0f + 0.05f * texel_grain(seed + 4, x, y) + 0.08f * patches.at(v, u));
        return mix(c, open, w);
    });
}

void water(Canvas& cv, uint32_t seed, const Rgba& deep, const Rgba& light)
{
    Fbm swell(4, 5, seed), ripple(32, 2, seed + 1);
    each(cv, [&](float u, float v, int x, int y) {
        Rgba c = mix(deep, light, clampf(0.5f + 0.7f * swell.at(u, v), 0, 1));
        // Doubling u makes the ripples finer along one axis. The factor has to be whole for the
        // texture to keep repeating.
        return shade(c, 1.0f + 0.05f * ripple.at(2.0f * u, v) + 0.02f * texel_grain(seed, x, y));
    });
}

// Mars: rusty rock and dust with a few worn craters.
void mars(Canvas& cv, uint32_t seed)
{
    // Rock must come first: it overwrites the whole canvas, and the loop below reads its texels
    // back to add dust and craters.
    rock(cv, seed, rgb(122, 62, 38), rgb(182, 104, 64), 0.0f);
    Fbm dust(4, 4, seed + 9);
    Lcg r(seed);
    struct Crater {
        float x, y, rad;
    };
    std::vector<Crater> craters;
    // The braces fix the order of the draws as x, y, radius, so a seed gives the same craters with
    // any compiler.
    for (int k = 0; k < 7; ++k) craters.push_back({r.range(0, 1), r.range(0, 1), r.range(0.02f, 0.07f)});
    for (int y = 0; y < cv.h(); ++y) {
        for (int x = 0; x < cv.w(); ++x) {
            float u = (x + 0.5f) / cv.w(), v = (y + 0.5f) / cv.h();
            Rgba c = mix(cv.at(x, y), rgb(196, 124, 80), 0.35f * clampf(0.5f + dust.at(u, v), 0, 1));
            for (const Crater& k : craters) {
                float dx = u - k.x, dy = v - k.y;
                dx -= std::round(dx);  // nearest copy across the edges
                dy -= std::round(dy);
                float d = std::hypot(dx, dy) / k.rad;
                if (d < 1.25f) {
                    // A bell centred on the crater's edge: 1 at d = 1 and about 0.74 at d = 0.9.
                    float rim = std::exp(-(d - 1.0f) * (d - 1.0f) * 30.0f);
                    // Positive towards the upper left and negative towards the lower right. The
                    // small term avoids dividing by zero at the very centre.
                    float side = (-dx + dy) / (std::hypot(dx, dy) + 1e-6f);
                    // The floor is shaded opposite to the rim, dark at the upper left, which makes
                    // it read as a hollow and not as a mound.
                    float bowl = d < 1.0f ? -0.25f * side : 0.0f;
                    c = shade(c, 1.0f + 0.25f * rim * side + bowl);
                }
            }
            cv.at(x, y) = c;
        }
    }
}

// ---- the table ---------------------------------------------------------

struct Texture {
    // Stem of the file names, and the key that kRows refers to.
    const char* name;
    // Selects the smaller picture size and leaves out the border masks.
    bool is_water;
    float rough;  // how ragged the borders are
    // A plain function pointer, so the lambdas in the table cannot capture anything.
    void (*make)(Canvas&, uint32_t);
};

const Ground kGreen{rgb(84, 112, 56), rgb(112, 136, 70), rgb(134, 132, 86), 0.3f, 0.05f, 4};
const Ground kDry{rgb(142, 132, 86), rgb(168, 154, 102), rgb(188, 172, 124), 0.35f, 0.05f, 4};
// Here the spot colour is darker than both lo and hi, so the mottle reads as denser tufts.
const Ground kTall{rgb(92, 112, 58), rgb(122, 128, 72), rgb(76, 92, 50), 0.45f, 0.07f, 4};
const Ground kForestFloor{rgb(46, 56, 36), rgb(60, 68, 44), rgb(72, 76, 50), 0.2f, 0.05f, 4};

// The position of an entry decides its seed. Inserting or moving one changes the noise of those
// that follow, so new textures are best added at the end.
const Texture kTextures[] = {
    {"lake", true, 0.0f, [](Canvas& c, uint32_t s) { water(c, s, rgb(44, 78, 92), rgb(64, 104, 112)); }},
    {"ocean", true, 0.0f, [](Canvas& c, uint32_t s) { water(c, s, rgb(20, 52, 88), rgb(36, 78, 118)); }},
    {"mars", false, 0.12f, [](Canvas& c, uint32_t s) { mars(c, s); }},
    {"grass_green", false, 0.10f, [](Canvas& c, uint32_t s) { ground(c, s, kGreen); }},
    {"grass_dry", false, 0.10f, [](Canvas& c, uint32_t s) { ground(c, s, kDry); }},
    {"grass_tall", false, 0.12f, [](Canvas& c, uint32_t s) { ground(c, s, kTall); }},
    {"airport", false, 0.03f, [](Canvas& c, uint32_t s) { mown(c, s); }},
    {"tundra", false, 0.12f, [](Canvas& c, uint32_t s) { tundra(c, s); }},
    {"forest_conifer", false, 0.18f,
     [](Canvas& c, uint32_t s) {
         canopy(c, s, {56, 0.62f, 1.0f, {rgb(42, 66, 40), rgb(52, 76, 46), rgb(38, 60, 40)}, kForestFloor});
     }},
    {"forest_boreal", false, 0.18f,
     [](Canvas& c, uint32_t s) {
         canopy(c, s, {56, 0.5f, 0.85f, {rgb(36, 56, 36), rgb(44, 62, 40), rgb(84, 96, 56)}, {rgb(70, 72, 50), rgb(88, 86, 60), rgb(110, 108, 80), 0.3f, 0.05f, 4}});
     }},
    {"forest_mixed", false, 0.18f,
     [](Canvas& c, uint32_t s) {
         canopy(c, s, {44, 0.62f, 1.0f, {rgb(36, 56, 36), rgb(64, 92, 46), rgb(78, 102, 52), rgb(104, 104, 54)}, kForestFloor});
     }},
    {"forest_broadleaf", false, 0.18f,
     [](Canvas& c, uint32_t s) {
         canopy(c, s, {36, 0.64f, 1.0f, {rgb(62, 90, 44), rgb(74, 104, 50), rgb(84, 110, 56)}, kForestFloor});
     }},
    {"forest_tropical", false, 0.18f,
     [](Canvas& c, uint32_t s) {
         canopy(c, s, {30, 0.66f, 1.0f, {rgb(38, 84, 40), rgb(52, 100, 46), rgb(64, 112, 50), rgb(46, 92, 52)}, kForestFloor});
     }},
    {"forest_fields", false, 0.15f,
     [](Canvas& c, uint32_t s) {
         // About two thirds of the field parts come out wooded here, against about one third in
         // fields_woods.
         fields(c, s, {4, {rgb(104, 130, 62), rgb(140, 150, 84), rgb(126, 104, 76)}, rgb(52, 70, 42), 3.0f, 0.65f, 0.05f, false});
     }},
    {"orchard", false, 0.08f,
     [](Canvas& c, uint32_t s) {
         // Crowns of about 2.7 texels in 8-texel cells leave gaps, and 95 percent of the cells are
         // filled, so the trees look planted.
         Canopy k{64, 0.34f, 0.95f, {rgb(56, 86, 42), rgb(64, 94, 46)}, {rgb(104, 118, 66), rgb(120, 128, 74), rgb(132, 124, 86), 0.3f, 0.05f, 4}};
         canopy(c, s, k);
     }},
    {"shrub", false, 0.14f,
     [](Canvas& c, uint32_t s) {
         canopy(c, s, {96, 0.45f, 0.75f, {rgb(72, 86, 52), rgb(84, 94, 58), rgb(64, 78, 50)}, {rgb(112, 108, 80), rgb(128, 120, 88), rgb(146, 136, 104), 0.3f, 0.05f, 4}});
     }},
    {"scrub_dry", false, 0.14f,
     [](Canvas& c, uint32_t s) {
         canopy(c, s, {96, 0.38f, 0.5f, {rgb(92, 96, 62), rgb(104, 102, 66)}, {rgb(150, 132, 96), rgb(170, 150, 110), rgb(186, 170, 130), 0.3f, 0.05f, 4}});
     }},
    {"savanna", false, 0.12f,
     [](Canvas& c, uint32_t s) {
         // Three cells in ten hold a tree, so the floor's colours dominate the picture.
         canopy(c, s, {40, 0.36f, 0.3f, {rgb(70, 84, 48), rgb(82, 92, 52)}, {rgb(160, 142, 92), rgb(182, 160, 106), rgb(150, 140, 90), 0.3f, 0.05f, 4}});
     }},
    {"semi_desert", false, 0.12f,
     [](Canvas& c, uint32_t s) {
         canopy(c, s, {128, 0.32f, 0.35f, {rgb(118, 114, 80), rgb(128, 120, 84)}, {rgb(162, 140, 102), rgb(184, 162, 122), rgb(196, 178, 140), 0.35f, 0.05f, 4}});
     }},
    {"sand", false, 0.12f, [](Canvas& c, uint32_t s) { dunes(c, s); }},
    {"desert_rock", false, 0.14f, [](Canvas& c, uint32_t s) { rock(c, s, rgb(126, 96, 70), rgb(180, 144, 104), 0.0f); }},
    {"rock", false, 0.14f, [](Canvas& c, uint32_t s) { rock(c, s, rgb(86, 86, 86), rgb(138, 136, 130), 0.15f); }},
    {"glacier", false, 0.10f, [](Canvas& c, uint32_t s) { glacier(c, s); }},
    {"swamp", false, 0.16f,
     [](Canvas& c, uint32_t s) { wetland(c, s, {rgb(56, 72, 42), rgb(72, 88, 50), rgb(86, 96, 56), 0.3f, 0.05f, 4}, rgb(40, 56, 54), -0.04f, true); }},
    {"marsh", false, 0.14f,
     [](Canvas& c, uint32_t s) { wetland(c, s, {rgb(96, 110, 62), rgb(120, 124, 72), rgb(142, 136, 88), 0.4f, 0.07f, 4}, rgb(54, 76, 80), 0.0f, false); }},
    {"cropland", false, 0.04f,
     [](Canvas& c, uint32_t s) {
         fields(c, s, {4, {rgb(96, 126, 58), rgb(122, 146, 70), rgb(190, 170, 100), rgb(176, 156, 108), rgb(122, 98, 72), rgb(102, 84, 62)}, rgb(70, 84, 52), 2.0f, 0.0f, 0.04f, false});
     }},
    {"cropland_irrigated", false, 0.04f,
     [](Canvas& c, uint32_t s) {
         fields(c, s, {4, {rgb(80, 126, 56), rgb(98, 142, 62), rgb(116, 152, 70), rgb(140, 150, 82), rgb(112, 96, 70)}, rgb(90, 96, 80), 2.0f, 0.0f, 0.02f, false});
     }},
    {"rice_paddy", false, 0.04f,
     [](Canvas& c, uint32_t s) {
         // Eight parcels a side make 64-texel paddies, half the size of the other field textures,
         // and the last flag floods them.
         fields(c, s, {8, {rgb(86, 128, 84), rgb(100, 140, 86), rgb(76, 116, 88)}, rgb(120, 128, 90), 2.0f, 0.0f, 0.03f, true});
     }},
    {"crops_towns", false, 0.06f,
     [](Canvas& c, uint32_t s) {
         fields(c, s, {4, {rgb(100, 128, 60), rgb(128, 146, 74), rgb(184, 166, 100), rgb(122, 100, 74)}, rgb(74, 86, 56), 2.0f, 0.1f, 0.35f, false});
     }},
    {"fields_woods", false, 0.10f,
     [](Canvas& c, uint32_t s) {
         fields(c, s, {4, {rgb(100, 128, 60), rgb(126, 144, 72), rgb(180, 164, 102), rgb(118, 96, 70)}, rgb(52, 70, 42), 3.0f, 0.35f, 0.06f, false});
     }},
    {"town_outskirts", false, 0.06f,
     [](Canvas& c, uint32_t s) {
         // A street width of 6 stays below the limit of 7 in town, so these streets get no centre
         // line.
         town(c, s, {4, 6, 0.35f, 10, 0.45f, {kRoofs[0], kRoofs[1], kRoofs[3], kRoofs[4]}, rgb(110, 122, 76), 0});
     }},
    {"town_residential", false, 0.05f,
     [](Canvas& c, uint32_t s) {
         town(c, s, {8, 6, 0.7f, 9, 0.3f, {kRoofs[0], kRoofs[1], kRoofs[2], kRoofs[3], kRoofs[4]}, rgb(120, 126, 96), 0});
     }},
    {"town_commercial", false, 0.04f,
     [](Canvas& c, uint32_t s) {
         town(c, s, {6, 8, 0.85f, 22, 0.1f, {kRoofs[2], kRoofs[3], kRoofs[5], rgb(196, 196, 192)}, rgb(134, 132, 128), 0});
     }},
    {"town_industrial", false, 0.04f,
     [](Canvas& c, uint32_t s) {
         // The large lot size leaves two lots a side in each 128-texel block, and three tanks are
         // then added to the block.
         town(c, s, {4, 8, 0.7f, 34, 0.08f, {kRoofs[2], kRoofs[3], kRoofs[5], rgb(150, 160, 168)}, rgb(128, 124, 114), 3});
     }},
};

// The land-use classes in the order of the table, each with its texture.
// Water comes first; class 86, which is not listed, falls to texture 0.
struct Row {
    // Must hold no blanks, since a blank separates it from the class number in the written row.
    const char* label;
    int code;
    // Has to equal a name in kTextures. Nothing compares the two tables, so a misspelt name would
    // go into the file unnoticed.
    const char* texture;
};

// Several classes may share a texture, and the class numbers have gaps, such as 18 and 39. The two
// water rows must stay at the top, as the text of the written table promises.
const Row kRows[] = {
    {"Inland_Water", 14, "lake"},
    {"Sea_Water", 15, "ocean"},
    {"Mars_(yes_the_planet)", 0, "mars"},
    {"General_Urban_from_USGS", 1, "town_outskirts"},
    {"Low_Sparse_Grassland", 2, "grass_dry"},
    {"Coniferous_Forest", 3, "forest_conifer"},
    {"Deciduous_Conifer_Forest", 4, "forest_mixed"},
    {"Deciduous_Broadleaf_Forests", 5, "forest_broadleaf"},
    {"Evergreen_Broadleaf_Forests", 6, "forest_tropical"},
    {"Tall_Grasses_and_Shrubs", 7, "grass_tall"},
    {"Bare_Desert", 8, "desert_rock"},
    {"Upland_Tundra", 9, "tundra"},
    {"Irrigated_Grassland", 10, "grass_green"},
    {"Semi_Desert", 11, "semi_desert"},
    {"Glacier_Ice", 12, "glacier"},
    {"Wooded_Wet_Swamp", 13, "swamp"},
    {"Shrub_Evergreen", 16, "shrub"},
    {"Shrub_Deciduous", 17, "shrub"},
    {"Evergreen_Forest_and_Fields", 19, "forest_fields"},
    {"Cool_Rain_Forest", 20, "forest_conifer"},
    {"Conifer_Boreal_Forest", 21, "forest_boreal"},
    {"Cool_Conifer_Forest", 22, "forest_conifer"},
    {"Cool_Mixed_Forest", 23, "forest_mixed"},
    {"Mixed_Forest", 24, "forest_mixed"},
    {"Cool_Broadleaf_Forest", 25, "forest_broadleaf"},
    {"Deciduous_Broadleaf_Forest", 26, "forest_broadleaf"},
    {"Conifer_Forest", 27, "forest_conifer"},
    {"Montane_Tropical_Forests", 28, "forest_tropical"},
    {"Seasonal_Tropical_Forest", 29, "forest_tropical"},
    {"Cool_Crops_and_Towns", 30, "crops_towns"},
    {"Crops_and_Town", 31, "crops_towns"},
    {"Dry_Tropical_Woods", 32, "savanna"},
    {"Tropical_Rainforest", 33, "forest_tropical"},
    {"Tropical_Degraded_Forest", 34, "forest_fields"},
    {"Corn_and_Beans_Cropland", 35, "cropland"},
    {"Rice_Paddy_and_Field", 36, "rice_paddy"},
    {"Hot_Irrigated_Cropland", 37, "cropland_irrigated"},
    {"Cool_Irrigated_Cropland", 38, "cropland_irrigated"},
    {"Cool_Grasses_and_Shrubs", 40, "grass_tall"},
    {"Hot_Mild_Grasses_and_Shrubs", 41, "grass_dry"},
    {"Cold_Grassland", 42, "grass_dry"},
    {"Savanna_Woods", 43, "savanna"},
    {"Mire_Bog_Fen", 44, "marsh"},
    {"Marsh_Wetland", 45, "marsh"},
    {"Mediterranean_Scrub", 46, "scrub_dry"},
    {"Dry_Woody_Scrub", 47, "scrub_dry"},
    {"Sand_Desert", 50, "sand"},
    {"Semi_Desert_Shrubs", 51, "semi_desert"},
    {"Semi_Desert_Sage", 52, "semi_desert"},
    {"Barren_Tundra", 53, "tundra"},
    {"Cool_Southern_Hem_Forest", 54, "forest_mixed"},
    {"Cool_Fields_and_Woods", 55, "fields_woods"},
    {"Forest_and_Field", 56, "fields_woods"},
    {"Cool_Forest_and_Field", 57, "fields_woods"},
    {"Fields_and_Woody_Savanna", 58, "savanna"},
    {"Succulent_and_Thorn_Scrub", 59, "scrub_dry"},
    {"Small_Leaf_Mixed_Woods", 60, "forest_mixed"},
    {"Deciduous_Mixed_Boreal_Forest", 61, "forest_boreal"},
    {"Narrow_Conifers", 62, "forest_conifer"},
    {"Wooded_Tundra", 63, "tundra"},
    {"Heath_Scrub", 64, "shrub"},
    {"Polar_and_Alpine_Desert", 69, "rock"},
    {"Mangrove", 72, "swamp"},
    {"Crop_and_Water_Mixtures", 76, "rice_paddy"},
    {"Southern_Hem_Mixed_Forest", 78, "forest_mixed"},
    {"Wet_Sclerophylic_Forest", 79, "forest_broadleaf"},
    {"Urban_Outlay", 80, "town_outskirts"},
    {"Urban_Residential", 81, "town_residential"},
    {"Urban_Commercial", 82, "town_commercial"},
    {"Urban_Industrial", 83, "town_industrial"},
    {"Airport_Premisis", 84, "airport"},
    {"HITS_EFIS_land", 85, "grass_green"},
    {"Moist_Eucalyptus", 89, "forest_broadleaf"},
    {"Rain_Green_Tropical_Forest", 90, "forest_tropical"},
    {"Woody_Savanna", 91, "savanna"},
    {"Broadleaf_Crops", 92, "cropland"},
    {"Grass_Crops", 93, "grass_green"},
    {"Crops_Grass_Shrubs", 94, "cropland"},
    {"Evergreen_Tree_Crop", 95, "orchard"},
    {"Deciduous_Tree_Crop", 96, "orchard"},
};
// Adding or removing a row stops the build until this count is changed as well.
static_assert(sizeof(kRows) / sizeof(kRows[0]) == 80, "the land-use table has 80 rows");

// ---- border masks --------------------------------------------------------

// Which corners carry the texture for mask index k (corners 0 south-west,
// 1 north-west, 2 north-east, 3 south-east), as a bit set.
const int kMaskCorners[15] = {0, 0x9, 0x3, 0x6, 0xC, 0x4, 0x8, 0x1, 0x2, 0xB, 0x7, 0xE, 0xD, 0xA, 0x5};

// How much of the texture shows at (s, t) of a cell, for mask index k:
// the corners blended across the cell, or for the two diagonals a band
// through the two corners that carry it.
float mask_field(int k, float s, float t)
{
    // Blending two opposite corners would give just 0.5 at the centre of the cell. The band gives
    // 1 there and still equals the corner blend along the four sides, so it meets the neighbouring
    // cells.
    if (k == 13) return 1.0f - std::fabs(s + t - 1.0f);
    if (k == 14) return 1.0f - std::fabs(s - t);
    // Index 5 holds 0x4, the north-east corner, and gives f = s * t. Index 1 holds 0x9, the two
    // southern corners, whose weights add up to 1 - t.
    int c = kMaskCorners[k];
    float f = 0;
    if (c & 1) f += (1 - s) * (1 - t);
    if (c & 2) f += (1 - s) * t;
    if (c & 4) f += s * t;
    if (c & 8) f += s * (1 - t);
    return f;
}

// A mask picture: four masks in its quarters, given as mask indices per
// quarter (qi, qj) = (0,0), (0,1), (1,1), (1,0); 0 leaves a quarter empty.
// The ragged edge vanishes towards the cell's sides, so neighbouring cells
// meet on the same line.
Canvas mask_picture(const int (&quarter)[4], float rough, uint32_t seed)
{
    const int q = kMaskQuarter;
    Canvas cv(2 * q, 2 * q);
    Fbm edge(4, 4, seed);
    // Column and row of the quarter for each position in the argument: the second mask goes to
    // column 0, row 1 and so starts at texel row 128.
    const int qi[4] = {0, 0, 1, 1}, qj[4] = {0, 1, 1, 0};
    for (int n = 0; n < 4; ++n) {
        for (int y = 0; y < q; ++y) {
            for (int x = 0; x < q; ++x) {
                // The outer texels lie on the cell's sides, where the clamped
                // texture is sampled at the cell's edge.
                float s = static_cast<float>(x) / (q - 1), t = static_cast<float>(y) / (q - 1);
                float a = 0;
                // An index of 0 skips the drawing and leaves the quarter black.
                if (quarter[n] > 0) {
                    // Zero on the four sides and 1 in the middle, so the noise cannot move the
                    // border where two cells touch.
                    float taper = std::sin(kPi * s) * std::sin(kPi * t);
                    float f = mask_field(quarter[n], s, t) + rough * edge.at(s, t) * taper;
                    // Centres the border on f = 0.5. For index 1 without raggedness it lies
                    // between t = 0.44 and 0.56, a soft edge of about 15 texels.
                    a = smoothstep(0.44f, 0.56f, f);
                }
                cv.at(qi[n] * q + x, qj[n] * q + y) = {a, a, a, 1.0f};
            }
        }
    }
    return cv;
}

// Builds one row per entry of kRows. The folder name itself contains a blank, so it stands last,
// joined to the texture name by a colon.
std::string land_use_text()
{
    std::string s = "I\n3 version\n";
    s += "Land-use table: for each land-use class (0 to 96) the ground texture that draws it.\n";
    s += "Each row: a label, the class, then the texture's name in the terrain folder.\n";
    s += "Water textures come first. Classes that no row names draw with texture 0.\n";
    s += "Rows that name the same texture share it.\n";
    s += "\n";
    for (const Row& r : kRows) {
        char line[200];
        std::snprintf(line, sizeof line, "%s %d %s:%s\n", r.label, r.code, kWorld, r.texture);
        s += line;
    }
    return s;
}

}  // namespace

// Writes the table first, then the pictures. It stops at the first failure and leaves the files
// written so far in place; a picture that cannot be saved gets no message here.
bool make_terrain(const std::string& app)
{
    const std::string dir = app + "/Resources/bitmaps/terrain";
    const std::string world = dir + "/" + kWorld;
    if (!make_dirs(world)) {
        std::fprintf(stderr, "make_images: cannot make %s\n", world.c_str());
        return false;
    }
    if (!write_text(dir + "/land_use.txt", land_use_text())) {
        std::fprintf(stderr, "make_images: cannot write %s/land_use.txt\n", dir.c_str());
        return false;
    }
    uint32_t seed = 1;
    for (const Texture& tex : kTextures) {
        // Counted up before use, so the first texture works with seed 2000.
        ++seed;
        int size = tex.is_water ? kWaterSize : kLandSize;
        Canvas cv(size, size);
        // Steps of 1000 leave room for the small offsets the painters add, such as seed + 30 for
        // the wood inside fields, and for the masks at + 500.
        tex.make(cv, seed * 1000u);
        // The first texture becomes lake0_000.bmp; masks add a suffix, as in mars0_000_C1.bmp.
        std::string base = world + "/" + tex.name + "0_000";
        if (!save_bmp(base + ".bmp", cv)) return false;
        if (tex.is_water) continue;
        // Edges, single corners, three corners, and the two diagonals.
        const int pictures[4][4] = {{9, 10, 11, 12}, {5, 6, 7, 8}, {1, 2, 3, 4}, {13, 0, 0, 14}};
        for (int p = 0; p < 4; ++p) {
            // The four pictures of a texture share one seed, so their borders are ragged by the
            // same noise.
            Canvas m = mask_picture(pictures[p], tex.rough, seed * 1000u + 500u);
            if (!save_bmp(base + "_C" + std::to_string(p + 1) + ".bmp", m)) return false;
        }
    }
    return true;
}

}  // namespace img
