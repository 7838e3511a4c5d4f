// Shared helpers of the world-picture parts and the scenery-object pictures.
#pragma once

#include <string>

#include "img_core.h"
#include "img_tables.h"

namespace img {

// The texel rectangle of an area given in texture fractions.
Rect area_rect(const Canvas& cv, const imgtab::Area& a);

// Writes a BMP file; false after a message when it cannot.
bool save_bmp(const std::string& path, const Canvas& cv);

// The scenery objects' pictures under "Resources/bitmaps/world": buildings,
// the carrier deck, the surfaces atlas, vehicles, fence and wake.
bool make_object_pictures(const std::string& app, const std::string& fonts);

}  // namespace img
