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

namespace {

// The program's own English texts into the table: every one, or with
// `only` at 0 or above that one text alone.
void lang_fill_builtin(const lang_builtin* built_in, int only)
{
    for (const std::string& line : MACIBM_builtin_lines(built_in->texts, 2)) {
        const std::size_t blank = line.find_first_of(" \t");
        const int n = str_to_int(line.substr(0, blank));
        if (n < 0) break;
        if (n >= STL_TEXTS || (only >= 0 && n != only)) continue;
        std::size_t at = blank == std::string::npos ? line.size() : blank;
        while (at < line.size() && (line[at] == ' ' || line[at] == '\t')) at++;
        stl.text[n] = line.substr(at);
    }
}

}  // namespace

char MACIBM_decimal_mark()
{
    return mnw.lang > 0 && mnw.lang < LANG_COUNT && mnw.lang != LANG_KOREAN ? ',' : '.';
}

std::string MACIBM_text_or(int text, const char* english)
{
    return text >= 0 && text < STL_TEXTS && !stl.text[text].empty() ? stl.text[text] : std::string(english);
}

void MACIBM_load_lang(const std::string& name)
{
    if (mnw.lang == LANG_KOREAN) {
        stl_s = men_path + "Korean:menu_text.bmp";
        OGL_texbmp(tex_type_upload, OGL_TEX_KOREAN, filt_key, stl_s);  // magenta transparent
    }

    // The program's own English texts stand first, so that a message about
    // the table itself has its title, its button's caption and its words;
    // the menu file is read after the table, so that a message about it is
    // in the language's words.
    const lang_builtin* built_in = MACIBM_builtin_for(name);
    if (built_in != nullptr) lang_fill_builtin(built_in, -1);
    // A damaged table leaves the program with the texts it has unless the
    // English one stands in.
    const lang_file_words words = {"Could not open text file!", "",
                                   MACIBM_text_or(971, "This text file is damaged, so its texts are missing:"),
                                   MACIBM_text_or(972, "The English texts stand in for it.")};
    std::string path;
    const bool opened = MACIBM_open_lang_file(txt_path, name, words, lang_src, 2142, &path, built_in != nullptr);
    bool cut = false;
    int partial = -1;
    if (opened) {
        // A table cut short ends where it ends: the texts read so far stand,
        // the file is named once, and the program goes on.
        VInStream& in = inf[inf_use];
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
            if (in.fail()) partial = n;  // the file's end cut this text off
        }
        io_soft_scan--;
        in.clear();
        // named once, however often the language is set up again, until it
        // reads whole
        // A damaged table leaves the English texts that stood first; of a
        // table cut short, the text its end cut off goes back to the English
        // one (before the message, which may be that text).
        if (built_in != nullptr && cut && partial >= 0) lang_fill_builtin(built_in, partial);
        static std::string told;
        if (!cut) told.clear();
        if (cut && told != path) {
            told = path;
            __MACIBM_alert(0,
                           MACIBM_text_or(973,
                                          "This text file is damaged or cut short, so some of its texts are missing:"),
                           path, built_in ? MACIBM_text_or(974, "The English texts stand in for them.") : "", "",
                           ALERT_MESSAGE, lang_src, 2150);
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
    MACIBM_read_menus(name);
}

void MACIBM_setupforlang(int hard_reset)
{
    if (hard_reset) platform_imports.lang_reload(0);
    MACIBM_load_lang(MACIBM_lang_file_name(platform_imports.program));
    if (hard_reset) platform_imports.lang_reload(1);
    // the frame open stays open, now titled in the language chosen
    MACIBM_retitle();
}
