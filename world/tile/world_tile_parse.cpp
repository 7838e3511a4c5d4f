// Parsing the bytes of a scenery tile: the header, the node records, the
// objects, the vector layers and the texture names, handed on one by one to
// the caller. The region's reader and the scenery editor both parse here;
// where the bytes are damaged each says through its policy what happens.
#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <string>

#include "platform/platform.h"
#include "world/tile/world_tile_writer.h"
#include "world/world.h"

namespace {

// The bytes with the read position. A field that would run past the end
// reads as 0, sets `short_read` and moves the position to the end.
struct tile_in {
    const unsigned char* b;
    int c, n;
    const tile_parse_policy* policy;
    bool scanners;       // byte order as the shared scanners have it
    bool mark_reverses;  // else: the file's mark names the order the host does not have
    bool short_read = false;

    bool have(int k)
    {
        if (n - c >= k) return true;
        short_read = true;
        c = n;
        return false;
    }
    int byte() { return have(1) ? b[c++] : 0; }
    // A number of four bytes in the policy's byte order.
    template <class T>
    T four()
    {
        static_assert(sizeof(T) == 4);
        if (!have(4)) return T(0);
        unsigned char q[4];
        std::memcpy(q, b + c, 4);
        c += 4;
        if (scanners ? rev_inf_bin != 0 : mark_reverses) std::reverse(q, q + 4);
        T v;
        std::memcpy(&v, q, 4);
        return v;
    }
    int32_t int32() { return four<int32_t>(); }
    float flt() { return four<float>(); }
    // A name field: what there is of it, missing bytes as NUL (a short read
    // when the policy stops there), the name up to its NUL or the policy's
    // length.
    std::string name()
    {
        char field[TILE_NAME_BYTES] = {};
        const int k = std::min(TILE_NAME_BYTES, n - c);
        if (k < TILE_NAME_BYTES) {
            short_read = true;
            if (policy->stops & TILE_STOP_SHORT) {
                c = n;
                return std::string();
            }
        }
        std::memcpy(field, b + c, std::size_t(k));
        c += k;
        return std::string(field, strnlen(field, std::size_t(policy->name_chars)));
    }
};

int tile_stop(tile_parse_report* r, int result)
{
    r->result = result;
    return result;
}

// Whether the node lies on the tile by the policy's test; the margin's test
// decodes its place into it.
bool node_on_tile(const tile_parse_policy& policy, tile_parsed_node* nd, int lat0, int lon0)
{
    if (policy.node_check == TILE_NODE_CODE) {
        const int32_t code = nd->code < 0 ? nd->code + 10000 : nd->code;
        return code >= 0 && code / 10000 <= 9999;
    }
    code_to_lat_lon(nd->code, &nd->lat, &nd->lon, float(lat0), float(lon0));
    const float lon_lo = float(lon0) - 0.001f, lon_hi = float(lon0) + 1.001f;
    const float lat_lo = float(lat0) - 0.001f, lat_hi = float(lat0) + 1.001f;
    return lon_lo <= nd->lon && nd->lon <= lon_hi && lat_lo <= nd->lat && nd->lat <= lat_hi;
}

}  // namespace

int tile_parse_bytes(const unsigned char* bytes, int size, int planet, int lat0, int lon0,
                     const tile_parse_policy& policy, const tile_parse_calls& calls, tile_parse_report* report)
{
    tile_parse_report& r = *report;
    r = tile_parse_report{};
    if (bytes == nullptr || size < 5 || (bytes[0] != 'i' && bytes[0] != 'a')) return tile_stop(&r, TILE_NOT_A_TILE);
    const bool big_endian = bytes[0] == 'a';
    tile_in in{bytes, 1, size, &policy, policy.byte_order == TILE_ORDER_SCANNERS,
               big_endian != (std::endian::native == std::endian::big)};
    const int version = in.int32();
    if (version != 650 && version != 631 && version != 61) return tile_stop(&r, TILE_NOT_A_TILE);
    r.version = version;
    const bool stop_short = (policy.stops & TILE_STOP_SHORT) != 0;

    // Nodes, rows south to north, west to east within a row.
    const int p = planet == 1 ? 1 : 0;
    const float la0 = float(lat0), lo0 = float(lon0);
    for (int j = 0; j <= file_jmax[p]; j++)
        for (int i = 0; i <= file_imax[p]; i++) {
            tile_parsed_node nd{};
            nd.code = in.int32();
            const int hi = in.byte();
            const int lo = in.byte();
            nd.word = in.int32();
            if (in.short_read && stop_short) return tile_stop(&r, TILE_SHORT_NODES);
            if (!node_on_tile(policy, &nd, lat0, lon0)) return tile_stop(&r, TILE_NODE_OFF);
            nd.elevation = hi * 256 + lo - 10000;
            calls.node(calls.to, i, j, nd);
        }
    r.nodes_whole = true;
    if (calls.nodes_done) calls.nodes_done(calls.to);

    // Objects up to the type 99.
    for (;;) {
        const int32_t type = in.int32();
        if (in.short_read && stop_short) return tile_stop(&r, TILE_SHORT_OBJECTS);
        if (type == 99) break;
        const bool known = type >= 1 && type <= 8;
        if (!known && !(policy.stops & TILE_STOP_TYPE)) {
            r.words_skipped++;
            continue;
        }
        const float lat = in.flt();
        const float lon = in.flt();
        float value = in.flt();
        if (policy.value_finite && !std::isfinite(value)) value = 0.0f;
        const bool on_tile = la0 <= lat && lat <= la0 + 1.0f && lo0 <= lon && lon <= lo0 + 1.0f;
        if (!on_tile && (policy.stops & TILE_STOP_OBJECT_OFF)) return tile_stop(&r, TILE_OBJECT_OFF);
        if (!known) return tile_stop(&r, TILE_OBJECT_TYPE);
        const std::string name = type == 8 ? in.name() : std::string();
        if (in.short_read && stop_short) return tile_stop(&r, TILE_SHORT_OBJECTS);
        calls.object(calls.to, type, lat, lon, value, name);
    }

    // Layers: chains of position codes, the taxiway lines' of places with a
    // mark byte ('e' ends a chain, 'g' the layer).
    const int layers = version == 61 ? 4 : version == 631 ? 5
                                                          : 6;
    for (int l = 0; l < layers; l++) {
        int how = TILE_LAYER_CLOSED;
        for (;;) {
            float lat = 0.0f, lon = 0.0f;
            bool ends = false;
            if (l == TILE_TAXIS) {
                if (in.n - in.c < 9) {
                    how = TILE_LAYER_FILE_END;
                    break;
                }
                lat = in.flt();
                lon = in.flt();
                const int mark = in.byte();
                if (mark == 'g') break;
                ends = mark == 'e';
            } else {
                if (in.n - in.c < 4) {
                    how = TILE_LAYER_FILE_END;
                    break;
                }
                int32_t code = in.int32();
                if (code == 99) break;
                if (code < 0) {
                    ends = true;
                    // the most negative code has no positive twin: off the tile
                    code = code == INT32_MIN ? INT32_MAX : -code;
                }
                code_to_lat_lon(code, &lat, &lon, la0, lo0);
            }
            if (!flt_box(lon, lat, lo0, la0, lo0 + 1.0f, la0 + 1.0f)) {
                how = TILE_LAYER_OFF;
                break;
            }
            calls.vertex(calls.to, l, lat, lon, ends);
        }
        if (how == TILE_LAYER_FILE_END) {
            if (stop_short) return tile_stop(&r, TILE_SHORT_LINES);
            in.c = in.n;  // the layers after it end there too
        }
        if (how == TILE_LAYER_OFF) {
            if (policy.stops & TILE_STOP_LINE_OFF) return tile_stop(&r, TILE_LINE_OFF);
            r.layers_cut++;
        }
        if (calls.layer_done) calls.layer_done(calls.to, l, how);
    }

    // Texture names of land use 1000 + k.
    for (int k = 0; k < TILE_MAX_TEXTURES; k++) {
        const bool in_file = in.n - in.c >= TILE_NAME_BYTES;
        calls.texture(calls.to, k, in_file ? in.name() : std::string(), in_file);
    }
    return TILE_PARSED;
}
