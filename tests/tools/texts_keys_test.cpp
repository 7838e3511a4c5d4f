// The simulator's key map "Instructions:keys:Aviora.txt", which is also the
// key list a user reads: 97 commands, each on its own key or "(no key)",
// none on a key that another key of the keyboard types or that the
// simulator keeps for itself; then the keys it keeps, throttle first. The
// whole file is UTF-8.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "texts_readers.h"

namespace texts_keys_test {

using namespace texts_test;

namespace {

KeyFile keys() { return read_key_file(app_dir() + "/Instructions/keys/Aviora.txt"); }

// Characters that reach the key dispatcher from other keys of the keyboard:
// Delete ('.'), keypad 7, 9 and 0 ('g', 'i', '`'), the keypad's operator
// keys ('j' to 'o'), Page Up, Page Down, End and Home ('!', '"', '#', '$'),
// Print Screen (','), the system keys ('[', '\', ']'), and the blank and
// Return, which fire and open the ATC menu.
const std::string taken_by_other_keys = ".gi`jklmno!\"#$,[\\] \r";

}  // namespace

TEST(TextsKeys, CommandLinesThenTheKeysTheSimulatorKeeps)
{
    KeyFile f = keys();
    ASSERT_EQ(f.error, "");
    ASSERT_EQ(f.key.size(), 97u);
    // a pilot without a stick finds the throttle, propeller (a helicopter's
    // collective) and mixture keys
    ASSERT_GE(f.after.size(), 7u);
    EXPECT_EQ(f.after[0], "Keys of their own (not read from this list):");
    for (const char* want : {"F1 throttle back", "F2 throttle forward",
                             "F5 propeller lever back; on a helicopter, collective down",
                             "F6 propeller lever forward; on a helicopter, collective up", "F9 mixture leaner",
                             "Insert mixture richer"}) {
        bool found = false;
        for (const std::string& l : f.after) found = found || l.rfind(want, 0) == 0;
        EXPECT_TRUE(found) << want;
    }
}

TEST(TextsKeys, FileIsUtf8)
{
    std::string bytes;
    ASSERT_TRUE(read_bytes(app_dir() + "/Instructions/keys/Aviora.txt", bytes));
    for (size_t i = 0; i < bytes.size();) {
        const unsigned char c = static_cast<unsigned char>(bytes[i]);
        const int more = c < 0x80 ? 0 : (c & 0xE0) == 0xC0 ? 1
                                    : (c & 0xF0) == 0xE0   ? 2
                                    : (c & 0xF8) == 0xF0   ? 3
                                                           : -1;
        ASSERT_GE(more, 0) << "byte " << i << " starts no UTF-8 character";
        ASSERT_LE(i + more, bytes.size() - 1) << "cut-short character at byte " << i;
        for (int k = 1; k <= more; k++)
            ASSERT_EQ(static_cast<unsigned char>(bytes[i + k]) & 0xC0, 0x80) << "byte " << i + k;
        i += 1 + more;
    }
}

TEST(TextsKeys, EveryCommandHasItsOwnKey)
{
    KeyFile f = keys();
    ASSERT_EQ(f.error, "");
    std::map<unsigned char, int> seen;
    for (int i = 0; i < 97; i++) {
        if (f.keyless[i]) continue;
        auto [it, fresh] = seen.emplace(f.key[i], i);
        EXPECT_TRUE(fresh) << "commands " << it->second << " and " << i << " share key " << int(f.key[i]);
        EXPECT_EQ(taken_by_other_keys.find(static_cast<char>(f.key[i])), std::string::npos)
            << "command " << i << " is on a key another key types: " << f.key[i];
        EXPECT_GT(f.key[i], ' ') << "command " << i;
        EXPECT_LT(f.key[i], 127) << "command " << i;
    }
}

TEST(TextsKeys, DeviceCommandsHaveTypedKeys)
{
    // Commands that joysticks, the flight console, the autopilot panels and
    // the map issue through their key, and the commands a pilot needs most,
    // sit on printable keys.
    KeyFile f = keys();
    ASSERT_EQ(f.error, "");
    const int device[] = {0, 1, 2, 3, 4, 5, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 20, 62, 63, 66, 67,
                          68, 69, 70, 71, 72, 73, 74, 76, 77, 89, 90};
    for (int c : device) {
        EXPECT_GT(f.key[c], ' ') << "command " << c;
        EXPECT_LT(f.key[c], 127) << "command " << c;
    }
    // Commands 19 and 21 do nothing; they must not take a typed key.
    for (int c : {19, 21}) EXPECT_TRUE(f.keyless[c]) << "command " << c;
    // Zoom stays on the keys the map and the scenery editor use.
    EXPECT_EQ(f.key[89], '=');
    EXPECT_EQ(f.key[90], '-');
}

TEST(TextsKeys, InstructionsNameTheKeysOfTheMap)
{
    // The instruction paragraphs name keys; those keys must be the map's.
    KeyFile k = keys();
    TextFile t = read_text_file(app_dir() + "/Resources/text/english/Aviora.txt");
    ASSERT_EQ(t.error, "");
    const std::string& gear = t.text[903];
    EXPECT_NE(gear.find(std::string("Gear ") + static_cast<char>(k.key[5])), std::string::npos) << gear;
    const std::string& ap = t.text[905];
    EXPECT_EQ(ap.rfind(std::string(1, static_cast<char>(k.key[9])) + " switches the autopilot off", 0), 0u) << ap;
}

TEST(TextsKeys, ReaderTakesTheFirstCharacterOfEachLine)
{
    const std::string path = "texts_keys_case.txt";
    std::string body = "I\n2 version\n";
    for (int i = 0; i < 97; i++) body += (i == 3 ? std::string(" blank key") : std::string(1, 'A' + i % 26) + " cmd") + "\n";
    {
        std::ofstream out(path, std::ios::binary);
        out << body;
    }
    KeyFile f = read_key_file(path);
    ASSERT_EQ(f.error, "");
    EXPECT_EQ(f.key[0], 'A');
    EXPECT_EQ(f.key[3], ' ');
    EXPECT_EQ(f.key[96], 'A' + 96 % 26);
    {
        std::ofstream out(path, std::ios::binary);
        out << "I\n2 version\na\nb\n";
    }
    EXPECT_NE(read_key_file(path).error, "");
    {
        std::ofstream out(path, std::ios::binary);
        out << "I\n1 version\n";
    }
    EXPECT_NE(read_key_file(path).error, "");
}

}  // namespace texts_keys_test
