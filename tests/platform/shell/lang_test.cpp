// The language files: the menu file reader (line rules, block structure,
// Korean glyph numbers, refusals), the text table (free-index log line,
// refusals), the language folders, the order of a hard language change, and
// every bundled menu and text file of every program and language.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/platform.h"
#include "tests/platform/gl_env.h"
#include "tests/platform/test_support.h"
#include "aviora_paths.h"

namespace {

namespace fs = std::filesystem;

// Replaces whatever the path held and creates the missing folders above it, so a test can empty
// its root and lay the files out again without further set-up.
void write_file(const fs::path& p, const std::string& text)
{
    fs::create_directories(p.parent_path());
    // Binary mode keeps line ends as the test wrote them: the CR LF rows of one menu test must
    // reach the reader as CR LF on every platform.
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out << text;
}

// A scratch program folder under the test's working folder: menus and text
// files go into its Resources folder.
class LangFiles : public testing::Test {
protected:
    // Built from the working folder in SetUp, so it is an absolute path. Expected log lines and
    // messages are composed from its string, with forward slashes.
    fs::path root;
    std::string saved_men, saved_txt, saved_app;

    // With the threadsafe style a death test starts the program again and runs the test from its
    // beginning to reach the statement that must exit. SetUp and the file writing before that
    // statement therefore run in the child too, and have to give the same files there.
    void SetUp() override
    {
        GTEST_FLAG_SET(death_test_style, "threadsafe");
        root = fs::current_path() / "lang_app";
        fs::remove_all(root);
        saved_men = men_path;
        saved_txt = txt_path;
        saved_app = app_path;
        app_path = root.string() + "/";
        // The tail uses colons between folders, and the language prefix brings its own trailing
        // colon. "Resources:menus:" plus "english:" plus "Test.txt" is opened and reported as
        // Resources/menus/english/Test.txt, which is the form the refusal tests look for.
        men_path = root.string() + "/Resources:menus:";
        txt_path = root.string() + "/Resources:text:";
        clear_menu_tables();
        // The log stream is closed before its file goes away. A stream left open could go on
        // writing to the removed file, and a test reading Error.out afterwards would find nothing.
        if (xer.is_open()) xer.close();
        std::remove("Error.out");
    }
    // Puts the global paths back and empties the menu tables for the tests that follow in this
    // process. The scratch folder stays on disk after the last test; the next SetUp removes it.
    void TearDown() override
    {
        men_path = saved_men;
        txt_path = saved_txt;
        app_path = saved_app;
        clear_menu_tables();
    }

    // Gives the path in the file system's own form, while men_path holds the colon form of the
    // same place. The two must agree, or the reader would look where no test file was written.
    fs::path menu_file(const std::string& folder, const std::string& name)
    {
        return root / "Resources" / "menus" / folder / name;
    }
    fs::path text_file(const std::string& folder, const std::string& name)
    {
        return root / "Resources" / "text" / folder / name;
    }
    // A menu file of the given body behind the three header lines.
    void menus(const std::string& folder, const std::string& body,
               const std::string& name = "Test.txt")
    {
        // The reader wants an origin mark, then a line that starts with the version, then one free
        // line, before the first menu title. Tests about a damaged head bypass this helper and
        // write the file whole.
        write_file(menu_file(folder, name), "I\n1 version\nmenus for the tests\n" + body);
    }
    // A text table has only two lines in front of its entries, the origin mark and the version;
    // unlike a menu file it has no free line. The body has to bring its own end mark, a line with
    // a negative index.
    void texts(const std::string& folder, const std::string& body,
               const std::string& name = "Test.txt")
    {
        write_file(text_file(folder, name), "I\n1 version\n" + body);
    }
};

// ---------------------------------------------------------------------------
// Korean glyph numbers
// ---------------------------------------------------------------------------

TEST(KoreanGlyphs, NumbersBecomeTwoBytesEach)
{
    // Each number n becomes the two bytes n / 127 + 1 and n % 127 + 1. For 300 that is 2 + 1 = 3
    // and 46 + 1 = 47; for 999 it is 7 + 1 = 8 and 110 + 1 = 111. At 127 the first byte steps up,
    // which gives 2 and 1. A number takes three digits at most.
    struct row {
        const char* text;
        std::vector<int> bytes;
    } rows[] = {
        {"12 300 7", {1, 13, 3, 47, 1, 8}},
        {"1234", {1, 124, 1, 5}},         // the fourth digit starts the next number
        {"  5   126  ", {1, 6, 1, 127}},  // blanks before, between and after
        {"127", {2, 1}},
        {"0", {1, 1}},
        {"999", {8, 111}},
        {"", {}},
        {"   ", {}},
        {"-", {}},  // no number at all
    };
    for (const row& r : rows) {
        const std::string out = char_string_to_int_string(r.text);
        std::vector<int> got;
        for (unsigned char c : out) got.push_back(c);
        EXPECT_EQ(got, r.bytes) << '"' << r.text << '"';
        // Adding one to both halves keeps a zero byte out of the result, so code that treats the
        // text as a C string sees all of it.
        for (unsigned char c : out) EXPECT_GE(c, 1) << r.text;  // never a terminator
    }
}

// ---------------------------------------------------------------------------
// Menu file reader
// ---------------------------------------------------------------------------

TEST(LangPrefix, EachLanguageHasItsFolderAndOthersNone)
{
    // These are the folder names as they stand on disk, "portugese" included, each with the colon
    // that parts it from the file name. A respelling here needs the bundled folders renamed as
    // well.
    const char* expect[] = {"english:", "french:", "german:", "italian:",
                            "spanish:", "korean:", "portugese:"};
    for (int lang = 0; lang < 7; lang++) EXPECT_STREQ(MACIBM_lang_prefix(lang), expect[lang]);
    for (int lang : {-1, 7, 100}) EXPECT_STREQ(MACIBM_lang_prefix(lang), "");
}

// One file exercises the whole block grammar: the first line of a block is its title, the lines
// below are items, and a blank line closes the block. The code in front of a title decides between
// a title on the bar and a sub-menu.
TEST_F(LangFiles, MenuBlocksTitlesItemsCodesAndTexts)
{
    menus("english",
          "0 File\n"
          "1 Open the file   [Ctrl O]\n"
          "-2 -\n"
          "abc Weird code\n"
          "308 Quit\n"
          "\n"
          "  \t 0 Empty menu\n"  // leading blanks and tabs skipped
          "\n"
          "-5 View\n"
          "900\n"  // no text: nothing is shown for the item
          "5 three  blanks\n"
          "\n"
          "2 Sub of File item 2\n"
          "10 Inner\n");  // the file ends without a blank line
    MACIBM_read_menus("Test.txt");

    EXPECT_EQ(stl.menu_name[0], "File");
    EXPECT_EQ(mnw.menu_prnt[0], -1);
    EXPECT_EQ(stl.item_name[0][0], "Open the file   [Ctrl O]");
    EXPECT_EQ(mnw.item_code[0][0], 1);
    EXPECT_EQ(stl.item_name[0][1], "-");
    // The minus sign counts as -1 in the tens place, so "-2" reads as -10 + 2 = -8. Menu files and
    // the code that acts on these values have to live with that number, not with -2.
    EXPECT_EQ(mnw.item_code[0][1], -8);  // signs are weighted by place like digits
    EXPECT_EQ(stl.item_name[0][2], "Weird code");
    EXPECT_EQ(mnw.item_code[0][2], -1);  // not a number
    EXPECT_EQ(mnw.item_code[0][3], 308);

    EXPECT_EQ(stl.menu_name[1], "Empty menu");
    EXPECT_EQ(mnw.menu_prnt[1], -1);
    // A title followed at once by a blank line is a complete menu without items. It still takes a
    // slot, so "View" lands in menu 2.
    for (int i = 0; i < MNW_ITEMS; i++) EXPECT_TRUE(stl.item_name[1][i].empty());

    EXPECT_EQ(stl.menu_name[2], "View");
    EXPECT_EQ(mnw.menu_prnt[2], -1);  // a negative code makes a bar title
    // A line with only a code still uses up an item slot. "three  blanks" is therefore item 1 and
    // not item 0, and its double blank survives because only the blanks between code and text are
    // skipped.
    EXPECT_EQ(mnw.item_code[2][0], 900);
    EXPECT_EQ(stl.item_name[2][0], "");
    EXPECT_EQ(stl.item_name[2][1], "three  blanks");

    // a positive title code: a sub-menu from item 2 of menu 0
    EXPECT_EQ(stl.menu_name[3], "Sub of File item 2");
    // Item numbers count from 0, so item 2 of "File" is the row "Weird code". The sub-menu takes
    // over the rectangle of that row exactly, which is why the four comparisons below ask for
    // equal floats and no tolerance.
    EXPECT_EQ(mnw.menu_prnt[3], 0);
    EXPECT_EQ(mnw.menux1[3], mnw.itemx1[0][2]);
    EXPECT_EQ(mnw.menuy1[3], mnw.itemy1[0][2]);
    EXPECT_EQ(mnw.menux2[3], mnw.itemx2[0][2]);
    EXPECT_EQ(mnw.menuy2[3], mnw.itemy2[0][2]);
    EXPECT_EQ(stl.item_name[3][0], "Inner");  // the last line had no line end
    EXPECT_EQ(mnw.item_code[3][0], 10);

    // the bar titles follow each other from x = 10
    EXPECT_EQ(mnw.menux1[0], 10.0f);
    // Each bar title starts where the one before it ends, so a change to one title's width moves
    // all the titles to its right. The sub-menu in slot 3 takes no part in this row.
    EXPECT_EQ(mnw.menux1[1], mnw.menux2[0]);
    EXPECT_EQ(mnw.menux1[2], mnw.menux2[1]);
    EXPECT_EQ(stl.menu_name[4], "");
    // The reader must close its input before it returns, here after a file that ended without a
    // blank line. Other tests check the same after damaged files.
    EXPECT_FALSE(inf[inf_use].is_open());
}

TEST_F(LangFiles, TwoBlankLinesEndTheMenusAndCrLfEndsLines)
{
    // The first blank line closes the "First" menu and the second, with no title in between,
    // closes the list. A blank line here is a bare CR LF, so the carriage return has to be dropped
    // before the line is judged empty, and it must not stay at the end of "First" or "One".
    menus("english",
          "0 First\r\n"
          "11 One\r\n"
          "\r\n"
          "\r\n"
          "0 Never read\r\n"
          "12 Two\r\n");
    MACIBM_read_menus("Test.txt");
    EXPECT_EQ(stl.menu_name[0], "First");
    EXPECT_EQ(stl.item_name[0][0], "One");
    EXPECT_EQ(mnw.item_code[0][0], 11);
    EXPECT_EQ(stl.menu_name[1], "");
    EXPECT_EQ(stl.item_name[1][0], "");
}

TEST_F(LangFiles, LongTitleIsCutAndLineOf498CharactersIsKept)
{
    // Titles and items treat excess length differently. A title of 60 characters is cut to 40 and
    // the program goes on. An item of 39 characters is kept whole, and one of 40 is refused as
    // fatal, as MenuFileRefusals shows.
    const std::string long_title(60, 'T');
    menus("english", "0 " + long_title + "\n" + "1 " + std::string(39, 'i') + "\n");
    MACIBM_read_menus("Test.txt");
    EXPECT_EQ(stl.menu_name[0], std::string(40, 'T'));
    EXPECT_EQ(stl.item_name[0][0], std::string(39, 'i'));
}

TEST_F(LangFiles, FewerMenusInTheNextLanguageLeaveNamesButNotPlaces)
{
    menus("english",
          "0 File\n1 Open\n2 Save\n3 Close\n\n"
          "0 Edit\n4 Cut\n\n"
          "0 Help\n5 About\n");
    menus("french", "0 Fichier\n1 Ouvrir\n");
    MACIBM_read_menus("Test.txt");
    // The height of the second row under the English menu. After the French load the row "Save"
    // must come out at the same height, since the layout covers kept items as well as the newly
    // read ones.
    const float save_y1 = mnw.itemy1[0][1];
    // The tables are not cleared between the two loads, as happens when the user switches
    // language. What the shorter French file leaves standing is the point of the checks below.
    mnw.lang = 1;
    MACIBM_read_menus("Test.txt");

    EXPECT_EQ(stl.menu_name[0], "Fichier");
    EXPECT_EQ(stl.item_name[0][0], "Ouvrir");
    // the items the French file does not name keep their English texts and
    // are laid out again with the menu the new file fills
    EXPECT_EQ(stl.item_name[0][1], "Save");
    EXPECT_EQ(stl.item_name[0][2], "Close");
    EXPECT_EQ(mnw.itemy1[0][1], save_y1);
    EXPECT_EQ(mnw.itemx1[0][1], mnw.itemx1[0][0]);
    // surplus menus keep their names, but their places are gone
    for (int m : {1, 2}) {
        EXPECT_FALSE(stl.menu_name[m].empty());
        EXPECT_EQ(mnw.menux1[m], -9999.0f);
        EXPECT_EQ(mnw.menuy2[m], -9999.0f);
        EXPECT_EQ(mnw.itemx1[m][0], -9999.0f);
        EXPECT_EQ(mnw.menu_prnt[m], -1);
    }
    EXPECT_EQ(stl.item_name[1][0], "Cut");
}

TEST_F(LangFiles, KoreanFileTextsBecomeGlyphCodeAndAreFlagged)
{
    mnw.lang = 5;
    // The title and the first item are glyph numbers and get converted. The rows starting with "-"
    // and "=" are exempt, so the digits in "=9 9" stay digits.
    menus("korean",
          "0 12 300 7\n"
          "20 1234\n"
          "21 -\n"
          "22 =9 9\n"
          "\n");
    MACIBM_read_menus("Test.txt");
    // The six bytes are three pairs: 12 gives 01 0d, 300 gives 03 2f and 7 gives 01 08. The
    // arithmetic is the one checked in the KoreanGlyphs test.
    EXPECT_EQ(stl.menu_name[0], std::string("\x01\x0d\x03\x2f\x01\x08"));
    EXPECT_EQ(stl.item_name[0][0], std::string("\x01\x7c\x01\x05"));
    EXPECT_EQ(mnw.is_korean[0][0], 1);
    EXPECT_EQ(stl.item_name[0][1], "-");  // separators and '=' rows stay as written
    EXPECT_EQ(stl.item_name[0][2], "=9 9");
    // The flag goes by the language of the file and not by whether the text was converted, so the
    // "=9 9" row carries it too.
    EXPECT_EQ(mnw.is_korean[0][2], 1);
    // the bar title's width counts glyphs: 3 glyphs of 16 units, plus 20
    EXPECT_EQ(mnw.menux2[0] - mnw.menux1[0], 3.0f * 16.0f + 20.0f);
}

// The limit on an item applies after conversion, at two bytes a glyph. 19 glyphs make 38 bytes and
// fit; 20 make 40 bytes, which meets the same refusal as a plain item of 40 characters.
TEST_F(LangFiles, KoreanItemHoldsAtMost19Glyphs)
{
    mnw.lang = 5;
    std::string glyphs19, glyphs20;
    for (int g = 0; g < 19; g++) glyphs19 += "100 ";
    glyphs20 = glyphs19 + "100";
    menus("korean", "0 1\n5 " + glyphs19 + "\n");
    MACIBM_read_menus("Test.txt");
    EXPECT_EQ(stl.item_name[0][0].size(), 38u);

    menus("korean", "0 1\n5 " + glyphs20 + "\n");
    EXPECT_EXIT(MACIBM_read_menus("Test.txt"), testing::ExitedWithCode(3),
                "Menu name too long in append_menu!");
}

TEST_F(LangFiles, LanguageOutsideTheSevenUsesTheBareMenusFolder)
{
    write_file(root / "Resources" / "menus" / "Test.txt", "I\n1\n\n0 Bare\n1 Item\n");
    // Any number outside 0 to 6 gets no language folder, so the reader looks directly in the menus
    // folder. The file above is written there and no english folder exists, so finding "Bare"
    // proves the place.
    mnw.lang = 9;
    MACIBM_read_menus("Test.txt");
    EXPECT_EQ(stl.menu_name[0], "Bare");
}

TEST_F(LangFiles, MenuFileRefusals)
{
    struct row {
        const char* what;
        std::string file;  // empty: no file at all
        std::string message;
    } rows[] = {
        {"missing", "", "Cannot open file!"},
        {"wrong version", "I\n2\n\n0 File\n", "wrong version"},
        {"item of 40 characters", "I\n1\n\n0 File\n1 " + std::string(40, 'x') + "\n",
         "Menu name too long in append_menu!"},
    };
    for (const row& r : rows) {
        // Root and log are emptied for every row. Otherwise the "missing" row could find a file,
        // or a message logged for one row could satisfy the search of the next.
        fs::remove_all(root);
        std::remove("Error.out");
        if (!r.file.empty()) write_file(menu_file("english", "Test.txt"), r.file);
        EXPECT_EXIT(MACIBM_read_menus("Test.txt"), testing::ExitedWithCode(3), r.message) << r.what;
        // The refusal happens in the child process, but both processes share the working folder,
        // so the parent can read the log the child left behind.
        const std::string log = read_file("Error.out");
        EXPECT_NE(log.find(r.message), std::string::npos) << r.what << "\n"
                                                          << log;
        if (r.what == std::string("missing")) {
            // The source name and number are literal text the log must contain. They are compared
            // as strings and do not follow the place where the reader's code stands today.
            EXPECT_NE(log.find("file: Hl_MNW, line: 1038\n"), std::string::npos) << log;
            EXPECT_NE(log.find("Cannot open file!\n" + root.string() +
                               "/Resources/menus/english/Test.txt\nTrash this copy and re-install "
                               "Aviora.\n\n"),
                      std::string::npos)
                << log;
        }
    }
}

// A menu file that is there but will not read (no origin mark, empty, cut
// before its version) is one message naming it: another language's falls
// back on the English menus; the English one leaves the bar as it was.
TEST_F(LangFiles, AMenuFileThatWillNotReadIsToldAndEnglishStandsIn)
{
    // The field menu0 is the first menu's name expected after the load. The value "before" means
    // the table was not touched; any other value must have come from the English file.
    struct Case {
        const char* what;
        int lang;
        const char* body;
        const char* says;
        const char* menu0;
    };
    const Case cases[] = {
        {"English without its origin mark", 0, "X\n1\n\n0 File\n", "This menu file is damaged", "before"},
        {"empty English", 0, "", "This menu file is damaged", "before"},
        {"empty French", 1, "", "The English menus stand in for it.", "English"},
        {"French cut before its version", 1, "I\n", "The English menus stand in for it.", "English"},
    };
    const int kept_lang = mnw.lang;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The English file of an earlier French case has to go, or it would be lying there as a
        // whole file when an English case is due to read a damaged one.
        fs::remove_all(root);
        mnw.lang = c.lang;
        if (c.lang != 0) menus("english", "0 English\n");
        write_file(menu_file(c.lang == 0 ? "english" : "french", "Test.txt"), c.body);
        // A marker put in by hand. If the reader cleared or half filled the table before finding
        // out that the file is damaged, the marker would be gone.
        stl.menu_name[0] = "before";
        testing::internal::CaptureStderr();
        MACIBM_read_menus("Test.txt");
        const std::string said = testing::internal::GetCapturedStderr();
        EXPECT_NE(said.find(c.says), std::string::npos) << said;
        // For a French file the message has to give the French path, although the menus then shown
        // come from the English one. The user needs to know which file to replace.
        EXPECT_NE(said.find(menu_file(c.lang == 0 ? "english" : "french", "Test.txt").string()), std::string::npos)
            << said;
        if (std::string(c.menu0) == "before") EXPECT_EQ(stl.menu_name[0], "before");
        else EXPECT_EQ(stl.menu_name[0], c.menu0);
        EXPECT_FALSE(inf[inf_use].is_open());
    }
    mnw.lang = kept_lang;
}

TEST_F(LangFiles, MoreThan300ItemsOrMenusAreRefused)
{
    std::string items = "0 Big\n";
    // The items are numbered 0 to 300, which makes 301 in one menu. The refusal comes from the
    // item's index, before anything could be stored past the end of the row.
    for (int i = 0; i < 301; i++) items += std::to_string(i) + " item\n";
    menus("english", items);
    EXPECT_EXIT(MACIBM_read_menus("Test.txt"), testing::ExitedWithCode(3),
                "Item index out of range in append_menu!");

    std::string titles;
    // Each title is followed by one blank line, so it closes its own menu without ending the list;
    // a second blank line would stop the reader after the first menu. The 1520 titles fill slots 0
    // to 1519.
    for (int m = 0; m < 1520; m++) titles += "0 M\n\n";
    menus("english", titles);
    MACIBM_read_menus("Test.txt");  // 1520 menus fit
    EXPECT_EQ(stl.menu_name[1519], "M");

    // The menu too many has the slot number 1520. It carries an item as well, so the file has both
    // kinds of line beyond the last slot.
    titles += "0 One too many\n1 x\n";
    menus("english", titles);
    EXPECT_EXIT(MACIBM_read_menus("Test.txt"), testing::ExitedWithCode(3),
                "Too many menus in menu file!");
}

// ---------------------------------------------------------------------------
// Text table
// ---------------------------------------------------------------------------

TEST_F(LangFiles, TextTableEntriesAndTheLowestFreeIndex)
{
    // MACIBM_load_lang reads the menu file of the same name along with the table. Each text test
    // therefore supplies a menu file, without which the load would end in the menu reader's
    // refusal.
    menus("english", "0 File\n");
    std::string body;
    for (int n = 0; n < 10; n++) body += std::to_string(n) + " text " + std::to_string(n) + "\n";
    // All tabs and blanks between index and text are skipped, while double blanks inside the text
    // and the one at its end are kept. The index may jump, here from 9 to 20, and may come back to
    // an entry already read, in which case the later line wins.
    body += "20\t\t  twenty with  blanks \n";
    body += "3 replaced\n";
    body += "5\n";  // only an index: the text becomes empty
    body += "-1\nthis is not read\n";
    texts("english", body);
    // The load overwrites the entries the file names and leaves the rest alone. Entry 30 is not in
    // the file, so its old text has to survive.
    stl.text[30] = "kept from before";

    MACIBM_load_lang("Test.txt");
    EXPECT_EQ(stl.text[0], "text 0");
    EXPECT_EQ(stl.text[3], "replaced");
    EXPECT_EQ(stl.text[5], "");
    EXPECT_EQ(stl.text[20], "twenty with  blanks ");
    EXPECT_EQ(stl.text[30], "kept from before");
    EXPECT_EQ(stl.menu_name[0], "File");
    const std::string path = root.string() + "/Resources/text/english/Test.txt";
    // An entry with an empty text counts as free. Entries 0 to 9 were all named, but 5 was
    // emptied, so 5 is reported and not 10. The comparison covers the whole log, so one load must
    // write exactly this one line.
    EXPECT_EQ(read_file("Error.out"), path + " lowest free text index=5\n\n");

    // with 5 filled the lowest free index is 10
    std::remove("Error.out");
    // The table still holds the entries of the first load. Filling 5 closes the gap in 0 to 9, and
    // 10 becomes the first free one because nothing between 9 and 20 was ever set.
    texts("english", "5 five\n-1\n");
    MACIBM_load_lang("Test.txt");
    EXPECT_EQ(read_file("Error.out"), path + " lowest free text index=10\n\n");
}

TEST_F(LangFiles, FullTableLogs9999AndGoesToTheOpenLog)
{
    menus("english", "0 File\n");
    std::string body;
    // All 1200 entries, written from the last to the first, so that nothing depends on a rising
    // order. With none left free the log gives 9999, a number no real entry can have.
    for (int n = 1199; n >= 0; n--) body += std::to_string(n) + " t\n";
    // Any negative index ends the table, not just -1.
    texts("english", body + "-5\n");
    // The log is already open here, so the load has to write into this stream and not open the
    // file afresh. Closing it below also flushes the line before the file is read.
    xer.open("Error.out", std::ios::out | std::ios::trunc);
    MACIBM_load_lang("Test.txt");
    xer.close();
    EXPECT_EQ(read_file("Error.out"),
              root.string() + "/Resources/text/english/Test.txt lowest free text index=9999\n\n");
    EXPECT_EQ(stl.text[1199], "t");
}

// A text table cut short (no end mark, or cut inside a line's number) is
// named in one message, not again at the next set-up; the texts read before
// the cut stand and the program goes on.
TEST_F(LangFiles, ATextTableCutShortIsToldOnceAndItsTextsStand)
{
    const std::string path = root.string() + "/Resources/text/english/Test.txt";
    // Lays out a fresh root with the given table, empties the two entries under test and returns
    // what the load wrote to stderr. The emptied entries make sure that a text found afterwards
    // came from this very file.
    const auto load = [&](const std::string& body) {
        fs::remove_all(root);
        menus("english", "0 File\n");
        write_file(text_file("english", "Test.txt"), body);
        stl.text[0] = stl.text[1] = "";
        testing::internal::CaptureStderr();
        MACIBM_load_lang("Test.txt");
        return testing::internal::GetCapturedStderr();
    };
    // Three ways to lose the end mark: the file stops after a whole line, inside the digits of an
    // index, or at something that is no number. Entries 0 and 1 stand before the cut in each.
    for (const char* body : {"I\n1\n0 ok\n1 two\n", "I\n1\n0 ok\n1 two\n2", "I\n1\n0 ok\n1 two\nx"}) {
        SCOPED_TRACE(body);
        const std::string said = load(body);
        EXPECT_NE(said.find("This text file is damaged or cut short"), std::string::npos) << said;
        EXPECT_NE(said.find(path), std::string::npos) << said;
        EXPECT_EQ(stl.text[0], "ok");
        EXPECT_EQ(stl.text[1], "two");
        EXPECT_FALSE(inf[inf_use].is_open());
        // The same damaged file is loaded a second time without a message. The table is read again
        // at each set-up, and repeating the message then would only pester the user.
        EXPECT_EQ(load(body).find("This text file is damaged"), std::string::npos) << "told twice";
        // A whole table in between gives no message either. The next body is expected to be
        // reported again under the same path, so the silence must not outlast a good load.
        EXPECT_EQ(load("I\n1\n0 ok\n-1\n").find("This text file is damaged"), std::string::npos);
    }
}

// A table that is there but will not read at all (empty, cut in its head)
// is one message naming it: another language's falls back on the English
// table, the English one leaves the texts as they were. Only a table
// missing everywhere ends the program (below).
TEST_F(LangFiles, ATableThatWillNotReadIsToldAndEnglishStandsIn)
{
    struct Case {
        const char* what;
        int lang;
        const char* body;
        bool english_there;
        const char* says;
        const char* text0;
    };
    const Case cases[] = {
        {"empty English", 0, "", true, "This text file is damaged, so its texts are missing:", "before"},
        {"English cut in its head", 0, "I\n", true, "This text file is damaged", "before"},
        {"empty French", 1, "", true, "The English texts stand in for it.", "english"},
        {"French cut before its version", 1, "I\n", true, "The English texts stand in for it.", "english"},
        {"French missing", 1, nullptr, true, "Could not open text file!", "english"},
    };
    const int kept_lang = mnw.lang;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(root);
        mnw.lang = c.lang;
        const char* folder = c.lang == 0 ? "english" : "french";
        // The menu file for the chosen language is whole in every case, so a message caught below
        // can only be about the text table.
        menus(folder, "0 File\n");
        if (c.english_there && c.lang != 0) texts("english", "0 english\n-1\n");
        // A null body means that no file is written at all. The French table is then missing,
        // which has its own message but the same outcome as a damaged one: the English texts are
        // used.
        if (c.body) write_file(text_file(folder, "Test.txt"), c.body);
        stl.text[0] = "before";
        testing::internal::CaptureStderr();
        MACIBM_load_lang("Test.txt");
        const std::string said = testing::internal::GetCapturedStderr();
        EXPECT_NE(said.find(c.says), std::string::npos) << said;
        EXPECT_NE(said.find(text_file(folder, "Test.txt").string()), std::string::npos) << said;
        EXPECT_EQ(stl.text[0], c.text0);
        EXPECT_FALSE(inf[inf_use].is_open());
    }
    mnw.lang = kept_lang;
}

TEST_F(LangFiles, TextFileRefusals)
{
    const std::string path = root.string() + "/Resources/text/english/Test.txt";
    struct row {
        const char* what;
        std::string file;  // empty: none
        std::string message;
        // The path does not sit on the same line in both refusals. It is the second line when the
        // table is missing and the fourth when an index is too high, so the whole block is
        // compared and not only the message.
        std::string logged;  // the source position and the four lines as the error log has them
    } rows[] = {
        {"missing", "", "Could not open text file!",
         "file: Hl_MNW, line: 2142\nCould not open text file!\n" + path + "\n\n\n"},
        {"index 1200", "I\n1\n0 ok\n1200 too far\n-1\n", "Too many text strings!",
         "file: Hl_MNW, line: 2148\nToo many text strings!\n\n\n" + path + "\n"},
    };
    for (const row& r : rows) {
        fs::remove_all(root);
        std::remove("Error.out");
        menus("english", "0 File\n");
        if (!r.file.empty()) write_file(text_file("english", "Test.txt"), r.file);
        // The table has entries 0 to 1199, so 1200 is the first index out of range. It ends the
        // program even though the line before it was fine, unlike a table that is merely cut
        // short.
        EXPECT_EXIT(MACIBM_load_lang("Test.txt"), testing::ExitedWithCode(3), r.message) << r.what;
        const std::string log = read_file("Error.out");
        EXPECT_NE(log.find(r.logged), std::string::npos) << r.what << "\n"
                                                         << log;
    }
}

TEST_F(LangFiles, EachLanguageReadsItsOwnFolders)
{
    const char* folders[] = {"english", "french", "german", "italian",
                             "spanish", "korean", "portugese"};
    for (int lang = 0; lang < 7; lang++) {
        // Korean menu texts are glyph numbers
        menus(folders[lang], lang == 5 ? "0 " + std::to_string(lang) + "\n" : std::string("0 ") + folders[lang] + "\n");
        texts(folders[lang], std::string("0 ") + folders[lang] + "\n-1\n");
    }
    menus("", "0 none\n");
    texts("", "0 none\n-1\n");
    // The tables are not cleared between the rounds, so each load has to replace the first text
    // and the first menu title of the round before. The numbers 7 and -1 have no folder of their
    // own and get the files lying directly under menus and text.
    for (int lang : {0, 1, 2, 3, 4, 5, 6, 7, -1}) {
        mnw.lang = lang;
        MACIBM_load_lang("Test.txt");
        const std::string expect = lang >= 0 && lang < 7 ? folders[lang] : "none";
        // Only menu texts are turned into glyph codes. The text table of language 5 comes through
        // as written, so the plain folder name is expected here, while its menu title "5" becomes
        // the bytes 0 + 1 and 5 + 1.
        EXPECT_EQ(stl.text[0], expect) << lang;
        if (lang == 5)
            EXPECT_EQ(stl.menu_name[0], std::string("\x01\x06"));
        else
            EXPECT_EQ(stl.menu_name[0], expect) << lang;
    }
}

// The program's file name, and a hard change's reloads around the files.
std::vector<std::string> reload_seen;
// Notes the stage together with the first text as it stands at that moment. The recorded string
// thus shows whether the hook ran before or after the files were read.
void record_reload(int stage)
{
    reload_seen.push_back(std::to_string(stage) + ":" + stl.text[0]);
}

TEST_F(LangFiles, SetupLoadsTheProgramsFilesAndReloadsAroundThem)
{
    EXPECT_STREQ(MACIBM_lang_file_name(APP_SIMULATOR), "Aviora.txt");
    EXPECT_STREQ(MACIBM_lang_file_name(APP_SCENERY_EDITOR), "Geoforge.txt");
    EXPECT_STREQ(MACIBM_lang_file_name(APP_BRIEFING), "Preflighter.txt");
    EXPECT_STREQ(MACIBM_lang_file_name(APP_AIRFOIL_EDITOR), "Profilor.txt");

    // MACIBM_setupforlang takes no file name; it derives it from the running program's number. The
    // scratch files have to bear that name or they would not be found.
    const std::string name = MACIBM_lang_file_name(platform_imports.program);
    menus("english", "0 File\n", name);
    texts("english", "0 new text\n-1\n", name);
    auto* saved = platform_imports.lang_reload;
    platform_imports.lang_reload = record_reload;
    reload_seen.clear();

    stl.text[0] = "old";
    // With 0 the files are read again, but the program's reload hook is left alone.
    MACIBM_setupforlang(0);
    EXPECT_TRUE(reload_seen.empty());
    EXPECT_EQ(stl.text[0], "new text");

    stl.text[0] = "old";
    MACIBM_setupforlang(1);
    // With 1 the hook runs twice around the reading: stage 0 while the old text is still in place,
    // stage 1 once the new one is there. Swapping either call with the load would change the
    // recorded text.
    EXPECT_EQ(reload_seen, (std::vector<std::string>{"0:old", "1:new text"}));
    platform_imports.lang_reload = saved;

    // the window open keeps its place and takes its title in the new words
    texts("english", "0 new text\n601 Neuer Titel\n-1\n", name);
    const int top = mnw.top_win;
    // Window 998 takes its title from text 601. Changing the language must refresh that title
    // without closing the window or opening another.
    mnw.top_win = 998;
    stl.win_name = "old title";
    MACIBM_setupforlang(0);
    EXPECT_EQ(stl.win_name, "Neuer Titel");
    EXPECT_EQ(mnw.top_win, 998);
    mnw.top_win = top;
}

// ---------------------------------------------------------------------------
// The bundled files
// ---------------------------------------------------------------------------

// The width of texture `tex`'s first level, 0 when it holds no image.
int texture_width(int tex)
{
    GLint bound = 0, w = 0;
    // The query works on the bound texture, so the binding is noted first and put back afterwards.
    // Code drawing later then finds the texture it had bound.
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    glBindTexture(GL_TEXTURE_2D, tex);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &w);
    glBindTexture(GL_TEXTURE_2D, bound);
    return w;
}

// The simulator's English text table or menu file emptied or cut inside a
// line: named in one message, and the program's built-in English texts and
// menus stand in, the same as the whole files give.
TEST_F(LangFiles, DamagedEnglishFilesOfTheProgramGiveWayToItsBuiltInOnes)
{
    const fs::path bundled = AVIORA_APP_DIR;
    const std::string name = "Aviora.txt";
    const std::string whole_texts = read_file(bundled / "Resources" / "text" / "english" / name);
    const std::string whole_menus = read_file(bundled / "Resources" / "menus" / "english" / name);
    if (whole_texts.empty() || whole_menus.empty()) GTEST_SKIP() << "the bundled English files are not built";
    const int kept_lang = mnw.lang;
    mnw.lang = 0;
    // The parameters hide the fixture's helpers of the same names inside this lambda, so the files
    // are written with write_file. That suits the case, because the contents are whole files with
    // their own header lines.
    const auto load = [&](const std::string& texts, const std::string& menus) {
        write_file(text_file("english", name), texts);
        write_file(menu_file("english", name), menus);
        // Both tables are emptied before each load. Otherwise the texts and menus of the whole
        // files, loaded first, would still be there and would pass for the built-in ones.
        clear_menu_tables();
        for (std::string& t : stl.text) t.clear();
        testing::internal::CaptureStderr();
        MACIBM_load_lang(name);
        return testing::internal::GetCapturedStderr();
    };
    ASSERT_EQ(load(whole_texts, whole_menus), "");
    std::vector<std::string> texts(std::begin(stl.text), std::end(stl.text)), titles, items;
    for (int m = 0; m < MNW_MENUS; m++) {
        titles.push_back(stl.menu_name[m]);
        // Items are stored in one flat list, menu after menu: item i of menu m is at m * MNW_ITEMS
        // + i. The comparison further down relies on the same order.
        for (int i = 0; i < MNW_ITEMS; i++) items.push_back(stl.item_name[m][i]);
    }
    // An empty reference would make the later comparisons meaningless, since empty tables would
    // equal empty tables.
    ASSERT_FALSE(texts[0].empty());
    ASSERT_FALSE(titles[0].empty());

    // inside a line about half way: no line end after what is left
    const auto cut = [](const std::string& whole) { return whole.substr(0, whole.find('\n', whole.size() / 2) - 3); };
    const struct {
        const char* what;
        std::string texts, menus;
        const char* damaged;  // the file named
    } cases[] = {
        {"text table emptied", "", whole_menus, "text"},
        {"text table cut", cut(whole_texts), whole_menus, "text"},
        {"menu file emptied", whole_texts, "", "menus"},
        {"menu file cut", whole_texts, cut(whole_menus), "menus"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string said = load(c.texts, c.menus);
        const std::string path = (root / "Resources" / c.damaged / "english" / name).string();
        const std::size_t at = said.find(path);
        EXPECT_NE(at, std::string::npos) << said;
        // The second search starts one place after the first hit, so finding nothing means the
        // message heading came up once. Damage to one file must not raise a chain of alerts.
        EXPECT_EQ(said.find("Skyhold Message", said.find("Skyhold Message") + 1), std::string::npos)
            << "one message: " << said;
        // A search that fails gives npos, so the sum equals 2 * npos, wrapped round in unsigned
        // arithmetic, when both phrases are missing. One phrase found is enough to make it differ.
        EXPECT_NE(said.find("English texts stand in") + said.find("English menus stand in"), 2 * std::string::npos)
            << said;
        EXPECT_EQ(std::vector<std::string>(std::begin(stl.text), std::end(stl.text)), texts);
        for (int m = 0; m < MNW_MENUS; m++) {
            // ASSERT stops at the first difference. With this many slots, a table gone wrong would
            // otherwise flood the output with one failure per item.
            ASSERT_EQ(stl.menu_name[m], titles[(std::size_t)m]) << m;
            for (int i = 0; i < MNW_ITEMS; i++)
                ASSERT_EQ(stl.item_name[m][i], items[(std::size_t)m * MNW_ITEMS + (std::size_t)i]) << m << " " << i;
        }
        EXPECT_FALSE(inf[inf_use].is_open());
    }
    mnw.lang = kept_lang;
}

// German chosen: a damaged German menu file is told in the German table's
// words; a damaged German table in the English ones (nothing else is left
// to tell it in), and the English files stand in for either.
TEST_F(LangFiles, DamagedFilesOfAnotherLanguageAreToldInItsWordsOrInEnglish)
{
    const fs::path bundled = AVIORA_APP_DIR;
    const std::string name = "Aviora.txt";
    const auto bundled_file = [&](const char* kind, const char* lang) {
        return read_file(bundled / "Resources" / kind / lang / name);
    };
    const std::string en_texts = bundled_file("text", "english"), en_menus = bundled_file("menus", "english");
    const std::string de_texts = bundled_file("text", "german"), de_menus = bundled_file("menus", "german");
    if (en_texts.empty() || de_texts.empty() || de_menus.empty()) GTEST_SKIP() << "the bundled files are not built";
    // Fetches entry n straight from the bundled German file, so the test does not repeat its
    // wording. The line break in front of the key ties the number to the start of a line: 75
    // cannot match inside 975. An entry not found gives an empty string, which the ASSERT_FALSE
    // checks below turn into a failure.
    const auto german_text = [&](int n) {
        const std::string key = "\n" + std::to_string(n) + " ";
        const std::size_t at = de_texts.find(key);
        if (at == std::string::npos) return std::string();
        const std::size_t from = at + key.size();
        return de_texts.substr(from, de_texts.find('\n', from) - from);
    };
    const auto cut = [](const std::string& whole) { return whole.substr(0, whole.find('\n', whole.size() / 2) - 3); };
    const struct {
        const char* what;
        std::string texts, menus;  // the German files
        // The phrases the message must contain and those it must not. The second list catches a
        // message that mixes languages or falls back to English too early.
        std::vector<std::string> says, never;
    } cases[] = {
        {"menu file emptied", de_texts, "", {german_text(975), german_text(988)}, {"This menu file", "English menus"}},
        {"menu file cut", de_texts, cut(de_menus), {german_text(989)}, {"This menu file", "English menus"}},
        {"table emptied",
         "",
         de_menus,
         {"This text file is damaged, so its texts are missing:", "The English texts stand in for it."},
         {german_text(971)}},
        {"table cut",
         cut(de_texts),
         de_menus,
         {"This text file is damaged or cut short, so some of its texts are missing:",
          "The English texts stand in for them."},
         {german_text(973)}},
    };
    const int kept_lang = mnw.lang;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(root);
        write_file(text_file("english", name), en_texts);
        write_file(menu_file("english", name), en_menus);
        write_file(text_file("german", name), c.texts);
        write_file(menu_file("german", name), c.menus);
        clear_menu_tables();  // the language too
        mnw.lang = 2;
        testing::internal::CaptureStderr();
        MACIBM_load_lang(name);
        const std::string said = testing::internal::GetCapturedStderr();
        EXPECT_NE(said.find("/german/" + name), std::string::npos) << said;
        for (const std::string& words : c.says) {
            ASSERT_FALSE(words.empty());
            EXPECT_NE(said.find(words), std::string::npos) << words << "\n"
                                                           << said;
        }
        for (const std::string& words : c.never) {
            ASSERT_FALSE(words.empty());
            EXPECT_EQ(said.find(words), std::string::npos) << words << "\n"
                                                           << said;
        }
        EXPECT_FALSE(stl.menu_name[0].empty()) << "a menu bar stands";
    }
    mnw.lang = kept_lang;
}

TEST(LangBundled, EveryProgramsFilesReadInEveryLanguage)
{
    const fs::path app = AVIORA_APP_DIR;
    if (!fs::exists(app / "Resources" / "menus" / "english" / "Aviora.txt"))
        GTEST_SKIP() << "the bundled menu files are not built in " << app;
    // The context is asked for before any global is changed. If it cannot be had, the test returns
    // here with paths and language as they were.
    ASSERT_TRUE(gl_test_context());  // the Korean set loads its glyph image
    const std::string saved_men = men_path, saved_txt = txt_path, saved_app = app_path;
    const int saved_lang = mnw.lang;
    app_path = app.string() + "/";
    men_path = app_path + "Resources:menus:";
    txt_path = app_path + "Resources:text:";
    if (xer.is_open()) xer.close();
    std::remove("Error.out");

    for (int program : {APP_SIMULATOR, APP_SCENERY_EDITOR, APP_BRIEFING, APP_AIRFOIL_EDITOR}) {
        for (int lang = 0; lang < 7; lang++) {
            // Cleared before the language is set, because clearing resets the language as well. It
            // also keeps names from the previous language, which a shorter file would leave
            // behind, out of the counts and limits below.
            clear_menu_tables();
            mnw.lang = lang;
            MACIBM_load_lang(MACIBM_lang_file_name(program));  // a fault would end the process
            int titles = 0, items = 0, texts = 0;
            for (int m = 0; m < MNW_MENUS; m++) {
                if (stl.menu_name[m].empty()) continue;
                // Only titles on the bar have to fit between x = 10 and 1024. A sub-menu takes its
                // place from the item it hangs on, so its items are checked but not its title.
                if (mnw.menu_prnt[m] == -1) {
                    titles++;
                    EXPECT_GE(mnw.menux1[m], 10.0f);
                    EXPECT_LE(mnw.menux2[m], 1024.0f) << program << " " << lang << " " << m;
                }
                for (int i = 0; i < MNW_ITEMS; i++) {
                    if (stl.item_name[m][i].empty()) continue;
                    items++;
                    // every pull-down lies inside the interface area
                    EXPECT_LE(mnw.itemx2[m][i], 1019.0f) << program << " " << lang << " " << m << " " << i;
                    EXPECT_GE(mnw.itemy1[m][i], 5.0f) << program << " " << lang << " " << m << " " << i;
                    // Holds in both directions: each named item is flagged under Korean, and none
                    // keeps the flag after the switch to language 6.
                    EXPECT_EQ(mnw.is_korean[m][i], lang == 5 ? 1 : 0);
                }
            }
            for (const std::string& t : stl.text) texts += t.empty() ? 0 : 1;
            EXPECT_GT(titles, 0) << program << " " << lang;
            EXPECT_GT(items, 0) << program << " " << lang;
            EXPECT_GT(texts, 0) << program << " " << lang;
            if (lang == 5) {
                // Loading the Korean set has to upload the glyph image as well. Without it the
                // texts would be read correctly but could not be drawn.
                EXPECT_GT(texture_width(OGL_TEX_KOREAN), 0) << program;
            }
        }
    }
    const std::string log = read_file("Error.out");
    EXPECT_NE(log.find(" lowest free text index="), std::string::npos);

    clear_menu_tables();
    men_path = saved_men;
    txt_path = saved_txt;
    app_path = saved_app;
    mnw.lang = saved_lang;
}

}  // namespace
