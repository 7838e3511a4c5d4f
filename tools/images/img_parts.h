// The parts of the bundled data that the image generator makes. Each writes
// into the program folder `app` and returns false (after a message on
// standard error) when something could not be made.
#pragma once

#include <string>

namespace img {

// "Resources/bitmaps/interface.png": widget elements, fonts, colour
// swatches, cursors and map symbols. `fonts` is the folder of the DejaVu
// font files.
bool make_interface(const std::string& app, const std::string& fonts);

// "Resources/bitmaps/blank.bmp" and "Resources/bitmaps/intro.bmp".
bool make_backgrounds(const std::string& app, const std::string& fonts);

// "Resources/bitmaps/terrain/land_use.txt" and the terrain textures with
// their border masks.
bool make_terrain(const std::string& app);

// The empty folders the programs write into.
bool make_folders(const std::string& app);

}  // namespace img
