// The tile tests: an Earth region at (40, -121) with its default grid, tiles
// written by the shared tile writer into the scratch scenery folders.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "tests/world/region_test_support.h"
#include "world/tile/world_tile_writer.h"

class TileTest : public RegionTest {
protected:
    void SetUp() override
    {
        RegionTest::SetUp();
        region_calls.on = false;
        region_at(40.0f, -121.0f);
        for (std::string& s : cus_tex_path) s.clear();
        apt_lcl_max = -1;
        stl.custom_scene_path.clear();
    }
    void TearDown() override
    {
        for (std::string& s : cus_tex_path) s.clear();
        apt_lcl_max = -1;
        stl.custom_scene_path.clear();
        RegionTest::TearDown();
    }

    // Places the region and resets its grid and lists to the default.
    static void region_at(float lat_sou, float lon_wes)
    {
        env.lat_sou = lat_sou;
        env.lon_wes = lon_wes;
        // The bounds as a load sets them (the probe's first guess uses them).
        const double deg_mtrs = 60.0 * (double(con.planet_rad) / 6378145.0) * double(con.nmtomtrs);
        const int p = env.planet == 1 ? 1 : 0;
        const double min_lat = std::fmin(std::fabs(double(lat_sou)), std::fabs(double(lat_sou) + lat_secs[p]));
        const double rad = M_PI / 180.0;
        env.hi_x = float(lon_secs_os[p] * deg_mtrs * std::cos(min_lat * rad) * 1.01);
        env.lo_x = -env.hi_x;
        env.lo_z = -float(lat_secs_os[p] * deg_mtrs * (1.0 + std::sin(lon_secs[p] * 0.5 * rad)) * 1.01);
        env.hi_z = float(lat_secs_os[p] * deg_mtrs * 1.01);
        MP_shift_and_clear(1);
        for (auto& row : tex_use_is_other_quadrant)
            for (char& f : row) f = 0;
    }

    // A tile of nodes on the lattice at elevation ele with terrain word `word`.
    static tile_file flat_tile(int lat, int lon, float ele, int32_t word, char origin = 'i')
    {
        tile_file t;
        t.origin = origin;
        const int ni = tile_nodes_i(env.planet), nj = tile_nodes_j(env.planet);
        for (int j = 0; j < nj; j++)
            for (int i = 0; i < ni; i++)
                t.nodes.push_back({lat_lon_to_code(lat + double(j) / (nj - 1), lon + double(i) / (ni - 1), lat, lon), ele, word});
        return t;
    }
    static tile_node& node_of(tile_file& t, int i, int j) { return t.nodes[std::size_t(j * tile_nodes_i(env.planet) + i)]; }

    // Writes the tile below a scenery folder (ending in its separator).
    std::string put_tile(const std::string& folder, int lat, int lon, const tile_file& t) const
    {
        std::string rel;
        return_latlon_str_ENV(lat, lon, &rel);
        return put(folder + rel, tile_bytes(t));
    }
    std::string put_bytes(const std::string& folder, int lat, int lon, const std::string& bytes) const
    {
        std::string rel;
        return_latlon_str_ENV(lat, lon, &rel);
        return put(folder + rel, bytes);
    }
    // Reads the tile of region row r, column c.
    static void read_tile(int r, int c, int force = 1)
    {
        read_a_quadrant(int(env.lat_sou) + r, r, int(env.lon_wes) + c, c, force);
    }

    // Latitude, longitude and elevation of node (i, j).
    static void node_lle(int i, int j, double* lat, double* lon, double* ele)
    {
        xdob_latlonel_with_xyz(lat, lon, ele, planexyz[i][j][0], planexyz[i][j][1], planexyz[i][j][2]);
    }
    static double node_ele(int i, int j)
    {
        double lat, lon, ele;
        node_lle(i, j, &lat, &lon, &ele);
        return ele;
    }
    // The position code of a point at fractions (fi, fj) of cell (i, j) of tile (lat, lon).
    static int32_t cell_code(int lat, int lon, int i, int j, double fi, double fj)
    {
        return lat_lon_to_code(lat + (j + fj) / 200.0, lon + (i + fi) / 150.0, lat, lon);
    }
};
