// The legacy panel pictures: the catalogue of every rectangle the legacy
// panel cuts from its atlases (read from the panel's own atlas table) and
// the writer of the bundled atlases, blend atlas and compass roses.
#pragma once

#include <string>
#include <vector>

namespace ins {

// Which picture a rectangle lies in.
enum LegacyAtlas { kNearest = 0,
                   kLinear = 1 };

// What a rectangle holds; the painter draws each kind its own way.
enum class LegacyWhat {
    glyph,      // a cell of charsets 109-117 (`code` the character)
    big_glyph,  // a cell of charset 118: a grid over the switch art, not painted
    needle,     // needle `code`
    tape,       // solid tape `code`
    handle,     // handle piece of kind `code` at `state`
    ap_face,    // autopilot face: column `code`, piece `state`
    card,       // compass card
    piece,      // a rectangle the instrument routines cut directly
};

// The directly cut pieces (LegacyWhat::piece), by `code`.
enum LegacyPiece {
    kDrumMinus = 0,
    kPitchGlass,
    kRollGlass,
    kCoverGlass,
    kPitchMech,
    kRollMech,
    kCoverMech,
    kFdBars,
    kFdScPlane,
    kFdPlane,
    kTic,
    kAsiLabel,
    kBar,
    kReply,
    kNdb,
    kVor,
    kFix,
    kAirport,
    kShip
};

// Atlas pixels s1 <= s < s2, t1 <= t < t2, t counted from the picture's
// bottom row; a rectangle reaching past the edge is kept as the table
// gives it (the painter and the tests clip it).
struct LegacyRect {
    int atlas;
    int s1, t1, s2, t2;
    LegacyWhat what;
    int code, state;
    int colour;        // palette entry the panel draws it in (0 dimmed, 43-45 self-lit)
    std::string name;  // for messages: "needle 35", "handle 29", "charset 110 '7'"
};

// Every rectangle of both atlases, each distinct rectangle once (a piece
// that several kinds or states share is listed under the first).
const std::vector<LegacyRect>& legacy_rects();

// The bundled file names, in "Resources/bitmaps/legacy custom panels/".
inline constexpr const char* kLegacyFolder = "Resources/bitmaps/legacy custom panels";
inline constexpr const char* kLegacyFiles[7] = {
    "panel_test_nearest.bmp",
    "panel_test_nearest_LIT.bmp",
    "panel_test_linear.bmp",
    "panel_test_linear_LIT.bmp",
    "panel_blend_linear.bmp",
    "panel_compass_rose.bmp",
    "panel_HSI_rose.bmp",
};
inline constexpr int kLegacyAtlasSize = 512, kLegacyRoseSize = 256;

// The legacy-panel twin's own nearest atlas, beside it, and those of its
// re-laid variants in the same folder: the default's copies.
inline constexpr const char* kLegacyTwinAtlases[4] = {
    "Aircraft/Legacy Panels/Meridian Legacy/Meridian Legacy_test_nearest.bmp",
    "Aircraft/Legacy Panels/Meridian Legacy/Meridian Legacy 2_test_nearest.bmp",
    "Aircraft/Legacy Panels/Meridian Legacy/Meridian Legacy 3_test_nearest.bmp",
    "Aircraft/Legacy Panels/Meridian Legacy/Meridian Legacy 4_test_nearest.bmp",
};

// Writes the seven pictures and the twins' copies into `out` (the program
// folder's staging copy); false after a message when one cannot be written.
bool write_legacy(const std::string& out, const std::string& font_dir);

}  // namespace ins
