// Readers of the menu files, the text tables and the key map, written after
// the formats the programs read them in. They stand in for the platform's
// own readers until those exist; each returns what the program would hold
// and an error text where the program would stop with an alert.
#pragma once

#include <cstdint>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "aviora_paths.h"

namespace texts_test {

// clang-format off
inline const char* const lang_folder[7] = {"english", "french",  "german",   "italian",
                                           // clang-format on
                                           "spanish", "korean", "portugese"};
inline const char* const programs[4] = {"Aviora", "Geoforge", "Preflighter", "Profilor"};
constexpr int lang_korean = 5;

inline std::string app_dir() { return AVIORA_APP_DIR; }

inline bool read_bytes(const std::string& path, std::string& out)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream ss;
    ss << in.rdbuf();
    out = ss.str();
    return true;
}

// The shared input stream as the scanners see it.
struct Stream {
    std::string s;
    size_t p = 0;
    bool eof() const { return p >= s.size(); }
    // One line: leading blanks and tabs skipped, ends at CR or LF (CR LF is
    // one end), at most 498 characters kept.
    std::string line()
    {
        while (p < s.size() && (s[p] == ' ' || s[p] == '\t')) p++;
        std::string out;
        while (p < s.size() && s[p] != '\r' && s[p] != '\n') {
            if (out.size() < 498) out += s[p];
            p++;
        }
        if (p < s.size() && s[p] == '\r') p++;
        if (p < s.size() && s[p] == '\n') p++;
        return out;
    }
    // A whole number, after blanks, tabs and line ends; false at the end.
    bool integer(int& v)
    {
        while (p < s.size() && (s[p] == ' ' || s[p] == '\t' || s[p] == '\r' || s[p] == '\n')) p++;
        size_t start = p;
        if (p < s.size() && (s[p] == '-' || s[p] == '+')) p++;
        while (p < s.size() && s[p] >= '0' && s[p] <= '9') p++;
        if (p == start || (p == start + 1 && (s[start] == '-' || s[start] == '+'))) return false;
        v = std::stoi(s.substr(start, p - start));
        return true;
    }
};

// The text header: the origin mark alone on line 1, the version on line 2.
inline std::string check_header(Stream& in, int version)
{
    std::string mark = in.line();
    if (mark.empty() || (mark[0] != 'I' && mark[0] != 'A')) return "no origin mark";
    std::string v = in.line();
    std::istringstream vs(v);
    int n = -1;
    if (!(vs >> n) || n != version) return "version is not " + std::to_string(version) + ": " + v;
    return "";
}

// A code as the menu reader converts it: 1..9 characters of digits, '+'
// and '-' give their value, anything else -1.
inline int str_to_int(const std::string& s)
{
    if (s.empty() || s.size() > 9) return -1;
    for (char c : s)
        if (!((c >= '0' && c <= '9') || c == '+' || c == '-')) return -1;
    try {
        return std::stoi(s);
    } catch (...) {
        return -1;
    }
}

// Korean glyph numbers to the two-byte glyph code.
inline std::string glyph_code(const std::string& text)
{
    std::string out;
    size_t p = 0;
    while (true) {
        int n = -1;
        while (p < text.size() && text[p] == ' ') p++;
        if (p >= text.size()) break;
        for (int d = 0; d < 3 && p < text.size() && text[p] != ' '; d++, p++) {
            int c = text[p] - '0';
            n = (n < 0 ? 0 : n) * 10 + ((c >= 0 && c <= 9) ? c : 0);
        }
        if (n >= 0) {
            out += static_cast<char>(n / 127 + 1);
            out += static_cast<char>(n % 127 + 1);
        }
    }
    return out;
}

struct MenuItem {
    int code = -1;
    std::string text;  // as the menu tables hold it (the glyph code in Korean)
};
struct Menu {
    int parent = 0;  // the title line's code: 0 or less a bar title
    std::string title;
    std::vector<MenuItem> items;
};
struct MenuFile {
    std::string error;
    std::vector<Menu> menus;
};

inline void split_code(const std::string& l, int& code, std::string& text)
{
    size_t sp = l.find(' ');
    code = str_to_int(l.substr(0, sp));
    text.clear();
    if (sp == std::string::npos) return;
    size_t t = sp;
    while (t < l.size() && l[t] == ' ') t++;
    text = l.substr(t);
}

inline bool blank(const std::string& l) { return l.find_first_not_of(" \t") == std::string::npos; }

inline MenuFile read_menu_file(const std::string& path, bool korean)
{
    MenuFile f;
    Stream in;
    if (!read_bytes(path, in.s)) {
        f.error = "Cannot open file! " + path;
        return f;
    }
    f.error = check_header(in, 1);
    if (!f.error.empty()) return f;
    in.line();  // line 3 is not used
    auto convert = [&](const std::string& t) {
        if (!korean || t.empty() || t[0] == '-' || t[0] == '=') return t;
        return glyph_code(t);
    };
    while (true) {
        std::string l = in.line();
        if (blank(l)) break;
        Menu m;
        split_code(l, m.parent, m.title);
        m.title = convert(m.title);
        if (m.title.size() > 40) m.title.resize(40);
        while (true) {
            std::string il = in.line();
            if (blank(il)) break;
            MenuItem it;
            split_code(il, it.code, it.text);
            it.text = convert(it.text);
            if (m.items.size() >= 300) f.error = "Item index out of range in append_menu!";
            if (it.text.size() >= 40) f.error = "Menu name too long in append_menu! " + it.text;
            m.items.push_back(it);
        }
        f.menus.push_back(m);
        if (f.menus.size() > 1520) f.error = "Menu index out of range in append_menu!";
    }
    return f;
}

struct TextFile {
    std::string error;
    std::map<int, std::string> text;
};

inline TextFile read_text_file(const std::string& path)
{
    TextFile f;
    Stream in;
    if (!read_bytes(path, in.s)) {
        f.error = "Could not open text file! " + path;
        return f;
    }
    f.error = check_header(in, 1);
    if (!f.error.empty()) return f;
    while (true) {
        int n;
        if (!in.integer(n)) {
            f.error = "File-scanning error! " + path;
            return f;
        }
        if (n < 0) break;
        if (n >= 1200) {
            f.error = "Too many text strings! " + path;
            return f;
        }
        f.text[n] = in.line();
    }
    return f;
}

struct KeyFile {
    std::string error;
    std::vector<unsigned char> key;  // 97 entries
    std::vector<bool> keyless;       // the line says "(no key)"
    std::vector<std::string> after;  // non-empty lines after the 97th
};

inline KeyFile read_key_file(const std::string& path)
{
    KeyFile f;
    Stream in;
    if (!read_bytes(path, in.s)) {
        f.error = "no key file";
        return f;
    }
    f.error = check_header(in, 2);
    if (!f.error.empty()) return f;
    for (int i = 0; i < 97; i++) {
        if (in.eof()) {
            f.error = "the key file ends at command " + std::to_string(i);
            return f;
        }
        f.keyless.push_back(in.s.compare(in.p, 8, "(no key)") == 0);
        f.key.push_back(static_cast<unsigned char>(in.s[in.p++]));
        // The rest of the line goes.
        while (!in.eof() && in.s[in.p] != '\n') in.p++;
        if (!in.eof()) in.p++;
    }
    while (!in.eof()) {
        const std::string l = in.line();
        if (!blank(l)) f.after.push_back(l);
    }
    return f;
}

// Width of a text in the proportional interface font.
inline int font_width(const std::string& s)
{
    static const struct {
        int w;
        const char* chars;
    } widths[] = {
        {2, ",."},
        {3, "!:;Iil'`"},
        {4, " ()*[]frt|"},
        {5, "$/?EFJLScjks"},
        {6, "+-0123456789=BKPRZ^_abdeghnopquvxyz\\"},
        {7, "<>ACDGHNTUVXY"},
        {8, "#%&OQmw"},
        {9, "@MW"},
    };
    int total = 0;
    for (char c : s)
        for (const auto& w : widths)
            if (std::string(w.chars).find(c) != std::string::npos) {
                total += w.w;
                break;
            }
    return total;
}

// Whether the interface font has a cell for the character.
inline bool font_has_cell(unsigned char c) { return c >= 32 && c <= 124 && c != '"' && c != '{'; }

}  // namespace texts_test
