// Makes the menu files, the text tables of the seven languages, the Korean
// menu glyph image and the key map from the sources in tools/texts/src.
//
//   texts_gen <source folder> <program folder>
//
// Output (under the program folder):
//   Resources/menus/<language>/<Program>.txt
//   Resources/text/<language>/<Program>.txt
//   Resources/menus/korean/menu_text.bmp
//   Instructions/keys/Aviora.txt
// The output depends on the sources and the Korean font only.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>

#include "texts_korean.h"
#include "texts_src.h"

#ifndef AVIORA_KOREAN_FONT
#define AVIORA_KOREAN_FONT "/usr/share/fonts/truetype/nanum/NanumGothic.ttf"
#endif

namespace fs = std::filesystem;
using namespace texts;

namespace {

const char* const programs[] = {"Aviora", "Geoforge", "Preflighter", "Profilor"};

void write_file(const fs::path& path, const std::string& bytes)
{
    fs::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out) throw SourceError("cannot write " + path.string());
}

// A C++ string literal of the bytes: printable ASCII as it stands, every
// other byte (and the quote, the backslash, '?') as a three-digit octal
// escape, broken into lines.
std::string cpp_literal(const std::string& bytes)
{
    std::string out = "\"";
    int col = 0;
    for (unsigned char c : bytes) {
        if (c >= 0x20 && c < 0x7F && c != '"' && c != '\\' && c != '?') {
            out += static_cast<char>(c);
            col++;
        } else {
            char esc[8];
            std::snprintf(esc, sizeof esc, "\\%03o", c);
            out += esc;
            col += 4;
        }
        if (c == '\n' || col >= 100) {
            out += "\"\n    \"";
            col = 0;
        }
    }
    return out + "\"";
}

// The English text table and menu file of each program, compiled into the
// program: they stand in when the installed English files are damaged.
std::string builtin_english_source(const std::vector<std::string>& names, const std::vector<std::string>& texts,
                                   const std::vector<std::string>& menus)
{
    std::string out =
        "// Made at build time by texts_gen: the English text tables and menu files of the programs.\n"
        "#include \"platform/shell/shell.h\"\n\n"
        "const lang_builtin MACIBM_builtin_english[] = {\n";
    for (size_t i = 0; i < names.size(); i++)
        out += "    {\"" + names[i] + ".txt\",\n    " + cpp_literal(texts[i]) + ",\n    " + cpp_literal(menus[i]) + "},\n";
    out += "};\nconst int MACIBM_builtin_english_count = " + std::to_string(names.size()) + ";\n";
    return out;
}

std::string text_file(const std::vector<TextEntry>& entries, int lang, const std::vector<KeyLine>& keys)
{
    std::vector<const TextEntry*> sorted;
    for (const TextEntry& e : entries) sorted.push_back(&e);
    std::sort(sorted.begin(), sorted.end(), [](const TextEntry* a, const TextEntry* b) { return a->id < b->id; });
    std::string out = "I\n1 version\n";
    for (const TextEntry* e : sorted) out += std::to_string(e->id) + " " + text_for(*e, lang, keys) + "\n";
    out += "-1\n";
    return out;
}

// The code of each menu's title line: 0 for a bar title, parent menu x 300 +
// parent item for a sub-menu.
std::vector<int> title_codes(const std::vector<Menu>& menus, const std::string& file)
{
    std::vector<int> codes(menus.size(), 0);
    std::vector<int> openers(menus.size(), 0);
    for (const Menu& m : menus)
        for (size_t i = 0; i < m.items.size(); i++) {
            int s = m.items[i].opens;
            if (s < 0) continue;
            if (s >= static_cast<int>(menus.size()) || !menus[s].sub)
                throw SourceError(m.items[i].where + ": opens menu " + std::to_string(s) + ", which is no sub-menu");
            if (s <= m.number)
                throw SourceError(m.items[i].where + ": a sub-menu must come after the menu that opens it");
            codes[s] = m.number * 300 + static_cast<int>(i);
            openers[s]++;
        }
    for (const Menu& m : menus)
        if (m.sub && openers[m.number] != 1)
            throw SourceError(file + ": sub-menu " + std::to_string(m.number) + " needs exactly one item opening it");
    return codes;
}

std::string menu_file(const std::string& program, const std::vector<Menu>& menus, const std::vector<int>& codes,
                      int lang, const std::map<char32_t, int>& glyphs, const std::vector<KeyLine>& keys)
{
    auto label = [&](const std::string& utf8, const std::string& where, bool title) {
        std::string s;
        size_t bytes;
        if (utf8 == "-") return std::string("-");
        if (lang == lang_korean) {
            std::vector<char32_t> cps = utf8_decode(utf8, where);
            s = glyph_numbers(cps, glyphs);
            bytes = cps.size() * 2;
        } else {
            s = menu_label_for(utf8, lang, where, keys);
            bytes = s.size();
        }
        // Item texts of 40 or more bytes stop the program; titles are cut.
        if (bytes >= 40 && !title) throw SourceError(where + ": " + lang_code[lang] + " label too long: " + utf8);
        if (bytes > 40 && title) throw SourceError(where + ": " + lang_code[lang] + " title too long: " + utf8);
        return s;
    };
    std::string out = "I\n1 version\n" + program + " menus, " + lang_folder[lang] + "\n";
    // The bar titles stand side by side from x = 10, each its width + 20
    // wide, and must leave the bar's right end (x = 1024) free.
    int bar_x = 10;
    for (const Menu& m : menus) {
        if (m.sub) continue;
        if (lang == lang_korean) bar_x += static_cast<int>(utf8_decode(m.title[lang], m.where).size()) * 16 + 20;
        else bar_x += font_width(menu_label_for(m.title[lang], lang, m.where, keys)) + 20;
    }
    if (bar_x > 1014) throw SourceError(program + ": the " + lang_folder[lang] + " menu titles do not fit on the bar");
    for (size_t m = 0; m < menus.size(); m++) {
        out += std::to_string(codes[m]) + " " + label(menus[m].title[lang], menus[m].where, true) + "\n";
        for (const MenuItem& it : menus[m].items)
            out += std::to_string(it.code) + " " + label(it.label[lang], it.where, false) + "\n";
        out += "\n";
    }
    return out;
}

// The key map, which is also the list a user reads: a line per command, its
// key first ("(no key)" for a command without one), then the keys the
// simulator keeps for itself, which it never reads from here. All of it is
// plain UTF-8 (ASCII).
std::string key_file(const std::vector<KeyLine>& keys, const std::vector<std::string>& fixed)
{
    std::string out = "I\n2 version\n";
    for (const KeyLine& k : keys)
        out += k.mapped ? std::string(1, static_cast<char>(k.key)) + " " + k.text + "\n" : "(no key) " + k.text + "\n";
    out += "\nKeys of their own (not read from this list):\n";
    for (const std::string& f : fixed) out += f + "\n";
    return out;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 3 && argc != 4) {
        std::cerr << "usage: texts_gen <source folder> <program folder> [<built-in English source>]\n";
        return 2;
    }
    const std::string src = argv[1];
    const fs::path app = argv[2];
    try {
        std::vector<KeyLine> keys = read_keys(src);

        std::vector<std::vector<Menu>> all_menus;
        std::set<char32_t> korean_chars;
        for (const char* p : programs) {
            all_menus.push_back(read_menus(src, std::string(p) + ".menus"));
            for (const Menu& m : all_menus.back()) {
                auto add = [&](const std::string& s, const std::string& where) {
                    if (s == "-") return;
                    for (char32_t c : utf8_decode(s, where)) korean_chars.insert(c);
                };
                add(m.title[lang_korean], m.where);
                for (const MenuItem& it : m.items) add(it.label[lang_korean], it.where);
            }
        }
        std::map<char32_t, int> glyphs = number_glyphs(korean_chars);

        std::vector<std::string> names, english_texts, english_menus;
        for (size_t p = 0; p < std::size(programs); p++) {
            const std::string name = programs[p];
            std::vector<TextEntry> entries = read_texts(src, name + ".texts");
            std::vector<int> codes = title_codes(all_menus[p], name + ".menus");
            for (int lang = 0; lang < num_langs; lang++) {
                const std::string texts = text_file(entries, lang, keys);
                const std::string menus = menu_file(name, all_menus[p], codes, lang, glyphs, keys);
                write_file(app / "Resources" / "text" / lang_folder[lang] / (name + ".txt"), texts);
                write_file(app / "Resources" / "menus" / lang_folder[lang] / (name + ".txt"), menus);
                if (lang == 0) {
                    names.push_back(name);
                    english_texts.push_back(texts);
                    english_menus.push_back(menus);
                }
            }
        }
        if (argc == 4) write_file(argv[3], builtin_english_source(names, english_texts, english_menus));

        std::vector<unsigned char> bmp = glyph_bmp(glyphs, AVIORA_KOREAN_FONT);
        write_file(app / "Resources" / "menus" / "korean" / "menu_text.bmp", std::string(bmp.begin(), bmp.end()));
        write_file(app / "Instructions" / "keys" / "Aviora.txt", key_file(keys, read_fixed_keys(src)));
    } catch (const std::exception& e) {
        std::cerr << "texts_gen: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
