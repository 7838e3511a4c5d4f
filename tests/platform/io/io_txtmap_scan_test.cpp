// The number scanners over mapped text and the end-line test of the text
// databases: token rules, bounds, and the real scanner against glibc's
// correctly rounded strtof.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/io/io.h"

namespace {

const unsigned char* bytes(const std::string& s) { return (const unsigned char*)s.data(); }

TEST(TxtMapScan, IntegerTokens)
{
    struct Case {
        std::string text;
        int value;
        int end;
    };
    const Case cases[] = {
        {"42 7", 42, 3},       // the blank after the token is consumed
        {"   -17\n", -17, 7},  // leading blanks, sign, line end consumed
        {"-+5 ", 5, 4},        // a '+' after the '-' makes it positive again
        {"+8", 8, 2},
        {"1\t2 ", 1 * 100 + (9 - 48) * 10 + 2, 4},  // a tab is taken as a digit
        {"\r\n", 0, 1},                             // a line end alone: 0, and only the CR goes
        {"", 0, 0},
        {"4294967297 ", 1, 11},  // past 32 bits: wraps, no overflow
        {"-2147483648 ", INT32_MIN, 12},
        {"99999999999999999999", 1661992959, 20},  // (10^20 - 1) mod 2^32
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.text);
        int c = 0;
        EXPECT_EQ(TXT_MAP_int_scan(bytes(k.text), &c, int(k.text.size())), k.value);
        EXPECT_EQ(c, k.end);
    }
}

TEST(TxtMapScan, RealTokens)
{
    struct Case {
        std::string text;
        float value;
        int end;
    };
    const Case cases[] = {
        {"47.5 ", 47.5f, 5},
        {"  -122.25\r\n", -122.25f, 10},
        {"1-2 ", -12.0f, 4},  // a sign anywhere in the token applies to all of it
        {"5. ", 5.0f, 3},
        {".25", 0.25f, 3},
        {"1\t0", 1.0f * 100 + (9 - 48) * 10 + 0, 3},
        {"\n", 0.0f, 1},
        {"", 0.0f, 0},
        {"1e5 ", float(1 * 10 + ('e' - 48)) * 10 + 5, 4},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.text);
        for (int single : {0, 1}) {
            int c = 0;
            EXPECT_EQ(TXT_MAP_flt_scan(bytes(k.text), &c, int(k.text.size()), single), k.value) << single;
            EXPECT_EQ(c, k.end);
        }
    }
    // out of float range: an infinity, never an undefined conversion
    const std::string huge(60, '9');
    int c = 0;
    EXPECT_TRUE(std::isinf(TXT_MAP_flt_scan(bytes(huge), &c, int(huge.size()))));
}

TEST(TxtMapScan, ScannersStopAtTheLengthGiven)
{
    // "12" followed by bytes the scanners must not see
    const std::string text = "12345 99\n";
    int c = 0;
    EXPECT_EQ(TXT_MAP_int_scan(bytes(text), &c, 2), 12);
    EXPECT_EQ(c, 2);
    c = 0;
    EXPECT_EQ(TXT_MAP_flt_scan(bytes(text), &c, 3), 123.0f);
    EXPECT_EQ(c, 3);
    c = 3;
    EXPECT_EQ(TXT_MAP_int_scan(bytes(text), &c, 3), 0);
    EXPECT_EQ(c, 3);
}

TEST(TxtMapScan, EndLine)
{
    struct Case {
        std::string text;
        int pos;
        int go_on;
    };
    const Case cases[] = {
        {"99\n", 0, 0},
        {"99\r\n", 0, 0},
        {"99", 0, 1},     // fewer than three bytes: not an end line
        {"99 \n", 0, 1},  // a blank after the digits
        {"999\n", 0, 1},
        {" 99\n", 0, 1},  // not at the start of the line
        {"10 1\n99\n", 5, 0},
        {"abc", 3, 0},  // at the end
        {"", 0, 0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.text);
        EXPECT_EQ(TXT_MAP_continue(bytes(k.text), k.pos, int(k.text.size())), k.go_on);
    }
}

// The simulator's real token against glibc's strtof (correctly rounded) on
// generated decimals of up to six places.
TEST(TxtMapScan, RealTokenEqualsCorrectlyRoundedStrtof)
{
    uint64_t state = 0x9E3779B97F4A7C15ull;
    auto next = [&state] {
        state ^= state << 13;
        state ^= state >> 7;
        state ^= state << 17;
        return state;
    };
    char text[64];
    int mismatches = 0;
    for (int n = 0; n < 100000; n++) {
        const int places = int(next() % 7);
        const uint64_t whole = next() % (n % 3 == 0 ? 1000000ull : 400ull);
        uint64_t frac = next();
        uint64_t scale = 1;
        for (int k = 0; k < places; k++) scale *= 10;
        frac %= scale;
        const bool neg = (next() & 1) != 0;
        if (places > 0)
            std::snprintf(text, sizeof text, "%s%llu.%0*llu", neg ? "-" : "", (unsigned long long)whole, places,
                          (unsigned long long)frac);
        else
            std::snprintf(text, sizeof text, "%s%llu", neg ? "-" : "", (unsigned long long)whole);
        const float want = std::strtof(text, nullptr);
        int c = 0;
        const float got = TXT_MAP_flt_scan((const unsigned char*)text, &c, int(std::strlen(text)));
        if (std::memcmp(&got, &want, sizeof got) != 0 && ++mismatches <= 5)
            ADD_FAILURE() << text << " gave " << got << ", strtof " << want;
    }
    EXPECT_EQ(mismatches, 0);
}

}  // namespace
