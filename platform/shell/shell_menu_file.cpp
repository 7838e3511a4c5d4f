// The menu text file of a language and its reader: titles and items of the
// menu bar, with the Korean glyph numbers turned into the two-byte glyph
// code of the Korean character set.
#include "platform/shell/shell.h"

#include <functional>
#include <string>
#include <vector>

#include "platform/io/io.h"
#include "platform/hl_types.h"

namespace {

const char* const menu_file_src = "Hl_MNW";

// Splits a line into its code (the text before the first blank) and its
// text (the rest after the blanks that follow). A line without a blank is
// all code.
void menu_line_split(const std::string& line, int* code, std::string* text)
{
    const std::size_t blank = line.find(' ');
    if (blank == std::string::npos) {
        *code = str_to_int(line);
        text->clear();
        return;
    }
    *code = str_to_int(line.substr(0, blank));
    std::size_t p = blank;
    while (p < line.size() && line[p] == ' ') p++;
    *text = line.substr(p);
}

// Texts of the Korean set are glyph numbers, except separators ('-') and
// zero-height rows ('=').
std::string menu_text_for_lang(const std::string& text)
{
    if (mnw.lang != LANG_KOREAN || text.empty() || text[0] == '-' || text[0] == '=') return text;
    return char_string_to_int_string(text);
}

// One line of the menu file into C_s; its text.
std::string menu_read_line()
{
    str_scan(C_s, CS_DIM, 0);
    return std::string(C_s);
}

// The menus from the lines `next_line` gives (an empty one at the end):
// titles, each with its items, a blank line after each menu. True when the
// lines ended inside a menu's items, the file's end cutting it off.
bool menus_from_lines(const std::function<std::string()>& next_line, const std::string& path)
{
    for (int m = 0;; m++) {
        const std::string title = next_line();
        if (title.empty()) return false;
        if (m >= MNW_MENUS) {
            __MACIBM_alert(0, "Too many menus in menu file!", "", title, path, ALERT_FATAL, menu_file_src, __LINE__);
            return false;
        }
        int code;
        std::string text;
        menu_line_split(title, &code, &text);
        MACIBM_create_menu(m, code, menu_text_for_lang(text));
        for (int i = 0;; i++) {
            const std::string line = next_line();
            if (line.empty()) {
                if (inf[inf_use].is_open() && inf[inf_use].fail()) return true;
                break;
            }
            menu_line_split(line, &code, &text);
            MACIBM_append_menu(m, i, code, menu_text_for_lang(text), 0);
        }
    }
}

}  // namespace

const char* MACIBM_lang_prefix(int lang)
{
    static const char* const prefix[7] = {"english:", "french:", "german:", "italian:",
                                          "spanish:", "korean:", "portugese:"};
    return lang >= 0 && lang < 7 ? prefix[lang] : "";
}

const lang_builtin* MACIBM_builtin_for(const std::string& name)
{
    for (int i = 0; i < MACIBM_builtin_english_count; i++)
        if (name == MACIBM_builtin_english[i].name) return &MACIBM_builtin_english[i];
    return nullptr;
}

std::vector<std::string> MACIBM_builtin_lines(const char* bytes, int skip)
{
    std::vector<std::string> lines;
    const std::string all = bytes;
    std::size_t p = 0;
    for (int n = 0; p < all.size(); n++) {
        std::size_t e = all.find('\n', p);
        if (e == std::string::npos) e = all.size();
        std::size_t b = p;
        while (b < e && (all[b] == ' ' || all[b] == '\t')) b++;
        std::size_t end = e;
        if (end > b && all[end - 1] == '\r') end--;
        if (n >= skip) lines.push_back(all.substr(b, end - b));
        p = e + 1;
    }
    return lines;
}

bool MACIBM_open_lang_file(const std::string& folder, const std::string& name, const lang_file_words& words,
                           const char* src, int line, std::string* path, bool built_in)
{
    const auto open_softly = [](const std::string& p) {
        const io_soft_scope soft;
        return inf_open(p, 0, 1, 1) != 0;
    };
    *path = folder + MACIBM_lang_prefix(mnw.lang) + name;
    set_dir_chars(path);
    if (open_softly(*path)) return true;
    // A file that is there but will not read (empty, cut before its first
    // entry) is damaged: the English one stands in for another language's.
    std::string english = folder + MACIBM_lang_prefix(0) + name;
    set_dir_chars(&english);
    const bool exists = IO_path_exists(*path) != 0;
    const bool stand_in = english != *path && open_softly(english);
    if (!exists && !stand_in) __MACIBM_alert(0, words.missing, *path, words.advice, "", ALERT_FATAL, src, line);
    if (inf[inf_use].is_open()) inf[inf_use].close();
    __MACIBM_alert(0, exists ? words.damaged : words.missing, *path,
                   stand_in || (exists && built_in) ? words.stand_in : words.advice, "", ALERT_MESSAGE, src, line);
    if (!stand_in) return false;
    *path = english;
    return open_softly(*path);
}

std::string char_string_to_int_string(const std::string& input)
{
    std::string out;
    const std::size_t len = input.size();
    std::size_t p = 0;
    while (p < len) {
        int n = -1;
        while (p < len && input[p] == ' ') p++;
        for (int digits = 0; digits < 3 && p < len && input[p] != ' '; digits++, p++)
            n = (n < 0 ? 0 : n * 10) + chr_to_int(input[p]);
        if (n >= 0) {
            out += char(n / 127 + 1);
            out += char(n % 127 + 1);
        }
    }
    return out;
}

void MACIBM_read_menus(std::string name)
{
    for (int m = 0; m < MNW_MENUS; m++) {
        mnw.menu_prnt[m] = -1;
        mnw.menux1[m] = mnw.menuy1[m] = mnw.menux2[m] = mnw.menuy2[m] = -9999.0f;
        for (int i = 0; i < MNW_ITEMS; i++)
            mnw.itemx1[m][i] = mnw.itemy1[m][i] = mnw.itemx2[m][i] = mnw.itemy2[m][i] = -9999.0f;
    }

    // A damaged menu file leaves the bar empty unless the English one stands in.
    const lang_file_words words = {"Cannot open file!", "Trash this copy and re-install Aviora.",
                                   MACIBM_text_or(975, "This menu file is damaged, so its menus are missing:"),
                                   MACIBM_text_or(988, "The English menus stand in for it.")};
    std::string path;
    const lang_builtin* built_in = MACIBM_builtin_for(name);
    const bool opened =
        MACIBM_open_lang_file(men_path, name, words, menu_file_src, 1038, &path, built_in != nullptr);
    bool cut = false;
    if (opened) {
        stl_s = menu_read_line();  // the file's description line
        cut = menus_from_lines(menu_read_line, path);
    }
    if (inf[inf_use].is_open()) inf[inf_use].close();
    // The program's own English menus stand in for a damaged file, and for
    // one cut short (named once, until it reads whole again).
    static std::string told_cut;
    if (!cut) told_cut.clear();
    if (built_in == nullptr || (opened && !cut)) return;
    if (cut && told_cut != path) {
        told_cut = path;
        __MACIBM_alert(0,
                       MACIBM_text_or(989, "This menu file is damaged or cut short, so the English menus stand in for it:"),
                       path, "", "", ALERT_MESSAGE, menu_file_src, 1039);
    }
    const int kept_lang = mnw.lang;
    mnw.lang = 0;  // English texts, never read as Korean glyph numbers
    const std::vector<std::string> lines = MACIBM_builtin_lines(built_in->menus, 3);
    std::size_t next = 0;
    menus_from_lines([&] { return next < lines.size() ? lines[next++] : std::string(); }, "built-in " + name);
    mnw.lang = kept_lang;
}
