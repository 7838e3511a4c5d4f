// Hand-written sources of the menus, the text tables and the key map, and
// what the generator makes of them.
#pragma once

#include <map>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

namespace texts {

// The seven languages in the order of their numbers 0..6.
constexpr int num_langs = 7;
extern const char* const lang_code[num_langs];    // "en", "fr", ...
extern const char* const lang_folder[num_langs];  // "english", "french", ...
constexpr int lang_korean = 5;

struct SourceError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// One numbered entry of a program's text table.
struct TextEntry {
    int id = -1;
    std::string where;                                         // file:line of the "@" line, for messages
    std::map<std::string, std::string> by_lang;                // language code -> UTF-8 text
    std::string neutral;                                       // "*" line: the same text in every language
    int list_items = -1;                                       // list=N: a '-' separated choice list of N items
    std::string fmt;                                           // fmt=ff: printf conversions, in order
    bool row = false;                                          // a data row label: title | eight column headings
    std::vector<int> tabs;                                     // tabs=a,b,..: ';'-separated words set at these x offsets
    int wrap_width = 0, wrap_lines = 0;                        // wrap=W,N: drawn wrapped at W units in at most N lines
    std::vector<std::pair<std::string, std::string>> columns;  // "h" line
};

struct MenuItem {
    int code = 0;
    int opens = -1;  // the file menu number this item opens, -1 none
    bool separator = false;
    std::string label[num_langs];  // UTF-8
    std::string where;
};

struct Menu {
    int number = -1;
    bool sub = false;
    std::string title[num_langs];
    std::vector<MenuItem> items;
    std::string where;
};

struct KeyLine {
    int index = -1;
    int key = -1;         // the byte written first on the line
    bool mapped = false;  // false: a byte that no key produces
    std::string text;
};

// Reads "<Program>.texts" (with its includes) from the source folder.
std::vector<TextEntry> read_texts(const std::string& src_dir, const std::string& file);
// Reads "<Program>.menus".
std::vector<Menu> read_menus(const std::string& src_dir, const std::string& file);
// Reads "keys.txt": 97 command lines.
std::vector<KeyLine> read_keys(const std::string& src_dir);

// The keys the simulator keeps for itself, "<key> <description>" each, in
// the order keys.txt lists them.
std::vector<std::string> read_fixed_keys(const std::string& src_dir);

// The text of an entry in one language, ready for the file: transliterated
// to the interface font's characters, key names filled in. Throws on a
// missing translation or a character the font cannot draw.
std::string text_for(const TextEntry& e, int lang, const std::vector<KeyLine>& keys);

// A menu label in one of the six Latin-script languages, transliterated.
std::string menu_label_for(const std::string& utf8, int lang, const std::string& where,
                           const std::vector<KeyLine>& keys);

// Width of a text in the interface font (character set 100), as the menu bar
// measures titles.
int font_width(const std::string& s);

// UTF-8 helpers.
std::vector<char32_t> utf8_decode(const std::string& s, const std::string& where);

// Whether the interface font (character set 100) has a cell for c.
bool font_has_cell(unsigned char c);

}  // namespace texts
