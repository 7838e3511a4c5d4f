// Reading the hand-written sources and turning their UTF-8 words into the
// characters of the interface font.
#include "texts_src.h"

#include "platform/gl/gl_font_table.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace texts {

// Turns hand-written text, menu and key files into checked strings in the few characters the
// interface font can draw. The readers split a file into trimmed lines and fill entries that
// remember their file and line, so any later complaint can name its source. Text stays UTF-8 until
// text_for or menu_label_for is asked for one language; these respell it, put in the key names and
// test the result. Both need the list from read_keys first, because a text may name a command's
// key. Every rule that is broken throws SourceError, so no half-good result comes back.
const char* const lang_code[num_langs] = {"en", "fr", "de", "it", "es", "ko", "pt"};
// clang-format off
const char* const lang_folder[num_langs] = {"english", "french",  "german",   "italian",
                                            // clang-format on
                                            "spanish", "korean", "portugese"};

namespace {

// Forms "file:line", the prefix of most error messages. Callers pass the loop index plus one, so
// lines count from 1 as in an editor.
std::string at(const std::string& file, int line) { return file + ":" + std::to_string(line); }

// Being noreturn lets a value-returning function such as translit end in a call to it, and lets
// callers use a value right after the check that guards it.
[[noreturn]] void fail(const std::string& where, const std::string& what)
{
    throw SourceError(where + ": " + what);
}

std::vector<std::string> read_lines(const std::string& path)
{
    // Binary mode leaves line ends untouched on every platform; the '\r' of a CRLF file is then
    // cut by hand, so both kinds of file give the same lines.
    std::ifstream in(path, std::ios::binary);
    if (!in) throw SourceError("cannot open " + path);
    std::vector<std::string> lines;
    std::string l;
    while (std::getline(in, l)) {
        if (!l.empty() && l.back() == '\r') l.pop_back();
        lines.push_back(l);
    }
    return lines;
}

// Strips blanks and tabs only. A line made of nothing else becomes empty, which the readers skip.
std::string trim(const std::string& s)
{
    size_t a = s.find_first_not_of(" \t");
    if (a == std::string::npos) return "";
    size_t b = s.find_last_not_of(" \t");
    return s.substr(a, b - a + 1);
}

// Gives the position in lang_code, or -1 for an unknown tag. The comparison is exact, so "EN" is
// not "en".
int lang_index(const std::string& code)
{
    for (int i = 0; i < num_langs; i++)
        if (code == lang_code[i]) return i;
    return -1;
}

int to_int(const std::string& s, const std::string& where)
{
    // strtol would quietly read an empty string as 0, with its end pointer on the terminator, so
    // the test below would not notice a missing number.
    if (s.empty()) fail(where, "number expected");
    char* end = nullptr;
    long v = std::strtol(s.c_str(), &end, 10);
    // The whole string has to be used up: "12" passes, "12x" stops at the 'x' and fails. A sign is
    // accepted, so callers that need a range check it themselves.
    if (*end != 0) fail(where, "not a number: " + s);
    return static_cast<int>(v);
}

// Reads one file and, by calling itself, the files it includes, appending all entries to one list
// in reading order. Duplicate ids are not looked for here; read_texts does that once everything is
// in.
void read_texts_into(const std::string& src_dir, const std::string& file,
                     std::vector<TextEntry>& out, std::set<std::string>& seen_files)
{
    // The set is shared by the whole recursion, so a file that includes itself, directly or
    // through another, fails here instead of recursing without end.
    if (!seen_files.insert(file).second) fail(file, "included twice");
    std::vector<std::string> lines = read_lines(src_dir + "/" + file);
    TextEntry* cur = nullptr;
    for (size_t n = 0; n < lines.size(); n++) {
        const std::string where = at(file, static_cast<int>(n + 1));
        const std::string& raw = lines[n];
        std::string l = trim(raw);
        if (l.empty() || l[0] == '#') continue;
        if (l.rfind("include ", 0) == 0) {
            // The path is taken from src_dir, not from the folder of the including file.
            read_texts_into(src_dir, trim(l.substr(8)), out, seen_files);
            // The nested call may have grown the vector and moved its entries, which would leave
            // the pointer dangling. Clearing it also means text lines after an include need a new
            // '@' line first.
            cur = nullptr;
            continue;
        }
        if (l[0] == '@') {
            // An entry starts with "@<id>" followed by attributes in any order, separated by
            // blanks; an attribute therefore can't contain a blank itself.
            std::istringstream ws(l.substr(1));
            std::string tok;
            ws >> tok;
            TextEntry e;
            e.id = to_int(tok, where);
            e.where = where;
            if (e.id < 0 || e.id > 1199) fail(where, "text index outside 0..1199");
            while (ws >> tok) {
                if (tok.rfind("list=", 0) == 0) e.list_items = to_int(tok.substr(5), where);
                else if (tok.rfind("fmt=", 0) == 0) e.fmt = tok.substr(4);
                else if (tok == "row") e.row = true;
                else if (tok.rfind("wrap=", 0) == 0) {
                    // For "wrap=200,2" the comma is at 8, so the width is the three characters
                    // from 5, "200", and the line count is what follows, "2".
                    size_t c = tok.find(',');
                    if (c == std::string::npos) fail(where, "wrap=width,lines");
                    e.wrap_width = to_int(tok.substr(5, c - 5), where);
                    e.wrap_lines = to_int(tok.substr(c + 1), where);
                } else if (tok.rfind("tabs=", 0) == 0) {
                    // One offset per comma-separated number. set_tabs later demands exactly as
                    // many words as there are offsets here.
                    std::stringstream ts(tok.substr(5));
                    std::string t;
                    while (std::getline(ts, t, ',')) e.tabs.push_back(to_int(t, where));
                } else fail(where, "unknown attribute " + tok);
            }
            out.push_back(e);
            // Has to be taken after the push_back, which may move the vector's storage. It stays
            // valid until the next entry is added, and the lines that follow write through it.
            cur = &out.back();
            continue;
        }
        if (!cur) fail(where, "text line outside an entry");
        // Cuts at the first blank: "en  Stop" gives the tag "en" and the text " Stop". A line with
        // only a tag stores an empty text, which still counts as given.
        size_t sp = l.find(' ');
        std::string tag = l.substr(0, sp);
        std::string rest = sp == std::string::npos ? "" : l.substr(sp + 1);
        // The text keeps its inner blanks; only the separating blank goes.
        if (tag == "*") {
            cur->neutral = rest;
        } else if (tag == "h") {
            // The row attribute must be on the '@' line, which is read before any heading line.
            if (!cur->row) fail(where, "headings on an entry that is no data row");
            std::stringstream cs(rest);
            std::string col;
            while (std::getline(cs, col, ';')) {
                col = trim(col);
                size_t comma = col.find(',');
                if (col.empty()) {
                    // An empty column between two ';' is kept as a pair of empty words, so the
                    // columns after it stay in their places.
                    cur->columns.emplace_back("", "");
                } else if (comma == std::string::npos) {
                    fail(where, "column needs quantity,unit: " + col);
                } else {
                    std::string q = trim(col.substr(0, comma)), u = trim(col.substr(comma + 1));
                    // heading_block pads each word to five characters by subtracting its size from
                    // 5. A longer word would wrap that unsigned subtraction around to a huge
                    // count. The unit may be empty, the quantity may not.
                    if (q.empty() || q.size() > 5 || u.size() > 5) fail(where, "column words are 1..5 characters: " + col);
                    cur->columns.emplace_back(q, u);
                }
            }
            // Counted after each 'h' line because several such lines add to the same list.
            if (cur->columns.size() > 8) fail(where, "more than eight columns");
        } else {
            int li = lang_index(tag);
            if (li < 0) fail(where, "unknown language tag " + tag);
            if (cur->by_lang.count(tag)) fail(where, "second " + tag + " line");
            cur->by_lang[tag] = rest;
        }
    }
}

// One UTF-8 code point to the font's characters, by language.
std::string translit(char32_t c, int lang, bool word_end, const std::string& where)
{
    // ASCII passes unchanged, even characters the font can't draw; check_drawable rejects those
    // later.
    if (c < 0x80) return std::string(1, static_cast<char>(c));
    // These numbers are positions in lang_code, so reordering that array would apply the German
    // and Italian rules to other languages.
    const bool german = lang == 2, italian = lang == 3;
    // Replacements shared by all languages. They come first, so 'ß' is "ss" everywhere, and the
    // inverted marks and angle quotes vanish without leaving a blank.
    switch (c) {
    case U'\u00a0': return " ";
    case U'\u2019':
    case U'\u2018': return "'";
    case U'\u2013':
    case U'\u2014': return "-";
    case U'\u2026': return "...";
    case U'\u00bf':
    case U'\u00a1':
    case U'\u00ab':
    case U'\u00bb': return "";
    case U'\u00df': return "ss";
    case U'\u0153': return "oe";
    case U'\u0152': return "Oe";
    case U'\u00e6': return "ae";
    case U'\u00c6': return "Ae";
    default: break;
    }
    // Must run before the fold table, which holds the same letters: "für" becomes "fuer" in German
    // but "fur" in the other languages.
    if (german) {
        switch (c) {
        case U'\u00e4': return "ae";
        case U'\u00f6': return "oe";
        case U'\u00fc': return "ue";
        case U'\u00c4': return "Ae";
        case U'\u00d6': return "Oe";
        case U'\u00dc': return "Ue";
        default: break;
        }
    }
    // One accented letter and the single plain letter that replaces it.
    struct Fold {
        char32_t from;
        char to;
    };
    static const Fold folds[] = {
        {U'\u00e0', 'a'},
        {U'\u00e1', 'a'},
        {U'\u00e2', 'a'},
        {U'\u00e3', 'a'},
        {U'\u00e4', 'a'},
        {U'\u00e5', 'a'},
        {U'\u00e7', 'c'},
        {U'\u00e8', 'e'},
        {U'\u00e9', 'e'},
        {U'\u00ea', 'e'},
        {U'\u00eb', 'e'},
        {U'\u00ec', 'i'},
        {U'\u00ed', 'i'},
        {U'\u00ee', 'i'},
        {U'\u00ef', 'i'},
        {U'\u00f1', 'n'},
        {U'\u00f2', 'o'},
        {U'\u00f3', 'o'},
        {U'\u00f4', 'o'},
        {U'\u00f5', 'o'},
        {U'\u00f6', 'o'},
        {U'\u00f9', 'u'},
        {U'\u00fa', 'u'},
        {U'\u00fb', 'u'},
        {U'\u00fc', 'u'},
        {U'\u00ff', 'y'},
        {U'\u00c0', 'A'},
        {U'\u00c1', 'A'},
        {U'\u00c2', 'A'},
        {U'\u00c3', 'A'},
        {U'\u00c4', 'A'},
        {U'\u00c7', 'C'},
        {U'\u00c8', 'E'},
        {U'\u00c9', 'E'},
        {U'\u00ca', 'E'},
        {U'\u00cb', 'E'},
        {U'\u00cc', 'I'},
        {U'\u00cd', 'I'},
        {U'\u00ce', 'I'},
        {U'\u00d1', 'N'},
        {U'\u00d2', 'O'},
        {U'\u00d3', 'O'},
        {U'\u00d4', 'O'},
        {U'\u00d5', 'O'},
        {U'\u00d6', 'O'},
        {U'\u00d9', 'U'},
        {U'\u00da', 'U'},
        {U'\u00db', 'U'},
        {U'\u00dc', 'U'},
    };
    for (const Fold& f : folds) {
        if (f.from != c) continue;
        std::string s(1, f.to);
        // Italian writes a stressed final vowel with an apostrophe when
        // accents are not at hand ("citta'", "piu'").
        bool grave_or_acute = (c >= U'\u00e0' && c <= U'\u00fa') || (c >= U'\u00c0' && c <= U'\u00da');
        // "è" standing alone becomes "e'", while the same letter inside a word is a plain "e". The
        // vowel test keeps 'ç' and 'ñ' from getting an apostrophe.
        if (italian && word_end && grave_or_acute && std::string("aeiouAEIOU").find(f.to) != std::string::npos)
            s += "'";
        return s;
    }
    // A letter with no rule stops the run with its code point, for example U+AC00 for the first
    // Hangul syllable, rather than disappearing from the text. Sixteen bytes are enough for "U+",
    // eight hex digits and the terminator.
    char buf[16];
    std::snprintf(buf, sizeof buf, "U+%04X", static_cast<unsigned>(c));
    fail(where, std::string("no spelling for character ") + buf);
}

std::string transliterate(const std::string& utf8, int lang, const std::string& where)
{
    std::vector<char32_t> cps = utf8_decode(utf8, where);
    std::string out;
    for (size_t i = 0; i < cps.size(); i++) {
        // A word ends at the end of the text or before an ASCII character that is no letter, such
        // as a blank, digit or comma. Any code point from 0x80 up counts as part of the word,
        // since it may be an accented letter.
        bool word_end = i + 1 == cps.size() || !((cps[i + 1] >= 'a' && cps[i + 1] <= 'z') ||
                                                 (cps[i + 1] >= 'A' && cps[i + 1] <= 'Z') || cps[i + 1] >= 0x80);
        out += translit(cps[i], lang, word_end, where);
    }
    return out;
}

// Fills "$K(n)" with the key of command n.
std::string fill_keys(const std::string& s, const std::vector<KeyLine>& keys, const std::string& where)
{
    std::string out;
    for (size_t i = 0; i < s.size(); i++) {
        if (s.compare(i, 3, "$K(") == 0) {
            size_t close = s.find(')', i);
            // In "$K(12)" the number starts three characters in and runs up to the ')', here two
            // characters. Any other '$' is copied as it is.
            if (close == std::string::npos) fail(where, "unclosed $K(");
            int n = to_int(s.substr(i + 3, close - i - 3), where);
            if (n < 0 || n >= static_cast<int>(keys.size())) fail(where, "no key command " + std::to_string(n));
            // An unmapped command carries -1 as its key, which must not be turned into a
            // character.
            if (!keys[n].mapped) fail(where, "command " + std::to_string(n) + " has no key to name");
            out += static_cast<char>(keys[n].key);
            // Lands on the ')', and the loop's own step then moves past it.
            i = close;
        } else {
            out += s[i];
        }
    }
    return out;
}

// Fails on the first character the font can't draw. With label set, the first '{' is allowed as
// the mark before the help text; without it, any '{' fails, because the font has no cell for it.
void check_drawable(const std::string& s, bool label, const std::string& where)
{
    size_t brace = s.find('{');
    for (size_t i = 0; i < s.size(); i++) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        if (c == '{' && label && i == brace) continue;                        // help text follows
        // The npos test matters: without a brace, brace + 1 wraps around to 0 and the first
        // character of every label would go unchecked.
        if (i == brace + 1 && label && brace != std::string::npos) continue;  // the dropped character
        if (!font_has_cell(c))
            fail(where, "character '" + std::string(1, static_cast<char>(c)) + "' has no cell in the interface font: " + s);
    }
}

std::string heading_block(const TextEntry& e)
{
    // Eight columns of twelve characters: five of the quantity and five of the
    // unit, each right-aligned, with a blank after each; 95 characters in all.
    std::string h;
    // Always writes eight columns, filling missing ones with blanks, so the block keeps its full
    // width. Each cell is 5 + 1 + 5 characters, plus a blank for all but the last: 8 x 12 - 1 =
    // 95.
    for (int c = 0; c < 8; c++) {
        std::string q, u;
        if (c < static_cast<int>(e.columns.size())) {
            q = e.columns[c].first;
            u = e.columns[c].second;
        }
        std::string cell = std::string(5 - q.size(), ' ') + q + " " + std::string(5 - u.size(), ' ') + u;
        if (c < 7) cell += " ";
        h += cell;
    }
    return h;
}

// The printf conversions of a format text: one letter per conversion. Only
// the floating-point ones are accepted, since the program passes doubles.
std::string conversions(const std::string& s, const std::string& where)
{
    std::string out;
    for (size_t i = 0; i < s.size(); i++) {
        if (s[i] != '%') continue;
        // "%%" prints a percent sign and takes no argument. Both characters are skipped, or the
        // second would be read as the start of a conversion.
        if (i + 1 < s.size() && s[i + 1] == '%') {
            i++;
            continue;
        }
        // Walks over flags, width and precision in printf order; for "%-6.2f" it passes '-', "6"
        // and ".2" and stops at 'f'. A '*' width or a length letter such as 'l' is not passed over
        // and so fails below.
        size_t j = i + 1;
        while (j < s.size() && std::string("-+ #0").find(s[j]) != std::string::npos) j++;
        while (j < s.size() && s[j] >= '0' && s[j] <= '9') j++;
        if (j < s.size() && s[j] == '.') {
            j++;
            while (j < s.size() && s[j] >= '0' && s[j] <= '9') j++;
        }
        if (j >= s.size() || std::string("fFeEgG").find(s[j]) == std::string::npos)
            fail(where, "format conversion other than a floating-point one: " + s);
        // All accepted letters are noted as 'f', so "%g" and "%.2f" both match fmt=f, and two
        // conversions need fmt=ff.
        out += 'f';
        i = j;
    }
    return out;
}

// A heading line for columns drawn at fixed places: each ';'-separated word
// is moved, with blanks (4 units each), to start at or after its offset.
std::string set_tabs(const std::string& s, const std::vector<int>& tabs, const std::string& where)
{
    std::vector<std::string> words;
    std::stringstream ws(s);
    std::string w;
    while (std::getline(ws, w, ';')) words.push_back(trim(w));
    // Checked before the loop below, which uses the word's index to read the tab list.
    if (words.size() != tabs.size()) fail(where, "one word per tab expected: " + s);
    std::string out;
    for (size_t i = 0; i < words.size(); i++) {
        // This blank keeps neighbouring words apart even when the text is already past the offset.
        // If the line is 22 units wide after it and the offset is 40, five more blanks bring it to
        // 42, since four would stop at 38.
        if (i > 0) out += ' ';
        while (font_width(out) < tabs[i]) out += ' ';
        out += words[i];
    }
    return out;
}

// The number of lines the interface draws a text in when it wraps it at
// `width` units: after a blank, '-', '/' or ':' a new line starts when the
// next word, reckoned at 6 units a character, would pass the width.
int wrapped_lines(const std::string& s, int width)
{
    auto is_break = [](char c) { return c == ' ' || c == '-' || c == '/' || c == ':'; };
    int lines = 1;
    int pen = 0;
    for (size_t p = 0; p < s.size(); p++) {
        pen += font_width(std::string(1, s[p]));
        if (!is_break(s[p])) continue;
        // Looks ahead from the break to the end of the next word. With a width of 100, a pen at 80
        // and a four-letter word, 80 + 4 x 6 = 104 passes the width, so a line is added and the
        // pen returns to 0.
        int eow = pen;
        for (size_t q = p + 1; q < s.size() && !is_break(s[q]); q++) eow += 6;
        if (eow > width) {
            lines++;
            pen = 0;
        }
    }
    return lines;
}

}  // namespace

int font_width(const std::string& s)
{
    int total = 0;
    // Plain char may be signed; the cast keeps the table index from going negative.
    for (char c : s) total += hl_font_width[static_cast<unsigned char>(c)];
    return total;
}

// The drawable range is 32 to 124 without '"' and '{'. Its upper end is '|', which text_for puts
// between a data row and its headings.
bool font_has_cell(unsigned char c)
{
    if (c < 32 || c > 124) return false;
    return c != '"' && c != '{';
}

std::vector<char32_t> utf8_decode(const std::string& s, const std::string& where)
{
    std::vector<char32_t> out;
    for (size_t i = 0; i < s.size();) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        // The top bits of the first byte give the length: 110 means two bytes, 1110 three, 11110
        // four. A continuation byte in first place matches none of these and gets 0, which is
        // refused.
        int len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2
                             : (c >> 4) == 14  ? 3
                             : (c >> 3) == 30  ? 4
                                               : 0;
        if (len == 0 || i + len > s.size()) fail(where, "bad UTF-8");
        // Keeps the payload bits of the first byte; each following byte adds six more. 'ä' is C3
        // A4: C3 gives 3, and 3 shifted by 6 with 24 (hex) added is E4.
        char32_t cp = len == 1 ? c : len == 2 ? (c & 0x1F)
                                 : len == 3   ? (c & 0x0F)
                                              : (c & 0x07);
        for (int k = 1; k < len; k++) {
            unsigned char d = static_cast<unsigned char>(s[i + k]);
            if ((d >> 6) != 2) fail(where, "bad UTF-8");
            cp = (cp << 6) | (d & 0x3F);
        }
        out.push_back(cp);
        i += len;
    }
    return out;
}

// Reads the file with all its includes, then requires each id to be used once across them. The map
// holds the place of first use, so the message can name both.
std::vector<TextEntry> read_texts(const std::string& src_dir, const std::string& file)
{
    std::vector<TextEntry> out;
    std::set<std::string> seen;
    read_texts_into(src_dir, file, out, seen);
    std::map<int, std::string> ids;
    for (const TextEntry& e : out) {
        auto [it, fresh] = ids.emplace(e.id, e.where);
        if (!fresh) fail(e.where, "text " + std::to_string(e.id) + " already given at " + it->second);
    }
    return out;
}

// Builds the menus in file order, checking the form of each line as it goes. Titles and labels
// stay in UTF-8; menu_label_for respells them later.
std::vector<Menu> read_menus(const std::string& src_dir, const std::string& file)
{
    std::vector<std::string> lines = read_lines(src_dir + "/" + file);
    std::vector<Menu> menus;
    for (size_t n = 0; n < lines.size(); n++) {
        const std::string where = at(file, static_cast<int>(n + 1));
        std::string l = trim(lines[n]);
        if (l.empty() || l[0] == '#') continue;
        if (l.rfind("menu ", 0) == 0) {
            std::istringstream ws(l.substr(5));
            std::string num, kind;
            ws >> num >> kind;
            Menu m;
            m.number = to_int(num, where);
            m.sub = kind == "sub";
            m.where = where;
            if (!kind.empty() && kind != "sub") fail(where, "unknown menu kind " + kind);
            // A menu's number thus equals its position in the returned vector.
            if (m.number != static_cast<int>(menus.size())) fail(where, "menus are numbered in file order");
            menus.push_back(m);
            continue;
        }
        if (menus.empty()) fail(where, "line outside a menu");
        Menu& m = menus.back();
        if (l == "-") {
            MenuItem it;
            it.separator = true;
            it.where = where;
            for (auto& s : it.label) s = "-";
            m.items.push_back(it);
            continue;
        }
        std::vector<std::string> cols;
        std::stringstream cs(l);
        std::string col;
        while (std::getline(cs, col, '|')) cols.push_back(trim(col));
        // The code or "title" comes first, then one label per language in lang_code order. An
        // empty field after a final '|' is not delivered by getline, so a missing last label is
        // caught here by the count.
        if (cols.size() != 1 + num_langs) fail(where, "expected a code and seven labels");
        if (cols[0] == "title") {
            if (!m.items.empty() || !m.title[0].empty()) fail(where, "the title comes first, once");
            for (int i = 0; i < num_langs; i++) m.title[i] = cols[1 + i];
            continue;
        }
        MenuItem it;
        it.where = where;
        std::istringstream ws(cols[0]);
        std::string code, opens;
        ws >> code >> opens;
        it.code = to_int(code, where);
        if (!opens.empty()) {
            if (opens[0] != '>') fail(where, "sub-menu mark is >N");
            it.opens = to_int(opens.substr(1), where);
        }
        for (int i = 0; i < num_langs; i++) {
            it.label[i] = cols[1 + i];
            if (it.label[i].empty()) fail(where, std::string("empty ") + lang_code[i] + " label");
            // A leading '-' or '=' would make the item a separator or a dead row.
            if (it.label[i][0] == '-' || it.label[i][0] == '=')
                fail(where, std::string(lang_code[i]) + " label may not begin with '-' or '='");
        }
        m.items.push_back(it);
    }
    // Done at the end because a menu without any title line shows up only once all its lines are
    // read. The message points to the menu's own line.
    for (const Menu& m : menus)
        for (int i = 0; i < num_langs; i++)
            if (m.title[i].empty()) fail(m.where, std::string("menu without ") + lang_code[i] + " title");
    return menus;
}

std::vector<KeyLine> read_keys(const std::string& src_dir)
{
    std::vector<std::string> lines = read_lines(src_dir + "/keys.txt");
    std::vector<KeyLine> keys;
    for (size_t n = 0; n < lines.size(); n++) {
        const std::string where = at("keys.txt", static_cast<int>(n + 1));
        std::string l = trim(lines[n]);
        if (l.empty() || l[0] == '#' || l.rfind("fixed ", 0) == 0) continue;
        // "<index> <key> <text>", where <key> is one character or "none".
        std::istringstream ws(l);
        std::string idx, key;
        ws >> idx >> key;
        KeyLine k;
        k.index = to_int(idx, where);
        // fill_keys uses a command number directly as an index into this list, so a gap or a swap
        // would name the wrong key.
        if (k.index != static_cast<int>(keys.size())) fail(where, "commands are listed in order from 0");
        if (key == "none") {
            k.key = -1;
            k.mapped = false;
        } else if (key.size() == 1 && font_has_cell(static_cast<unsigned char>(key[0])) && key[0] != ' ') {
            k.key = static_cast<unsigned char>(key[0]);
            k.mapped = true;
        } else {
            fail(where, "a key is one visible character or none");
        }
        // Takes the rest of the line, blanks included, as the command's text.
        std::getline(ws, k.text);
        k.text = trim(k.text);
        keys.push_back(k);
    }
    if (keys.size() != 97) fail("keys.txt", "97 commands expected, found " + std::to_string(keys.size()));
    std::map<int, int> used;
    // Two commands may not share a key. Upper and lower case count as different keys, and any
    // number of commands may have none.
    for (const KeyLine& k : keys) {
        if (!k.mapped) continue;
        auto [it, fresh] = used.emplace(k.key, k.index);
        if (!fresh)
            fail("keys.txt", "commands " + std::to_string(it->second) + " and " + std::to_string(k.index) +
                                 " share a key");
    }
    return keys;
}

// Picks out the "fixed " lines of the same file that read_keys passes over, and returns what
// follows the word, unnumbered and unchecked.
std::vector<std::string> read_fixed_keys(const std::string& src_dir)
{
    std::vector<std::string> fixed;
    for (const std::string& line : read_lines(src_dir + "/keys.txt")) {
        const std::string l = trim(line);
        if (l.rfind("fixed ", 0) == 0) fixed.push_back(trim(l.substr(6)));
    }
    return fixed;
}

std::string text_for(const TextEntry& e, int lang, const std::vector<KeyLine>& keys)
{
    std::string src;
    std::string code = lang_code[lang];
    // The language's own line wins, then the neutral text; Korean alone may fall back to English.
    // A data row with no text at all is allowed and consists of its headings only.
    if (e.by_lang.count(code)) src = e.by_lang.at(code);
    else if (!e.neutral.empty() || (e.by_lang.empty() && e.row)) src = e.neutral;
    else if (lang == lang_korean && e.by_lang.count("en")) src = e.by_lang.at("en");
    else fail(e.where, "text " + std::to_string(e.id) + " lacks its " + code + " line");
    // The interface font has Latin letters only: the Korean text table is
    // written in English (the Korean menus use their own glyph image).
    int spell_lang = lang == lang_korean ? 0 : lang;
    // Keys go in before the checks, so width, length and drawability are measured on the real key
    // and not on the "$K(n)" mark.
    std::string s = fill_keys(transliterate(src, spell_lang, e.where), keys, e.where);
    if (e.row) s += "|" + heading_block(e);
    if (!e.tabs.empty()) s = set_tabs(s, e.tabs, e.where);
    if (e.wrap_lines > 0 && wrapped_lines(s, e.wrap_width) > e.wrap_lines)
        fail(e.where, std::string(lang_code[lang]) + " text takes more than " + std::to_string(e.wrap_lines) +
                          " lines: " + s);
    if (!e.fmt.empty() && conversions(s, e.where) != e.fmt)
        fail(e.where, std::string(lang_code[lang]) + " text must hold exactly the conversions " +
                          (e.fmt.empty() ? std::string("(none)") : e.fmt) + ": " + s);
    if (e.list_items > 0) {
        // A choice list: its items are separated by '-', so no item may hold one.
        int items = 1 + static_cast<int>(std::count(s.begin(), s.end(), '-'));
        if (items != e.list_items)
            fail(e.where, std::string(lang_code[lang]) + " list has " + std::to_string(items) + " items, not " +
                              std::to_string(e.list_items) + ": " + s);
    }
    check_drawable(s, true, e.where);
    // Measured on the finished string. A data row spends 96 characters on '|' and the heading
    // block, which leaves 402 for its text.
    if (s.size() > 498) fail(e.where, "text longer than 498 characters");
    if (s.empty()) fail(e.where, "empty text");
    return s;
}

// Takes the same path as text_for, but without entry attributes, language fallback or help text.
// Hangul has no spelling in translit, so a label containing it fails here.
std::string menu_label_for(const std::string& utf8, int lang, const std::string& where,
                           const std::vector<KeyLine>& keys)
{
    std::string s = fill_keys(transliterate(utf8, lang, where), keys, where);
    check_drawable(s, false, where);
    return s;
}

}  // namespace texts
