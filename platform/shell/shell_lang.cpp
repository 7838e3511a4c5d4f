// The language set: the menu file and the numbered text table of the
// current language, and the Korean glyph image.
#include "platform/shell/shell.h"

#include <fstream>
#include <string>

#include "platform/gl/gl.h"
#include "platform/io/io.h"
#include "platform/hl_types.h"


namespace {

const char* const lang_src = "Hl_MNW";

}  // namespace

const char* MACIBM_lang_file_name(int program)
{
    switch (program) {
    case APP_SCENERY_EDITOR: return "Geoforge.txt";
    case APP_BRIEFING: return "Preflighter.txt";
    case APP_AIRFOIL_EDITOR: return "Profilor.txt";
    default: return "Aviora.txt";
    }
}

void MACIBM_load_lang(const std::string& name)
{
    if (mnw.lang == LANG_KOREAN) {
        stl_s = men_path + "Korean:menu_text.bmp";
        OGL_texbmp(tex_type_upload, OGL_TEX_KOREAN, filt_key, stl_s);  // magenta transparent
    }

    std::string path = txt_path + MACIBM_lang_prefix(mnw.lang);
    MACIBM_read_menus(name);
    path += name;
    set_dir_chars(&path);

    const auto open_softly = [](const std::string& p) {
        const io_soft_scope soft;
        return inf_open(p, 0, 1, 1) != 0;
    };
    bool opened = open_softly(path);
    if (!opened) {
        // A table that is there but will not read (empty, cut before its
        // first text) is damaged: the English table stands in for another
        // language's, else the program goes on with the texts it has. Only a
        // table missing everywhere ends the program.
        std::string english = txt_path + MACIBM_lang_prefix(0) + name;
        set_dir_chars(&english);
        const bool exists = IO_path_exists(path) != 0;
        const bool stand_in = english != path && open_softly(english);
        if (!exists && !stand_in)
            __MACIBM_alert(0, "Could not open text file!", path, "", "", ALERT_FATAL, lang_src, 2142);
        if (inf[inf_use].is_open()) inf[inf_use].close();
        __MACIBM_alert(0, exists ? "This text file is damaged, so its texts are missing:" : "Could not open text file!",
                       path, stand_in ? "The English texts stand in for it." : "", "", ALERT_MESSAGE, lang_src, 2142);
        if (stand_in) {
            path = english;
            opened = open_softly(path);
        }
    }
    if (opened) {
        // A table cut short ends where it ends: the texts read so far stand,
        // the file is named once, and the program goes on.
        VInStream& in = inf[inf_use];
        bool cut = false;
        io_soft_scan++;
        for (;;) {
            const int n = int_scan(path);
            if (!in.is_open() || in.fail()) {
                cut = true;
                break;
            }
            if (n < 0) break;
            if (n >= STL_TEXTS) {
                __MACIBM_alert(0, "Too many text strings!", "", "", path, ALERT_FATAL, lang_src, 2148);
                break;
            }
            str_scan(C_s, CS_DIM, 0);
            stl.text[n] = C_s;
        }
        io_soft_scan--;
        in.clear();
        // named once, however often the language is set up again, until it
        // reads whole
        static std::string told;
        if (!cut) told.clear();
        if (cut && told != path) {
            told = path;
            __MACIBM_alert(0, "This text file is damaged or cut short, so some of its texts are missing:", path, "",
                           "", ALERT_MESSAGE, lang_src, 2150);
        }
    }
    if (inf[inf_use].is_open()) inf[inf_use].close();

    int lowest_free = 9999;
    for (int n = 0; n < STL_TEXTS; n++)
        if (stl.text[n].empty()) {
            lowest_free = n;
            break;
        }
    MACIBM_log_error(path + " lowest free text index=" + std::to_string(lowest_free) + "\n\n");
}

void MACIBM_setupforlang(int hard_reset)
{
    if (hard_reset) platform_imports.lang_reload(0);
    MACIBM_load_lang(MACIBM_lang_file_name(platform_imports.program));
    if (hard_reset) platform_imports.lang_reload(1);
}
