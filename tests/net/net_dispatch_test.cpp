// The reader acting on each label, its trace, and what it does with
// datagrams that are short, oversized, of the wrong size, out of range or
// from a stranger: dropped and counted, never a crash or a fatal alert.
#include "tests/net/net_fixture.h"

#include <cmath>

namespace {

// Adds nothing to NetTest but the name of the group. The tests send from a peer, run the reader
// with listen() and then look at what it left behind: the recorded calls, the drop counters, the
// log and the shared net and mnw state.
class NetDispatch : public NetTest {};

// One table row as on the wire: index, first value, six zeros, last value, together 4 + 8 * 4 = 36
// bytes.
std::string row(int index, float first, float last)
{
    std::string r = be32((uint32_t)index) + be_float(first);
    for (int v = 1; v < 7; v++) r += be_float(0.0f);
    return r + be_float(last);
}

bool contains(const std::string& hay, const std::string& needle) { return hay.find(needle) != std::string::npos; }

}  // namespace

TEST_F(NetDispatch, ShortDatagramWritesTheWarning)
{
    // Three bytes minus the 5 of label and index give the length of -2 quoted in the warning.
    peer.send_raw("DAT");
    listen();
    EXPECT_TRUE(contains(error_log(),
                         "\nWarning! Bad UDP data! Remember, the length must be the size of your data "
                         "structure or message, plus 5 for packaging\nThis length is -2 (in bytes, NOT "
                         "including the 4-byte label and 1-byte index.\nlabel    [0->3]=DAT (4-digit "
                         "label to be used by Aviora)\n"));
    EXPECT_EQ(net_drops[NET_DROP_SHORT], 1);
}

TEST_F(NetDispatch, DataRowsReachTheTableAndAPartialRowIsIgnored)
{
    // Two rows of 36 bytes and 8 bytes more, too few for a third row: the two are applied and the
    // rest is skipped.
    peer.send("DATA", row(3, 1.5f, -2.0f) + row(17, 4.0f, 8.0f) + std::string(8, '\1'));
    listen();
    EXPECT_EQ(g_net_calls, (std::vector<std::string>{"in_out_dat(0,3,0,1.5,-2)", "in_out_dat(0,17,0,4,8)"}));
}

TEST_F(NetDispatch, SelectionsFailuresAndSlotCommands)
{
    peer.send("DSEL", be32(261) + be32(7));
    peer.send("DCOC", be32(9));
    listen();
    // Selection 261 reaches row 5 because its lowest byte counts: 261 - 256 = 5.
    EXPECT_EQ(mnw.Binet[5], 1);
    EXPECT_EQ(mnw.Binet[7], 1);
    EXPECT_EQ(mnw.Breal[9], 1);
    peer.send("USEL", be32(5));
    peer.send("UCOC", be32(9));
    listen();
    EXPECT_EQ(mnw.Binet[5], 0);
    // Taking back row 5 must leave row 7, selected by the same earlier datagram, as it was.
    EXPECT_EQ(mnw.Binet[7], 1);
    EXPECT_EQ(mnw.Breal[9], 0);

    struct Case {
        const char* label;
        std::string payload;
        int system, stat;
    };
    // A system number past the end is held to the last one, 200 becoming 169, and an empty payload
    // means system 0. "FAIL" stores 6 and "RECO" stores 0.
    for (const Case& c : {Case{"FAIL", be32(200), 169, 6}, Case{"FAIL", "", 0, 6}, Case{"FAIL", be32(12), 12, 6},
                          Case{"RECO", be32(12), 12, 0}}) {
        // 3 is neither of the two expected results, so a datagram without effect fails the check.
        flt[0].fail_stat[c.system] = 3;
        peer.send(c.label, c.payload);
        listen();
        EXPECT_EQ(flt[0].fail_stat[c.system], c.stat) << c.label << " " << c.system;
    }

    // "ISET": texts copied within their fields; the slot resolves later
    std::string iset = be32(25) + std::string("127.0.0.9", 9) + std::string(7, '\0') + std::string("4900123", 6) +
                       std::string(2, '\0') + be32(1);
    peer.send("ISET", iset);
    listen();
    EXPECT_STREQ(net.their_ip_str[25], "127.0.0.9");
    // The sender filled all six bytes with 490012 and left no terminator; the last place is needed
    // for the NUL, so five digits remain.
    EXPECT_STREQ(net.their_port_str[25], "49001");
    EXPECT_EQ(net.use_ip[25], 1);
    EXPECT_EQ(net.got_ip[25], 0);
}

TEST_F(NetDispatch, FixedSizeRecordsNeedTheirExactSize)
{
    // Known values that the 12-byte record must leave untouched: a record of the wrong size is
    // refused whole, not cut to fit.
    net_gset = {4, 1.0f};
    peer.send("GSET", be32(1) + be_float(2.0f) + be32(3));
    listen();
    EXPECT_TRUE(g_net_calls.empty());
    EXPECT_EQ(net_gset.index, 4);
    EXPECT_TRUE(contains(error_log(), "I could not apply the GSET message! I recieved 12 bytes"));
    EXPECT_EQ(net_drops[NET_DROP_SIZE], 1);

    peer.send("GSET", be32(21) + be_float(60.0f));
    listen();
    EXPECT_EQ(g_net_calls, std::vector<std::string>{"handle_GSET"});
    EXPECT_EQ(net_gset.index, 21);
    EXPECT_EQ(net_gset.change_it_to, 60.0f);
}

TEST_F(NetDispatch, PerIndexRecordAndTraceLines)
{
    mnw.track_net = 1;
    // The reader stamps this time on the slot that sent, which is how con_time[7] becomes 12.5.
    mnw.real_time = 12.5f;
    peer.send("TEST", "", 7);
    peer.send("TEST", "", 200);  // past the 40 roles: no record of its own
    listen();
    EXPECT_EQ(net.con_time[7], 12.5f);
    // The address is kept in network byte order, so the expected value goes through htonl as well.
    EXPECT_EQ(net.con_ip_int[7], (int)htonl(INADDR_LOOPBACK));
    const std::string log = error_log();
    EXPECT_TRUE(contains(log,
                         "\nRECEIVE: time=12.5. Recieving label TEST. The length is 5, and char-4 is 7, "
                         "ip_from_str=127.0.0.1, going into buffer="));
    EXPECT_TRUE(contains(log, ". (ip int=" + std::to_string((int)htonl(INADDR_LOOPBACK)) + ", our ip int=" +
                                  std::to_string(net.our_ip_int) + ")\n"));

    // sends: an empty payload makes 5 bytes; a port text that is no number
    // sends to 65535
    char none[4] = {};
    NET_send("TEST", none, 0, 18);
    const std::vector<std::string> got = peer.received();
    ASSERT_EQ(got.size(), 1u);
    // The fifth byte is the slot number: 0x12 is 18.
    EXPECT_EQ(got[0], std::string("TEST\x12", 5));
    EXPECT_TRUE(contains(error_log(),
                         "SEND: time=12.5, label=TEST to IP 127.0.0.1. The length is 5 and "
                         "net.use_ip=1, net.got_ip=1. send failed=0 (0=not failed, 1=failed).\n\n"));

    sockaddr_in at = {};
    at.sin_family = AF_INET;
    at.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    at.sin_port = htons(65535);
    const int fd = socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    // Another program may hold the port; bind then fails and this check is skipped instead of
    // failing the test.
    if (bind(fd, reinterpret_cast<sockaddr*>(&at), sizeof at) == 0) {
        std::snprintf(net.their_port_str[18], NET_PORT_STR_DIM, "abc");
        NET_send("TEST", none, 0, 18);
        pollfd p = {fd, POLLIN, 0};
        EXPECT_EQ(poll(&p, 1, 200), 1) << "nothing arrived at port 65535";
    }
    close(fd);

    // With puff1 set the reader writes the traffic line and starts both counters again from 0.
    // Bytes are divided by 1000, so 2500 is shown as 2.5.
    mnw.puff1 = 1;
    mnw.bps_snd = 2500;
    NET_listen();
    EXPECT_TRUE(contains(error_log(), "WE ARE SENDING      2.5 kilo-bytes per second\nWE ARE RECEIVING "));
    EXPECT_EQ(mnw.bps_snd, 0);
    EXPECT_EQ(mnw.bps_rcv, 0);
}

// An "ISET" payload as a peer writes it: slot, address text (16), port
// text (6), two bytes of padding, enable flag.
static std::string iset(int slot, const std::string& ip, const std::string& port)
{
    // Cuts long texts and fills short ones with NUL, so the payload is 32 bytes for whatever texts
    // are given. A text of full width carries no terminator.
    std::string ip_field = ip.substr(0, 16), port_field = port.substr(0, 6);
    ip_field.resize(16, '\0');
    port_field.resize(6, '\0');
    return be32((uint32_t)slot) + ip_field + port_field + std::string(2, '\0') + be32(1);
}

TEST_F(NetDispatch, BadDatagramsAreDroppedAndCountedByReason)
{
    Peer stranger("127.0.0.2");
    struct Case {
        const char* what;
        std::string bytes;
        const Peer* from;
        net_drop_reason reason;
    };
    // The bytes are label, slot character and payload; \x12 is slot 18 and \x16 slot 22. The
    // reason is the one counter that must move, so a case with several faults has to be dropped
    // for the one named here.
    const Case cases[] = {
        {"short", "QUI", &peer, NET_DROP_SHORT},
        {"oversized", "MESS\x12" + std::string(3000, 'x'), &peer, NET_DROP_OVERSIZED},
        {"no label", std::string("\0ATA\x12", 5) + row(1, 0, 0), &peer, NET_DROP_LABEL},
        {"wrong size", "SNAP\x12" + std::string(259, '\0'), &peer, NET_DROP_SIZE},
        {"300 selections", "DSEL\x12" + std::string(1200, '\0'), &peer, NET_DROP_RANGE},
        {"row 200", "DSEL\x12" + be32(3) + be32(200), &peer, NET_DROP_RANGE},
        {"data row 200", "DATA\x12" + row(200, 1, 1), &peer, NET_DROP_RANGE},
        {"data not a number", "DATA\x12" + row(2, std::nanf(""), 1), &peer, NET_DROP_RANGE},
        {"slot 40", "ISET\x12" + be32(40) + std::string(24, '\0') + be32(1), &peer, NET_DROP_RANGE},
        {"slot -1", "ISET\x12" + be32(0xFFFFFFFF) + std::string(24, '\0') + be32(1), &peer, NET_DROP_RANGE},
        {"address 999.1.1.1", "ISET\x12" + iset(7, "999.1.1.1", "49001"), &peer, NET_DROP_RANGE},
        {"no address", "ISET\x12" + iset(7, "", "49001"), &peer, NET_DROP_RANGE},
        {"port abcde", "ISET\x12" + iset(7, "127.0.0.9", "abcde"), &peer, NET_DROP_RANGE},
        {"port 0", "ISET\x12" + iset(7, "127.0.0.9", "0"), &peer, NET_DROP_RANGE},
        {"port 99999", "ISET\x12" + iset(7, "127.0.0.9", "99999"), &peer, NET_DROP_RANGE},
        {"aircraft 99", "PMAP\x12" + std::string("500000050000000000000000000099"), &peer, NET_DROP_RANGE},
        {"latitude 91", "PMAP\x12" + std::string("500000059100000000000000000000"), &peer, NET_DROP_RANGE},
        {"pmap not digits", "PMAP\x12" + std::string("50000005000000000000000000000x"), &peer, NET_DROP_RANGE},
        {"pmap short", "PMAP\x12" + std::string("5000000"), &peer, NET_DROP_SIZE},
        // longitude, latitude, heading, height, speed, aircraft: in orbit and beyond
        {"pmap speed 99999", "PMAP\x12" + std::string("50000005000000" "000" "001000" "99999" "03"), &peer, NET_DROP_RANGE},
        {"pmap height 999999", "PMAP\x12" + std::string("50000005000000" "000" "999999" "00120" "03"), &peer,
         NET_DROP_RANGE},
        {"pmap height 999999, user", "PMAP\x12" + std::string("50000005000000" "000" "999999" "00120" "00"), &peer,
         NET_DROP_RANGE},
        {"pmap heading 999", "PMAP\x12" + std::string("50000005000000" "999" "001000" "00120" "03"), &peer,
         NET_DROP_RANGE},
        {"pmap speed not digits", "PMAP\x12" + std::string("50000005000000" "000" "001000" "0x120" "03"), &peer,
         NET_DROP_RANGE},
        {"stranger's quit", "QUIT\x12", &stranger, NET_DROP_STRANGER},
        {"stranger's short", "QU", &stranger, NET_DROP_STRANGER},
        {"ping, search off", "PING\x16", &stranger, NET_DROP_DISCOVERY},
        {"echo, search off", "ECHO\x16", &peer, NET_DROP_DISCOVERY},
    };
    // Row 3 comes before the bad row 200 in one of the datagrams. Still finding 0 afterwards shows
    // that the list is checked as a whole before a row is selected.
    mnw.Binet[3] = 0;
    for (const Case& c : cases) {
        net_drops_reset();
        // Without this the limit on repeated warnings would silence the later cases, whose log
        // text is checked below.
        net_warnings_reset();
        g_net_calls.clear();
        // The log keeps growing through the test; its length now marks where the text about this
        // datagram begins.
        const size_t logged = error_log().size();
        c.from->send_raw(c.bytes);
        listen();
        EXPECT_EQ(net_drops[c.reason], 1) << c.what;
        // The sum over the reasons must be 1 as well, so a datagram is not counted under two
        // reasons.
        EXPECT_EQ(drops(), 1) << c.what;
        EXPECT_TRUE(g_net_calls.empty()) << c.what << ": " << (g_net_calls.empty() ? "" : g_net_calls[0]);
        // a value out of range is told with the peer that sent it
        if (c.reason == NET_DROP_RANGE) {
            const std::string line = error_log().substr(logged);
            EXPECT_TRUE(contains(line, std::string(" packet from 127.0.0.1 (slot 18): "))) << c.what << ": " << line;
        }
    }
    EXPECT_EQ(mnw.Binet[3], 0) << "a dropped selection selects nothing";
    EXPECT_EQ(net.use_ip[22], 0);
    EXPECT_EQ(net.use_ip[7], 0) << "a dropped ISET enables nothing";
    EXPECT_STREQ(net.their_ip_str[7], "");

    // an ISET flood re-addresses a slot a few times a second at most
    net_drops_reset();
    // The clock stands still during the flood: slot 7 is accepted and the nine datagrams for slots
    // 8 to 16 are dropped. A quarter of a second later the next one is accepted.
    mnw.real_time = 50.0f;
    for (int i = 0; i < 10; i++) peer.send("ISET", iset(7 + i, "127.0.0.9", "49001"));
    listen();
    EXPECT_EQ(net.use_ip[7], 1);
    for (int k = 8; k < 17; k++) EXPECT_EQ(net.use_ip[k], 0) << k;
    EXPECT_EQ(net_drops[NET_DROP_RATE], 9);
    mnw.real_time = 50.25f;
    peer.send("ISET", iset(8, "127.0.0.9", "49001"));
    listen();
    EXPECT_EQ(net.use_ip[8], 1);

    // one count line a second, and each kind of warning at most once a second
    net_drops_reset();
    net_warnings_reset();
    // Five short datagrams, five "GSET" records of 3 bytes instead of 8 and one from the stranger
    // add up to the 11 in the count line.
    for (int i = 0; i < 5; i++) peer.send_raw("AB");
    for (int i = 0; i < 5; i++) peer.send("GSET", "123");
    stranger.send("MESS", "hello");
    // Lets the reader write its count line during the next listen().
    mnw.puff1 = 1;
    listen();
    const std::string log = error_log();
    EXPECT_TRUE(contains(log, "UDP: dropped 11 datagrams in the last second: short 5, unknown sender 1, wrong size 5.\n"));
    size_t warnings = 0, mismatches = 0;
    // The step past each match keeps find from returning the same place again.
    for (size_t at = 0; (at = log.find("Warning! Bad UDP data!", at)) != std::string::npos; at++) warnings++;
    for (size_t at = 0; (at = log.find("I could not apply the GSET", at)) != std::string::npos; at++) mismatches++;
    EXPECT_EQ(warnings, 2u) << "the earlier short datagram and one of these five";
    // Five records of the wrong size arrived but one warning is written, while the count line
    // still reports all five.
    EXPECT_EQ(mismatches, 1u);
}
