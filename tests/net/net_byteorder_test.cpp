// Payloads between host order and the wire's big-endian order, and the
// exact-size copy through which a fixed-size record is accepted.
#include "tests/net/net_fixture.h"

namespace {

// A payload of n bytes numbered 0, 1, 2, ... (mod 256).
std::vector<unsigned char> counting(int n)
{
    std::vector<unsigned char> v((size_t)n);
    // A byte's value is its own starting position, so after a turn the value tells where the byte
    // came from; past 255 it wraps, and byte 300 holds 44.
    for (int i = 0; i < n; i++) v[(size_t)i] = (unsigned char)i;
    return v;
}

// How the bytes from..to-1 of a counting payload come out: "kept", turned
// as 4-byte "words" or as 8-byte "doubles".
void expect_range(const std::vector<unsigned char>& v, int from, int to, const char* how,
                  const char* label)
{
    const int unit = std::strcmp(how, "doubles") == 0 ? 8 : 4;
    for (int i = from; i < to; i++) {
        int want = i;
        if (std::strcmp(how, "kept") != 0) {
            // Units are counted from the start of the range, not from byte 0. With from = 8 and
            // 4-byte words, byte 13 gives base 12 and want 12 + 3 - 1 = 14.
            const int base = from + (i - from) / unit * unit;
            want = base + unit - 1 - (i - base);
        }
        // A failed ASSERT returns from this helper alone; the calling test goes on to its next
        // range.
        ASSERT_EQ(v[(size_t)i], (unsigned char)want) << label << " byte " << i << " (" << how << ")";
    }
}

}  // namespace

TEST(NetByteOrder, EachLabelTurnsItsNumbersAndKeepsItsText)
{
    struct Range {
        int from, to;
        const char* how;
    };
    // The ranges of a case must join without gaps from 0 to len, because a byte outside them would
    // go unchecked by expect_range.
    struct Case {
        const char* label;
        int len;
        std::vector<Range> ranges;
    };
    const Case cases[] = {
        {"DATA", 72, {{0, 72, "words"}}},
        {"PAPT", 20, {{0, 8, "kept"}, {8, 20, "words"}}},
        {"ISET", 32, {{0, 4, "words"}, {4, 28, "kept"}, {28, 32, "words"}}},
        {"SNAP", 260, {{0, 8, "words"}, {8, 32, "doubles"}, {32, 136, "words"}, {136, 260, "kept"}}},
        {"STAT", 108, {{0, 32, "kept"}, {32, 108, "words"}}},
        {"VEHA", 400, {{0, 4, "words"}, {4, 268, "doubles"}, {268, 400, "words"}}},
        {"OBJL", 48, {{0, 4, "words"}, {4, 28, "doubles"}, {28, 48, "words"}}},
        {"MESS", 37, {{0, 37, "kept"}}},
        {"PMAP", 30, {{0, 30, "kept"}}},
        {"XXXX", 8, {{0, 8, "words"}}},
    };
    for (const Case& c : cases) {
        std::vector<unsigned char> v = counting(c.len);
        rev_bytes(reinterpret_cast<char*>(v.data()), c.len, c.label);
        for (const Range& r : c.ranges) expect_range(v, r.from, r.to, r.how, c.label);
        // Reversing a unit twice restores it, but just when the label picks the same layout both
        // times.
        rev_bytes(reinterpret_cast<char*>(v.data()), c.len, c.label);
        EXPECT_EQ(v, counting(c.len)) << c.label << ": turning twice gives the record back";
    }
}

TEST(NetByteOrder, NothingPastThePayloadChanges)
{
    // A payload cut inside a word or inside a double: its whole words turn,
    // the cut tail and the bytes after it stay.
    struct Case {
        const char* label;
        int len;
        int whole_words_end;
    };
    // "SNAP" with 12 bytes turns its two leading words; the double starting at byte 8 has 4 of its
    // 8 bytes, so it stays. "VEH1" with 10 turns one word and leaves 6 bytes of a double.
    for (const Case& c : {Case{"DATA", 6, 4}, Case{"FAIL", 2, 0}, Case{"SNAP", 12, 8}, Case{"VEH1", 10, 4}}) {
        // The buffer is longer than the len passed on, so a write past the payload shows up as a
        // changed byte.
        std::vector<unsigned char> v = counting(64);
        rev_bytes(reinterpret_cast<char*>(v.data()), c.len, c.label);
        expect_range(v, 0, c.whole_words_end, "words", c.label);
        expect_range(v, c.whole_words_end, 64, "kept", c.label);
    }
}

TEST(NetByteOrder, IsetTextsArriveReadable)
{
    // as a big-endian peer writes the record
    std::string wire = be32(21) + std::string("127.0.0.7\0\0\0\0\0\0\0", 16) + std::string("49001\0", 6) +
                       std::string(2, '\0') + be32(1);
    // The fields add up to 4 + 16 + 6 + 2 + 4 = 32 bytes. The memcpy below reads sizeof r bytes,
    // so a shorter string has to stop the test here.
    ASSERT_EQ(wire.size(), sizeof(iset_struct));
    rev_bytes(wire.data(), (long)wire.size(), "ISET");
    iset_struct r;
    std::memcpy(&r, wire.data(), sizeof r);
    EXPECT_EQ(r.index, 21);
    EXPECT_STREQ(r.their_ip_str, "127.0.0.7");
    EXPECT_STREQ(r.their_port_str, "49001");
    EXPECT_EQ(r.use_ip, 1);
}

TEST(NetByteOrder, LoadStructTakesOnlyTheExactSize)
{
    // Opening a stream that is already open fails, and an old error state would block writing,
    // hence close and clear first.
    if (xer.is_open()) xer.close();
    xer.clear();
    xer.open("Error.out", std::ios::out | std::ios::trunc);
    // Warnings are limited in rate, so one given earlier could hold back the message expected
    // below.
    net_warnings_reset();
    gset_struct rec = {7, 2.5f};
    const char src[8] = {1, 2, 3, 4, 5, 6, 7, 8};

    EXPECT_EQ(util_load_struct("GSET", 7, 8, &rec, src), 0);
    EXPECT_EQ(rec.index, 7);
    EXPECT_EQ(rec.change_it_to, 2.5f);
    // The file is read through a second stream while xer stays open, so its buffer must reach the
    // file first.
    xer.flush();
    std::ifstream in("Error.out");
    std::string line;
    std::getline(in, line);
    EXPECT_EQ(line,
              "I could not apply the GSET message! I recieved 7 bytes is the length I received "
              "after the packaging. bytes but needed 8 bytes is the size of the structure that I "
              "have to fill. bytes!");

    EXPECT_EQ(util_load_struct("GSET", 8, 8, &rec, src), 1);
    EXPECT_EQ(std::memcmp(&rec, src, 8), 0);
}
