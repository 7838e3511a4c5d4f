// The text tables of the four programs in the seven languages: every file
// reads without an alert, every text the screens ask for is there, and the
// texts that the program interprets (choice lists, printf formats, data row
// headings, column headings) have the shape it needs.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <set>

#include "texts_readers.h"

namespace texts_files_test {

using namespace texts_test;

namespace {

std::set<int> ids(std::initializer_list<std::pair<int, int>> ranges)
{
    std::set<int> out;
    for (auto [a, b] : ranges)
        for (int i = a; i <= b; i++) out.insert(i);
    return out;
}

// The texts the platform layer shows in every program: the start-up
// screen's three lines, the alert's title and button, the file dialog's
// title, cancel button and replace question.
const std::set<int> platform_ids = {385, 406, 407, 600, 601, 602, 606, 630, 631, 632};
// The save-changes question (scenery and airfoil editors).
const std::set<int> prompt_ids = {607, 608, 609, 610, 611};

// Every text index that the simulator's screens, overlay, alerts, dumps and
// data table name.
std::set<int> aviora_ids()
{
    std::set<int> s = ids({{0, 15}, {89, 99}, {101, 124}, {126, 153}, {155, 157}, {159, 198}, {201, 214}, {217, 258}, {262, 263}, {266, 285}, {287, 349}, {351, 366}, {368, 385}, {397, 398}, {400, 517}, {519, 530}, {532, 544}, {565, 593}, {599, 602}, {606, 606}, {612, 619}, {621, 629}, {691, 731}, {800, 805}, {820, 920}, {976, 977}, {980, 987}, {998, 998}, {1000, 1118}});
    for (int gap : {510, 513, 518}) s.erase(gap);
    s.insert(40);
    return s;
}

std::set<int> geoforge_ids()
{
    std::set<int> s = ids({{0, 71}, {73, 78}, {81, 90}, {100, 104}, {333, 340}});
    s.insert(platform_ids.begin(), platform_ids.end());
    s.insert(prompt_ids.begin(), prompt_ids.end());
    return s;
}

std::set<int> preflighter_ids()
{
    std::set<int> s = {0, 1, 2};
    s.insert(platform_ids.begin(), platform_ids.end());
    return s;
}

std::set<int> profilor_ids()
{
    std::set<int> s = ids({{0, 26}});
    s.insert(platform_ids.begin(), platform_ids.end());
    s.insert(prompt_ids.begin(), prompt_ids.end());
    return s;
}

std::string text_path(const std::string& program, int lang)
{
    return app_dir() + "/Resources/text/" + lang_folder[lang] + "/" + program + ".txt";
}

// Label parts as the widget kit splits them: the help text follows "{" and
// one dropped character.
std::string without_help(const std::string& s)
{
    size_t b = s.find('{');
    return b == std::string::npos ? s : s.substr(0, b);
}

}  // namespace

TEST(TextsFiles, EveryProgramAndLanguageReadsAndHoldsItsTexts)
{
    const std::set<int> wanted[4] = {aviora_ids(), geoforge_ids(), preflighter_ids(), profilor_ids()};
    for (int p = 0; p < 4; p++) {
        for (int lang = 0; lang < 7; lang++) {
            SCOPED_TRACE(std::string(programs[p]) + " " + lang_folder[lang]);
            TextFile f = read_text_file(text_path(programs[p], lang));
            ASSERT_EQ(f.error, "");
            for (int id : wanted[p]) {
                auto it = f.text.find(id);
                ASSERT_TRUE(it != f.text.end()) << "text " << id << " missing";
                EXPECT_FALSE(it->second.empty()) << "text " << id << " empty";
            }
            for (const auto& [id, t] : f.text) {
                // A leading blank would be lost by the reader; a text that holds
                // one has been written wrongly.
                EXPECT_NE(t.front(), ' ') << id;
                size_t brace = t.find('{');
                for (size_t i = 0; i < t.size(); i++) {
                    unsigned char c = static_cast<unsigned char>(t[i]);
                    if (i == brace || (brace != std::string::npos && i == brace + 1)) continue;
                    EXPECT_TRUE(font_has_cell(c)) << "text " << id << " has a character without a glyph: " << t;
                }
                EXPECT_EQ(t.find('{', brace == std::string::npos ? 0 : brace + 1), std::string::npos)
                    << "text " << id << " has a second '{': " << t;
            }
        }
    }
}

// Choice lists: one text whose items the widget splits at '-'; a list that
// is too short clamps the bound value and so rewrites it.
TEST(TextsFiles, ChoiceListsHaveTheirItemCount)
{
    struct List {
        int program, id, items;
    };
    const List lists[] = {
        {0, 3, 27},
        {0, 93, 7},
        {0, 101, 6},
        {0, 118, 6},
        {0, 123, 2},
        {0, 159, 12},
        {0, 167, 2},
        {0, 170, 5},
        {0, 184, 3},
        {0, 185, 3},
        {0, 525, 2},
        {1, 33, 13},
        {1, 67, 3},
        {1, 82, 4},
        {1, 83, 6},
        {1, 84, 8},
        {1, 88, 4},
    };
    for (const List& l : lists)
        for (int lang = 0; lang < 7; lang++) {
            TextFile f = read_text_file(text_path(programs[l.program], lang));
            ASSERT_EQ(f.error, "");
            const std::string& t = f.text[l.id];
            EXPECT_EQ(1 + std::count(t.begin(), t.end(), '-'), l.items)
                << programs[l.program] << " " << lang_folder[lang] << " list " << l.id << ": " << t;
        }
}

// Texts used as printf formats with floating-point arguments: exactly the
// expected number of conversions, each a floating-point one.
TEST(TextsFiles, FormatTextsHoldTheirConversions)
{
    const std::pair<int, int> formats[] = {{145, 1}, {146, 2}, {147, 2}, {148, 2}, {626, 1}};
    for (auto [id, wanted] : formats)
        for (int lang = 0; lang < 7; lang++) {
            TextFile f = read_text_file(text_path("Aviora", lang));
            const std::string& t = f.text[id];
            int conv = 0;
            for (size_t i = 0; i < t.size(); i++) {
                if (t[i] != '%') continue;
                if (i + 1 < t.size() && t[i + 1] == '%') {
                    i++;
                    continue;
                }
                size_t j = i + 1;
                while (j < t.size() && std::string("-+ #0123456789.").find(t[j]) != std::string::npos) j++;
                ASSERT_LT(j, t.size()) << t;
                EXPECT_NE(std::string("fFeEgG").find(t[j]), std::string::npos) << lang_folder[lang] << ": " << t;
                conv++;
                i = j;
            }
            EXPECT_EQ(conv, wanted) << lang_folder[lang] << " text " << id << ": " << t;
            char buf[600];
            std::snprintf(buf, sizeof buf, t.c_str(), 12.5, 34.0);
            EXPECT_GT(std::string(buf).size(), 0u);
        }
}

// Data rows: the title up to the last '|', then eight columns of twelve
// characters (five of quantity, five of unit); a shown column has a
// non-blank fifth character, an unused one is blank.
TEST(TextsFiles, DataRowLabelsHaveTitleAndEightColumns)
{
    const int row_text[113] = {
        409, 410, 411, 412, 414, 415, 416, 417, 418, 419, 420, 421, 422, 423, 424, 425, 426, 413, 427,
        428, 429, 430, 431, 432, 433, 434, 435, 436, 437, 438, 439, 440, 441, 522, 442, 443, 444, 446,
        9, 445, 447, 448, 450, 449, 457, 451, 452, 519, 453, 454, 455, 456, 370, 10, 458, 476, 477,
        459, 460, 461, 462, 463, 464, 465, 262, 466, 40, 467, 468, 469, 470, 471, 472, 473, 474, 475,
        478, 479, 480, 481, 482, 483, 484, 485, 486, 487, 488, 489, 490, 491, 492, 493, 494, 495, 498,
        499, 500, 501, 497, 506, 507, 496, 201, 503, 502, 505, 524, 579, 508, 509, 504, 7, 14};
    for (int lang = 0; lang < 7; lang++) {
        TextFile f = read_text_file(text_path("Aviora", lang));
        ASSERT_EQ(f.error, "");
        for (int row = 0; row < 113; row++) {
            const std::string& t = f.text[row_text[row]];
            size_t bar = t.rfind('|');
            ASSERT_NE(bar, std::string::npos) << "row " << row << ": " << t;
            EXPECT_GT(bar, 0u) << "row " << row << " has no title";
            std::string h = t.substr(bar + 1);
            ASSERT_EQ(h.size(), 95u) << "row " << row << ": " << t;
            int shown = 0;
            for (int c = 0; c < 8; c++) {
                if (h[12 * c + 4] != ' ') {
                    shown++;
                } else {
                    EXPECT_EQ(h.substr(12 * c, 11), std::string(11, ' ')) << "row " << row << " column " << c;
                }
            }
            EXPECT_GT(shown, 0) << "row " << row;
        }
    }
}

// Texts drawn at fixed places that must not run into their neighbours.
TEST(TextsFiles, PlacedTextsFitTheirPlaces)
{
    for (int lang = 0; lang < 7; lang++) {
        SCOPED_TRACE(lang_folder[lang]);
        TextFile f = read_text_file(text_path("Aviora", lang));
        ASSERT_EQ(f.error, "");
        // Month names: the day of the month is drawn 20 units after the name's
        // start; one unit more still leaves the digit's own margin clear.
        for (int m = 710; m <= 722; m++) EXPECT_LE(font_width(f.text[m]), 21) << f.text[m];
        // Instruction paragraphs: 30 units apart, wrapped at 765 units, so at
        // most three lines of 10 units.
        for (int id = 901; id <= 920; id++) {
            const std::string& t = f.text[id];
            auto brk = [](char c) { return c == ' ' || c == '-' || c == '/' || c == ':'; };
            int lines = 1, pen = 0;
            for (size_t p = 0; p < t.size(); p++) {
                pen += font_width(std::string(1, t[p]));
                if (!brk(t[p])) continue;
                int eow = pen;
                for (size_t q = p + 1; q < t.size() && !brk(t[q]); q++) eow += 6;
                if (eow > 765) {
                    lines++;
                    pen = 0;
                }
            }
            EXPECT_LE(lines, 3) << "text " << id << ": " << t;
        }
        // Logbook column headings: each starts near its column (52 + offset).
        const int col_x[] = {0, 53, 102, 306, 366, 426, 492, 552, 612, 672};
        const std::string& h = f.text[291];
        std::vector<int> starts;
        int x = 0;
        for (size_t i = 0; i < h.size(); i++) {
            if (h[i] != ' ' && (i == 0 || h[i - 1] == ' ')) starts.push_back(x);
            x += font_width(std::string(1, h[i]));
        }
        ASSERT_EQ(starts.size(), 10u) << h;
        for (int c = 0; c < 10; c++) {
            EXPECT_GE(starts[c], col_x[c]) << h;
            EXPECT_LT(starts[c], col_x[c] + 8) << h;
        }
        // Push buttons of the instructor column are 150 units apart at most.
        for (int id : {573, 574, 575, 576, 577, 578, 580, 581, 585, 586, 587})
            EXPECT_LE(font_width(without_help(f.text[id])) + 21, 150) << f.text[id];
    }
}

// The English abbreviations of units and marks are not left standing in
// the other languages' words (the data row headings, shown in English in
// every language, aside).
TEST(TextsFiles, TranslatedTextsHoldNoEnglishAbbreviation)
{
    const char* const english_words[] = {"deg", "locl", "zulu"};
    auto is_letter = [](char c) { return std::isalpha(static_cast<unsigned char>(c)) != 0 || (c & 0x80) != 0; };
    for (int p = 0; p < 4; p++)
        for (int lang = 1; lang < 7; lang++) {
            if (lang == lang_korean) continue;
            SCOPED_TRACE(std::string(programs[p]) + " " + lang_folder[lang]);
            TextFile f = read_text_file(text_path(programs[p], lang));
            ASSERT_EQ(f.error, "");
            for (const auto& [id, full] : f.text) {
                const size_t bar = full.rfind('|');
                const bool row_heading = bar != std::string::npos && full.size() - bar - 1 == 95;
                const std::string t = without_help(row_heading ? full.substr(0, bar) : full);
                for (const std::string w : english_words)
                    for (size_t at = t.find(w); at != std::string::npos; at = t.find(w, at + 1)) {
                        const bool starts = at == 0 || !is_letter(t[at - 1]);
                        const bool ends = at + w.size() == t.size() || !is_letter(t[at + w.size()]);
                        EXPECT_FALSE(starts && ends) << "text " << id << " keeps \"" << w << "\": " << full;
                    }
            }
        }
}

TEST(TextsFiles, KoreanTablesAreWrittenInLatinLetters)
{
    // The interface font has no Hangul; the Korean text tables carry the
    // English texts, so that every label stays readable.
    for (const char* p : programs) {
        TextFile ko = read_text_file(text_path(p, lang_korean));
        TextFile en = read_text_file(text_path(p, 0));
        ASSERT_EQ(ko.error, "");
        EXPECT_EQ(ko.text, en.text) << p;
    }
}

// The reader itself: the cases that decide whether a table loads.
TEST(TextsFiles, ReaderFollowsTheFileFormat)
{
    struct Case {
        const char* bytes;
        const char* error_prefix;
        int id;
        const char* text;
    };
    const Case cases[] = {
        {"I\n1 version\n0 Hello\n5\tTabbed text\n-1\n", "", 5, "Tabbed text"},
        {"I\r\n1 version\r\n7   spaced\r\n-1\r\n", "", 7, "spaced"},
        {"I\n1 version\n3\n-1\n", "", 3, ""},
        {"I\n1 version\n0 a\n0 b\n-1\n", "", 0, "b"},
        {"I\n2 version\n0 a\n-1\n", "version", -1, ""},
        {"X\n1 version\n-1\n", "no origin", -1, ""},
        {"I\n1 version\n1200 big\n-1\n", "Too many text strings!", -1, ""},
        {"I\n1 version\n0 no end\n", "File-scanning error!", -1, ""},
    };
    const std::string path = "texts_reader_case.txt";
    for (const Case& c : cases) {
        {
            std::ofstream out(path, std::ios::binary);
            out << c.bytes;
        }
        TextFile f = read_text_file(path);
        EXPECT_EQ(f.error.rfind(c.error_prefix, 0), 0u) << c.bytes << " gave " << f.error;
        if (c.id >= 0) {
            EXPECT_EQ(f.text[c.id], c.text) << c.bytes;
        }
    }
}

}  // namespace texts_files_test
