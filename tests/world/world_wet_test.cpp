// The wet-cell test of the region grid.
#include "world/world.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

TEST(WetCell, AnyCornerOfInlandOrSeaWaterMakesTheCellWet)
{
    std::memset(landuse, 0, sizeof landuse);
    struct {
        int ni, nj;  // node given a class
        uint16_t cls;
        int ci, cj;  // cell asked
        char wet;
    } cases[] = {
        {10, 10, 15, 10, 10, 1},      // south-west corner, sea
        {10, 11, 14, 10, 10, 1},      // north-west corner, inland water
        {11, 11, 15, 10, 10, 1},      // north-east
        {11, 10, 14, 10, 10, 1},      // south-east
        {12, 12, 15, 10, 10, 0},      // beyond the cell
        {10, 10, 13, 10, 10, 0},      // another class
        {10, 10, 1015, 10, 10, 0},    // a custom texture
        {0, 0, 15, -5, -9, 1},        // a cell before the grid: the first cell
        {450, 400, 15, 450, 400, 1},  // the last node: the last cell of the arrays
        {450, 400, 15, 9999, 9999, 1},
    };
    for (const auto& c : cases) {
        std::memset(landuse, 0, sizeof landuse);
        landuse[c.ni][c.nj] = c.cls;
        EXPECT_EQ(poly_is_wet(c.ci, c.cj), c.wet) << c.ni << " " << c.nj << " " << c.cls;
    }
}

}  // namespace
