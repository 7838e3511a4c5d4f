// The tile writer's bytes, field by field, in both byte orders.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "world/tile/world_tile_writer.h"

namespace {

// Reads a 4-byte field at `at` in the tile's byte order.
uint32_t field(const std::string& b, std::size_t at, bool big)
{
    uint32_t v = 0;
    for (int k = 0; k < 4; k++) {
        // Both orders are read from the most significant byte down. In a little-endian tile 1234
        // lies as D2 04 00 00, so offsets 3, 2, 1, 0 build 0x000004D2. The unsigned cast keeps
        // 0xD2 from being sign-extended over the higher bits.
        const uint32_t byte = (unsigned char)b[at + (big ? std::size_t(k) : std::size_t(3 - k))];
        v = (v << 8) | byte;
    }
    return v;
}
float ffield(const std::string& b, std::size_t at, bool big)
{
    const uint32_t u = field(b, at, big);
    float f;
    std::memcpy(&f, &u, 4);
    return f;
}

TEST(TileWriter, PositionCodesRoundHalfAwayAndClamp)
{
    struct {
        double lat, lon;
        int32_t code;
    } cases[] = {
        {40.0, -121.0, 0},
        {41.0, -120.0, 99999999},
        {40.5, -120.5, 50005000},  // 4999.5 rounds up
        {39.9, -121.2, 0},         // below the corner: held at 0
        {41.3, -119.0, 99999999},  // beyond the far corner: held at 9999
        {40.0 + 1.0 / 9999.0, -121.0 + 2.0 / 9999.0, 10002},
    };
    // A code is the latitude step times 10000 plus the longitude step, each 0 to 9999 over one
    // degree from the corner. Half a degree is 4999.5, so both steps become 5000 and the code
    // 50005000.
    for (const auto& c : cases) EXPECT_EQ(lat_lon_to_code(c.lat, c.lon, 40.0, -121.0), c.code) << c.lat << " " << c.lon;
    // The three arguments stand side by side in decimal: 101, 4, then 1005 padded to 01005.
    EXPECT_EQ(tile_terrain_word(101, 4, 1005), 101401005);
}

TEST(TileWriter, FieldsInFileOrderBothByteOrders)
{
    for (char origin : {'i', 'a'}) {
        const bool big = origin == 'a';
        tile_file t;
        t.origin = origin;
        // Elevations are stored with 10000 added: -10000 becomes 0 and 2.4 becomes 10002, while
        // 60000 runs past the limit and is held at 65025.
        t.nodes = {{1234, -10000.0f, 15}, {99999999, 60000.0f, 101401005}, {0, 2.4f, 7}};
        t.objects = {{2, 40.5f, -120.5f, 250.0f, ""}, {8, 40.25f, -120.75f, 90.0f, std::string(200, 'x')}};
        t.chains[TILE_ROADS] = {{10, 20, 30}};
        t.chains[TILE_RIVERS] = {{5}};
        t.taxi_chains = {{{40.1f, -120.9f}, {40.2f, -120.8f}}};
        t.textures = {"grass", "Untitled"};
        const std::string b = tile_bytes(t);

        SCOPED_TRACE(origin);
        ASSERT_EQ(b[0], origin);
        EXPECT_EQ(field(b, 1, big), 650u);
        // nodes: code, two elevation bytes high first, terrain word
        EXPECT_EQ(field(b, tile_node_offset(0), big), 1234u);
        EXPECT_EQ((unsigned char)b[tile_node_offset(0) + 4], 0x00);
        EXPECT_EQ((unsigned char)b[tile_node_offset(0) + 5], 0x00);
        EXPECT_EQ(field(b, tile_node_offset(0) + 6, big), 15u);
        EXPECT_EQ((unsigned char)b[tile_node_offset(1) + 4], 65025 >> 8);  // held at the editor's limit
        EXPECT_EQ((unsigned char)b[tile_node_offset(1) + 5], 65025 & 0xFF);
        EXPECT_EQ(field(b, tile_node_offset(1) + 6, big), 101401005u);
        EXPECT_EQ((unsigned char)b[tile_node_offset(2) + 4], 10002 >> 8);
        EXPECT_EQ((unsigned char)b[tile_node_offset(2) + 5], 10002 & 0xFF);

        // One past the last node is where the objects start. From here on `at` walks forward by
        // the size of each field checked, so one wrong size shifts every later check.
        std::size_t at = tile_node_offset(3);
        EXPECT_EQ(field(b, at, big), 2u);
        EXPECT_EQ(ffield(b, at + 4, big), 40.5f);
        EXPECT_EQ(ffield(b, at + 8, big), -120.5f);
        EXPECT_EQ(ffield(b, at + 12, big), 250.0f);
        at += 16;
        EXPECT_EQ(field(b, at, big), 8u);
        EXPECT_EQ(ffield(b, at + 12, big), 90.0f);
        EXPECT_EQ(std::string(b.data() + at + 16), std::string(149, 'x'));  // cut, NUL kept
        // The first object took 16 bytes in all; only the second, of type 8, carries a name field.
        at += 16 + TILE_NAME_BYTES;
        EXPECT_EQ(field(b, at, big), 99u);
        at += 4;
        // roads: the chain's last code negated, then 99; trails, railways, power lines empty
        const int32_t roads[] = {10, 20, -30, 99, 99, 99, 99};
        for (int32_t w : roads) {
            EXPECT_EQ(int32_t(field(b, at, big)), w);
            at += 4;
        }
        // taxiway lines: lat, lon and a flag per vertex, then 99.0, 99.0 and "g"
        EXPECT_EQ(ffield(b, at, big), 40.1f);
        EXPECT_EQ(b[at + 8], 'c');
        EXPECT_EQ(b[at + 17], 'e');
        at += 18;
        EXPECT_EQ(ffield(b, at, big), 99.0f);
        EXPECT_EQ(ffield(b, at + 4, big), 99.0f);
        EXPECT_EQ(b[at + 8], 'g');
        at += 9;
        // The rivers come after the taxiway lines. In a chain of one code that code is also the
        // last, so 5 is written as -5.
        EXPECT_EQ(int32_t(field(b, at, big)), -5);
        EXPECT_EQ(int32_t(field(b, at + 4, big)), 99);
        at += 8;
        // Nothing may follow the two texture names. This stops the test before the names are read
        // from a string too short to hold them.
        ASSERT_EQ(b.size(), at + 2 * TILE_NAME_BYTES);
        EXPECT_EQ(std::string(b.data() + at), "grass");
        EXPECT_EQ(b[at + TILE_NAME_BYTES - 1], '\0');
        EXPECT_EQ(std::string(b.data() + at + TILE_NAME_BYTES), "Untitled");
    }
}

TEST(TileWriter, OlderVersionsHaveFewerLayers)
{
    struct {
        int32_t version;
        std::size_t layer_bytes;
    } cases[] = {{61, 4 * 4}, {631, 4 * 4 + 9}, {650, 5 * 4 + 9}};
    for (const auto& c : cases) {
        // An empty tile keeps its 5-byte header, the 99 that ends the objects and the end marks of
        // its layers: 25 bytes for version 61, 34 with the taxiway mark at 631, 38 with the rivers
        // at 650.
        tile_file t;
        t.version = c.version;
        EXPECT_EQ(tile_bytes(t).size(), 5 + 4 + c.layer_bytes) << c.version;
    }
}

}  // namespace
