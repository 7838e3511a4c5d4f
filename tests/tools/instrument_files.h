// The instrument pictures the build stages in the program folder: where a
// face or layer lies, read through the test's PNG reader or the program's.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "aviora_paths.h"
#include "platform/platform.h"
#include "records/rec_render.h"
#include "tests/tools/png_picture.h"

// The program-folder file of a picture path "cockpit:a:b.png".
inline std::string file_of(const std::string& colon_path)
{
    std::string p = std::string(AVIORA_APP_DIR) + "/Resources/bitmaps/" + colon_path;
    for (char& c : p)
        if (c == ':') c = '/';
    return p;
}
// Layer `layer` (1-4) of instrument `code`: its face's file less ".png", "-layer.png".
inline std::string layer_of(int code, int layer)
{
    std::string p = file_of(ins_path[code]);
    return p.substr(0, p.size() - 4) + "-" + std::to_string(layer) + ".png";
}

inline Picture must_read(const std::string& path)
{
    Picture p;
    EXPECT_TRUE(read_png(path, &p)) << path;
    return p;
}

// The program's own reader takes the picture, and records its visible size.
inline void program_reads(const std::string& path, int w, int h)
{
    mnw.tex_res = 4;
    int fw = 0;
    ASSERT_EQ(load_png_into_scratch(path, 300, tex_type_upload, 4, &fw), 1) << path;
    EXPECT_EQ(ren.tex_dx_vis[300], static_cast<float>(w)) << path;
    EXPECT_EQ(ren.tex_dy_vis[300], static_cast<float>(h)) << path;
}
