// The scenery tile writer: field by field in the documented order.
#include "world/tile/world_tile_writer.h"

#include <cmath>
#include <cstdio>
#include <cstring>

namespace {

// Serialises a tile held in memory into one byte string and writes that to disk. tile_bytes
// appends each section to a single tile_out in the order tile_parse_bytes consumes them, so a
// moved field would make the parser misread what follows. Nodes and textures carry no count, while
// objects and layers end in marker values. The caller must therefore supply the full node grid,
// tile_nodes_i by tile_nodes_j.
struct tile_out {
    std::string bytes;
    bool big_endian;

    // Expects b with its least significant byte first, as put_int builds it on any host. 650 goes
    // out as 8A 02 00 00 for 'i' and 00 00 02 8A for 'a'.
    void put4(const unsigned char* b)
    {
        if (big_endian)
            for (int k = 3; k >= 0; k--) bytes.push_back(char(b[k]));
        else
            for (int k = 0; k < 4; k++) bytes.push_back(char(b[k]));
    }
    void put_int(int32_t v)
    {
        unsigned char b[4];
        const uint32_t u = uint32_t(v);
        for (int k = 0; k < 4; k++) b[k] = (unsigned char)((u >> (8 * k)) & 0xFF);
        put4(b);
    }
    void put_flt(float v)
    {
        uint32_t u;
        std::memcpy(&u, &v, 4);
        put_int(int32_t(u));
    }
    void put_name(const std::string& name)
    {
        char field[TILE_NAME_BYTES] = {};
        // At most 149 bytes go into the zeroed field, so a NUL always ends the name.
        std::memcpy(field, name.data(), name.size() < TILE_NAME_BYTES - 1 ? name.size() : TILE_NAME_BYTES - 1);
        bytes.append(field, TILE_NAME_BYTES);
    }
};

int tile_part(double v)
{
    const double r = v < 0.0 ? std::trunc(v - 0.5) : std::trunc(v + 0.5);
    if (!(r > 0.0)) return 0;
    return r > 9999.0 ? 9999 : int(r);
}

int tile_layers(int32_t version)
{
    if (version == 61) return 4;
    if (version == 631) return 5;
    return TILE_LAYERS;
}

}  // namespace

int32_t lat_lon_to_code(double lat, double lon, double lat_ref, double lon_ref)
{
    // Half a degree north and a quarter east give 4999.5 and 2499.75, rounded to 5000 and 2500, so
    // the code is 50002500.
    return tile_part((lat - lat_ref) * 9999.0) * 10000 + tile_part((lon - lon_ref) * 9999.0);
}

int32_t tile_terrain_word(int d, int r, int t)
{
    return d * 1000000 + r * 100000 + t;
}

int tile_nodes_i(int planet) { return planet == 1 ? 65 : 151; }
int tile_nodes_j(int planet) { return planet == 1 ? 65 : 201; }

std::string tile_bytes(const tile_file& tile)
{
    tile_out o{std::string(), tile.origin == 'a'};
    o.bytes.push_back(tile.origin);
    o.put_int(tile.version);

    for (const tile_node& n : tile.nodes) {
        o.put_int(n.code);
        // 100 m becomes 10100, stored as bytes 39 and 116; the parser gets it back as 39 x 256 +
        // 116 - 10000.
        double e = std::nearbyint(double(n.ele) + 10000.0);
        if (!(e > 0.0)) e = 0.0;
        if (e > 65025.0) e = 65025.0;
        const int v = int(e);
        o.bytes.push_back(char((v >> 8) & 0xFF));
        o.bytes.push_back(char(v & 0xFF));
        o.put_int(n.word);
    }

    for (const tile_object& ob : tile.objects) {
        o.put_int(ob.type);
        o.put_flt(ob.lat);
        o.put_flt(ob.lon);
        o.put_flt(ob.value);
        if (ob.type == 8) o.put_name(ob.name);
    }
    o.put_int(99);

    const int layers = tile_layers(tile.version);
    for (int l = 0; l < layers; l++) {
        if (l == TILE_TAXIS) {
            for (const auto& chain : tile.taxi_chains)
                for (std::size_t k = 0; k < chain.size(); k++) {
                    o.put_flt(chain[k].lat);
                    o.put_flt(chain[k].lon);
                    o.bytes.push_back(k + 1 == chain.size() ? 'e' : 'c');
                }
            // The parser takes two floats before it looks at the mark, so the closing 'g' needs
            // eight bytes of filler.
            o.put_flt(99.0f);
            o.put_flt(99.0f);
            o.bytes.push_back('g');
            continue;
        }
        for (const auto& chain : tile.chains[l])
            for (std::size_t k = 0; k < chain.size(); k++) o.put_int(k + 1 == chain.size() ? -chain[k] : chain[k]);
        o.put_int(99);
    }

    const std::size_t n_tex = tile.textures.size() < TILE_MAX_TEXTURES ? tile.textures.size() : TILE_MAX_TEXTURES;
    for (std::size_t k = 0; k < n_tex; k++) o.put_name(tile.textures[k]);
    return o.bytes;
}

int tile_write(const std::string& path, const tile_file& tile)
{
    const std::string bytes = tile_bytes(tile);
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return 0;
    const bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    // Closing comes first so that the file is closed even after a short write, and a failure to
    // flush buffered data still returns 0.
    return (std::fclose(f) == 0 && ok) ? 1 : 0;
}
