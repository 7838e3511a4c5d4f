// The parts of the bundled data that the image generator makes. Each writes
// into the program folder `app` and returns false (after a message on
// standard error) when something could not be made.
#pragma once

#include <string>
#include <vector>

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

// The world textures the renderer loads at start-up: trees, overlays, moon
// phases, lights, clouds, buildings and object atlases, vehicles, the person,
// fire, roads (everything under "Resources/bitmaps/world" and the runway
// pictures under "Resources/bitmaps/runways"). `fonts` as above.
bool make_world_pictures(const std::string& app, const std::string& fonts);
bool make_runways(const std::string& app, const std::string& fonts);

// The water frames of the seven sea states.
bool make_water(const std::string& app);

// The sky and light colour pictures of Earth and Mars.
bool make_sky(const std::string& app);

// One star of a bright-star list.
struct StarEntry {
    double ra = 0, dec = 0, mag = 0;  // hours, degrees, visual magnitude
    std::string name;
};
// Reads a list of lines "declination right-ascension magnitude "name" ...";
// false with a reason when it cannot be read or has another form.
bool read_star_list(const std::string& path, std::vector<StarEntry>* out, std::string* err);
// The catalogue text: header, stars by ascending magnitude, closing lines.
std::string star_catalogue_text(std::vector<StarEntry> stars);
// "astro.dat" in the navigation-data folders of Earth and Mars.
bool make_stars(const std::string& app, const std::vector<StarEntry>& stars);

// A decoded whole-world picture, RGB rows from the top.
struct EarthPicture {
    int w = 0, h = 0;
    std::vector<unsigned char> rgb;
};
bool read_earth_picture(const std::string& path, EarthPicture* out, std::string* err);
// "earth1.bmp", "earth2.bmp" (from `earth`), "mars1.bmp", "mars2.bmp".
bool make_planets(const std::string& app, const EarthPicture& earth);

// The auto-placed scenery's placement files and their small objects.
bool make_autogen(const std::string& app);

}  // namespace img
