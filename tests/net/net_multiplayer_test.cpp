// Aircraft, status, snapshots, settings, airport starts, sounds and objects
// from other machines: each record sent as a peer writes it (big-endian)
// through the loopback socket, then what changed is read back.
#include "tests/net/net_fixture.h"

#include "aircraft/aircraft.h"
#include "records/rec_msc.h"
#include "records/rec_stg.h"
#include "render/render.h"
#include "tests/aircraft/acf_load_fixture.h"
#include "tests/support/text_table.h"
#include "sim/sim.h"
#include "sim/sim_screens.h"
#include "world/world.h"

#include <cmath>
#include <filesystem>

namespace net_multiplayer_test {

namespace {

// A host-order record in the wire's byte order.
template <typename T>
std::string wire(T rec, const char* label)
{
    // The record comes in by value, so reversing it in place touches only this copy. The caller's
    // record stays in host order and can be edited and sent again, as the VEHA and STAT cases do.
    rev_bytes(reinterpret_cast<char*>(&rec), sizeof rec, label);
    return std::string(reinterpret_cast<const char*>(&rec), sizeof rec);
}

// Gives the address in network byte order, the form in which the slots keep it in ip_from_int. The
// text must be a valid dotted address, because the result of inet_pton is not looked at.
uint32_t ip_of(const char* dotted)
{
    in_addr a;
    inet_pton(AF_INET, dotted, &a);
    return a.s_addr;
}

}  // namespace

// Adds to the loopback socket of NetTest a known set of aircraft slots and, on request, a program
// folder on disk. Cases send through peer, call listen() and then read globals or g_net_calls.
class NetMultiplayer : public NetTest {
protected:
    void SetUp() override
    {
        // The base goes first: it takes the copies of flt, stg, atm and con that are put back
        // after the case, so everything changed in those records below is undone again.
        NetTest::SetUp();
        // Converting between latitude/longitude and local metres needs a planet radius. One that
        // is already set is kept.
        if (con.planet_rad == 0.0f) con.planet_rad = 6378145.0f;
        // With no address in any slot, every slot is free to be given to a peer. An update_type of
        // 1 differs from the 2 that a peer's aircraft gets, so a slot being taken over shows.
        for (int i = 0; i < FLT_SLOTS; i++) {
            flt[i].ip_from_int = 0;
            flt[i].update_type = 1;
        }
        stg.numacf = 1;
        // Slots are stamped with this clock when a peer is heard, so 12.5 is the value looked for
        // in last_time_rcvd.
        mnw.real_time = 12.5f;
        net_sounds_reset();
        net_objects_reset();
    }

    // A program folder holding `files`; the program's paths point into it.
    std::string app_folder(const std::vector<std::string>& files)
    {
        // The path is absolute and ends in a slash, so file names can be appended directly.
        // Expected calls are built from the same string. Removing the old folder first keeps files
        // of an earlier case from being found.
        const std::string folder = std::filesystem::current_path().string() + "/mp_app/";
        std::filesystem::remove_all(folder);
        for (const std::string& f : files) {
            std::filesystem::create_directories(std::filesystem::path(folder + f).parent_path());
            // One letter is enough for a file to exist, but it is no valid aircraft. Cases that
            // need a loadable one overwrite it with flyable_acf().
            std::ofstream(folder + f) << "x";
        }
        MACIBM_set_paths(folder, APP_SIMULATOR);
        return folder;
    }

    // A light single that can be flown, written at `rel` in the program
    // folder, with its airfoil.
    static void flyable_acf(const std::string& folder, const std::string& rel)
    {
        using namespace acf_load_fixture;
        afl_alert_type = ALERT_MESSAGE;
        write_foil("fixture.afl", 16.0f);
        static veh_struct design;
        light_single(design);
        const std::string made = write_acf(design, "Made:Plane.acf");
        // A fatal assertion leaves only this function, not the test that called it. The calling
        // test would go on with the one-letter placeholder still at rel.
        ASSERT_FALSE(made.empty());
        // app_folder() has already put a placeholder at this path, and copy_file reports an error
        // for an existing target unless told to overwrite it.
        std::filesystem::copy_file(disk_path(made), folder + rel, std::filesystem::copy_options::overwrite_existing);
    }
};

// Calls p_them_to_p_us() directly with role, address and named slot, without the socket. Roles 0-8
// are given slots by address; the higher roles tried here use the slot number they name.
TEST_F(NetMultiplayer, SlotsFollowAddressesAndRoles)
{
    // multiplayer peers own slots 1-9 by address, whatever slot they name
    for (int k = 1; k <= 9; k++) {
        const std::string ip = "127.0.1." + std::to_string(k);
        // k % 9 runs through roles 1 to 8 and then 0, so nine addresses arrive under nine
        // different roles. Each names slot 0 and still gets the next free one.
        EXPECT_EQ(p_them_to_p_us(k % 9, (int)ip_of(ip.c_str()), 0), k) << ip;
        EXPECT_EQ(flt[k].update_type, 2);
        EXPECT_EQ(flt[k].last_time_rcvd, 12.5f);
    }
    EXPECT_EQ(p_them_to_p_us(0, (int)ip_of("127.0.1.10"), 0), -1);  // a tenth address: none
    // The address is already known from the loop, so neither the changed role 4 nor the named slot
    // 7 moves it away from slot 3.
    EXPECT_EQ(p_them_to_p_us(4, (int)ip_of("127.0.1.3"), 7), 3);    // keeps its slot
    // The count is the highest slot in use plus one: slot 9 gives 10.
    EXPECT_EQ(stg.numacf, 10);

    // Forgetting the addresses frees the slots, so assignment starts again at slot 1 and two peers
    // bring the count to 3.
    for (int i = 0; i < FLT_SLOTS; i++) flt[i].ip_from_int = 0;
    stg.numacf = 1;
    EXPECT_EQ(p_them_to_p_us(2, (int)ip_of("127.0.1.1"), 0), 1);
    EXPECT_EQ(p_them_to_p_us(2, (int)ip_of("127.0.1.2"), 0), 2);  // a new address, the next free
    EXPECT_EQ(stg.numacf, 3);

    struct Case {
        int role, p_them, p_us, update_type, numacf;
    };
    // The cases run in order and share the count. Role 17 naming slot 5 raises it from 3 to 6,
    // role 18 naming slot 9 raises it to 10, and naming slot 4 afterwards leaves it at 10: it
    // grows to slot plus one but does not shrink. Slots 10 and -1 give -1 and change nothing.
    for (const Case& c : {Case{17, 0, 0, 0, 3}, Case{17, 5, 5, 1, 6}, Case{18, 9, 9, 2, 10}, Case{11, 4, 4, 2, 10},
                          Case{15, 6, 6, 1, 10}, Case{9, 10, -1, 1, 10}, Case{18, -1, -1, 1, 10}}) {
        // Each case starts from update_type 1, so a 0 or 2 afterwards was written by the call. The
        // range check keeps numbers such as -1 from being used as an index.
        if (c.p_them >= 0 && c.p_them < FLT_SLOTS) flt[c.p_them].update_type = 1;
        EXPECT_EQ(p_them_to_p_us(c.role, 0, c.p_them), c.p_us) << c.role << " " << c.p_them;
        if (c.p_us >= 0) {
            EXPECT_EQ(flt[c.p_us].update_type, c.update_type) << c.role;
        }
        EXPECT_EQ(stg.numacf, c.numacf) << c.role;
    }
}

// Loads one good aircraft into slot 0, then sends names that must not load anything, and last
// loads another into slot 3 to show that the refusals have not blocked later loads.
TEST_F(NetMultiplayer, AircraftFilesLoadOnceFromInsideTheProgramFolder)
{
    const std::string folder = app_folder({"Aircraft/A/Plane.acf", "Aircraft/B/Plane.acf", "Other.acf",
                                           "Aircraft/Damaged/Wreck.acf"});
    // This has to follow app_folder(), which empties the folder before it writes the placeholders.
    flyable_acf(folder, "Aircraft/A/Plane.acf");
    flyable_acf(folder, "Other.acf");
    // The link lies inside the program folder while its target lies beside it, so its name looks
    // harmless and only following the link shows where it leads. A link may be made before its
    // target exists.
    std::filesystem::create_symlink(folder + "../mp_outside.acf", folder + "Aircraft/Link.acf");
    std::ofstream(folder + "../mp_outside.acf") << "x";
    // veh is not among the records the fixture puts back, so an aircraft name left by an earlier
    // case could make a request look as if it were already loaded.
    veh[0].name[0] = 0;
    veh[3].name[0] = 0;
    auto vehn = [](int p, const char* path) {
        vehN_struct v = {};
        v.p = p;
        std::snprintf(v.path, sizeof v.path, "%s", path);
        return wire(v, "VEHN");
    };
    peer.send("VEHN", vehn(0, "Aircraft/A/Plane.acf"));
    listen();
    // read on trial (its cockpit object with it), then loaded
    EXPECT_EQ(g_net_calls, (std::vector<std::string>{
                               "build_obs(0," + folder + "Aircraft/A/Plane_cockpit.obj,106,13)", "load_plane(0)",
                               "init_flt_0(608,601)", "startwind(0,from new plane found in net)"}));
    EXPECT_EQ(std::string(veh[0].path), folder + "Aircraft/A/Plane.acf");

    struct Case {
        int p;
        const char* path;
        int drops;
    };
    // The first two cases name a file called Plane.acf, like the one already in slot 0, so there
    // is neither a load nor a drop, also with backslash and colon as separators. Bad slots and
    // paths leading out of the folder count as range drops. A missing file does not count, while a
    // damaged one counts each time.
    for (const Case& c : {Case{0, "Aircraft/B/Plane.acf", 0}, Case{0, "Aircraft\\B:Plane.acf", 0},
                          Case{10, "Other.acf", 1}, Case{-1, "Other.acf", 1}, Case{0, "../mp_outside.acf", 1},
                          Case{0, "Aircraft/A/../../../mp_outside.acf", 1}, Case{0, "/etc/passwd", 1},
                          Case{0, "Aircraft/Link.acf", 1}, Case{0, "Missing.acf", 0}, Case{1, "Missing.acf", 0},
                          Case{5, "Aircraft/Missing/Plane.acf", 0}, Case{2, "../mp_outside.acf", 1},
                          // a damaged file, again and again: read on trial, refused, counted each time
                          Case{0, "Aircraft/Damaged/Wreck.acf", 1}, Case{4, "Aircraft/Damaged/Wreck.acf", 1},
                          Case{4, "Aircraft/Damaged/Wreck.acf", 1}}) {
        g_net_calls.clear();
        net_drops_reset();
        // A full gap passes before each request, so a missing load comes from the name or slot
        // under test and not from the limit on how often aircraft may load.
        mnw.real_time += NET_HEAVY_GAP_SEC;
        const int numacf = stg.numacf;
        // The slot numbers 10 and -1 have no record to look at, so slot 0 is watched in their
        // place.
        const int slot = c.p >= 0 && c.p < FLT_SLOTS ? c.p : 0;
        const int update_type = flt[slot].update_type;
        const std::string path = veh[slot].path;
        peer.send("VEHN", vehn(c.p, c.path));
        listen();
        // The text after << is evaluated only when the check fails, that is when there is at least
        // one call, so g_net_calls[0] does not read an empty vector.
        EXPECT_TRUE(g_net_calls.empty()) << c.path << ": " << g_net_calls[0];
        EXPECT_EQ(net_drops[NET_DROP_RANGE], c.drops) << c.path;
        // the slot named neither counts nor flies nor changes its aircraft
        EXPECT_EQ(stg.numacf, numacf) << c.p << " " << c.path;
        EXPECT_EQ(flt[slot].update_type, update_type) << c.p << " " << c.path;
        EXPECT_EQ(std::string(veh[slot].path), path) << c.p << " " << c.path;
    }
    EXPECT_EQ(std::string(veh[0].path), folder + "Aircraft/A/Plane.acf");
    g_net_calls.clear();
    mnw.real_time += NET_HEAVY_GAP_SEC;
    peer.send("VEHN", vehn(3, "Other.acf"));
    listen();
    // The trial read still goes through slot 0's build_obs, but the load goes to slot 3. The
    // init_flt_0 and startwind calls seen for slot 0 are absent, and the count becomes 3 + 1 = 4.
    EXPECT_EQ(g_net_calls, (std::vector<std::string>{"build_obs(0," + folder + "Other_cockpit.obj,106,13)",
                                                     "load_plane(3)"}));
    EXPECT_EQ(stg.numacf, 4);
}

// A peer that keeps naming a damaged aircraft: the log says why it stays
// refused in the words of the language chosen.
TEST_F(NetMultiplayer, ARefusedAircraftIsLoggedInTheUsersLanguage)
{
    const std::string folder = app_folder({"Aircraft/Damaged/Wreck.acf"});
    auto vehn = [](int p, const char* path) {
        vehN_struct v = {};
        v.p = p;
        std::snprintf(v.path, sizeof v.path, "%s", path);
        return wire(v, "VEHN");
    };
    const struct {
        const char* lang;
        const char* again;  // the reason once the file was found damaged
    } languages[] = {
        {"english", "It was found damaged before and has not changed since."},
        {"german", "Sie wurde schon vorher als beschaedigt erkannt und hat sich seitdem nicht geaendert."},
    };
    int slot = 4;
    // Each language gets its own slot, 4 and then 5, and sends the same damaged file twice. The
    // first refusal must lack the "damaged before" sentence and the second must contain it.
    for (const auto& l : languages) {
        SCOPED_TRACE(l.lang);
        const text_table_scope table(l.lang);
        ASSERT_TRUE(table.loaded());
        for (int k = 0; k < 2; k++) {
            // Reopening with trunc empties the log, so the searches below see this one refusal.
            // The stream must be closed first, because open() fails on a stream that is still
            // open.
            xer.close();
            xer.open("Error.out", std::ios::out | std::ios::trunc);
            mnw.real_time += NET_HEAVY_GAP_SEC;
            net_warnings_reset();  // each refusal logged, however quick the test
            peer.send("VEHN", vehn(slot, "Aircraft/Damaged/Wreck.acf"));
            listen();
            const std::string log = error_log();
            EXPECT_NE(log.find("Wreck.acf"), std::string::npos) << log;
            // the first time it is read on trial, after that only remembered
            EXPECT_EQ(log.find(l.again) != std::string::npos, k == 1) << log;
        }
        slot++;  // a fresh slot reads the file on trial again
    }
}

// Three steps on slot 3: a sender whose role lets nobody fly it, a burst of requests at one clock
// reading, and then requests half a gap and a whole gap after the load.
TEST_F(NetMultiplayer, AircraftLoadsComeOneAtATimeAndOnlyIntoSlotsSomethingFlies)
{
    const std::string folder = app_folder({"Aircraft/A/Plane.acf", "Aircraft/B/Other.acf"});
    flyable_acf(folder, "Aircraft/A/Plane.acf");
    flyable_acf(folder, "Aircraft/B/Other.acf");
    veh[3].name[0] = 0;
    auto vehn = [](int p, const char* path) {
        vehN_struct v = {};
        v.p = p;
        std::snprintf(v.path, sizeof v.path, "%s", path);
        return wire(v, "VEHN");
    };
    // Counts just the loads into slot 3, leaving out the trial reads that are recorded beside
    // them.
    auto loads = [] { return std::count(g_net_calls.begin(), g_net_calls.end(), "load_plane(3)"); };

    // a role that gives slot 3 nobody to fly it (index byte 255): dropped,
    // counted, the slot left as it was
    flt[3].update_type = 0;
    peer.send("VEHN", vehn(3, "Aircraft/A/Plane.acf"), 255);
    listen();
    EXPECT_EQ(loads(), 0);
    EXPECT_EQ(net_drops[NET_DROP_RANGE], 1);
    EXPECT_EQ(flt[3].update_type, 0);
    EXPECT_EQ(stg.numacf, 1);

    // a peer alternating two aircraft as fast as it can: one load per gap
    const float t0 = mnw.real_time;
    // Even k names Plane.acf and odd k names Other.acf. The first request loads, the ten for
    // Other.acf fall within the gap and are dropped, and the nine further ones for Plane.acf name
    // what is loaded: 1 + 10 + 9 = 20. The clock stands still throughout.
    for (int k = 0; k < 20; k++) peer.send("VEHN", vehn(3, k % 2 ? "Aircraft/B/Other.acf" : "Aircraft/A/Plane.acf"));
    listen();
    EXPECT_EQ(loads(), 1);
    EXPECT_EQ(net_drops[NET_DROP_RATE], 10);  // the others named the aircraft loaded already
    EXPECT_STREQ(veh[3].name, "Plane.acf");
    g_net_calls.clear();
    // Half a gap is too soon, so the request is refused.
    mnw.real_time = t0 + NET_HEAVY_GAP_SEC * 0.5f;
    peer.send("VEHN", vehn(3, "Aircraft/B/Other.acf"));
    listen();
    EXPECT_EQ(loads(), 0);
    // Exactly one gap after the load is enough. The refusal in between did not start the wait
    // anew, or this request would come only half a gap later and be dropped too.
    mnw.real_time = t0 + NET_HEAVY_GAP_SEC;
    peer.send("VEHN", vehn(3, "Aircraft/B/Other.acf"));
    listen();
    EXPECT_EQ(loads(), 1);
    EXPECT_STREQ(veh[3].name, "Other.acf");
}

TEST_F(NetMultiplayer, APathNamesOneFileAndFitsThePathBuffers)
{
    // a sound and an object deep enough that the program folder and the name
    // together pass the path buffers' 500 characters
    const std::string deep = "Sounds/" + std::string(240, 'a') + "/" + std::string(230, 'b') + "/";
    const std::string folder = app_folder({"Sounds/s0.wav", "Objects/truck.obj", deep + "s.wav", deep + "t.obj"});
    // The folder depends on where the tests run, so the length is checked before the cases rely on
    // it.
    ASSERT_GE((folder + deep).size(), (size_t)CS_DIM);
    auto soun = [](const std::string& path) {
        soun_struct s = {};
        std::snprintf(s.path, sizeof s.path, "%s", path.c_str());
        // This record is sent as plain text without wire(): it carries a path and no number whose
        // bytes would need turning. The whole field goes out, including the zeros after the name.
        return std::string(s.path, sizeof s.path);
    };
    auto objn = [](const std::string& path) {
        objN_struct o = {};
        o.index = 2;
        std::snprintf(o.path, sizeof o.path, "%s", path.c_str());
        return wire(o, "OBJN");
    };
    // 499 characters of "./" before the file's own name
    auto padded = [](const std::string& dir, const std::string& name) {
        std::string rel = dir;
        while (rel.size() + 2 + name.size() <= 499) rel += "./";
        // Slashes fill what "./" pairs cannot. For "Sounds/" and "s0.wav" the loop goes from 7 to
        // 493 characters, 493 + 6 = 499, and no slash is needed; an odd remainder would take one.
        return rel + std::string(499 - rel.size() - name.size(), '/') + name;
    };
    ASSERT_EQ(padded("Sounds/", "s0.wav").size(), 499u);

    // every spelling of a file is its one name: one sound, one model
    struct Case {
        std::string sound, object;
    };
    for (const Case& c : {Case{"Sounds/s0.wav", "Objects/truck.obj"}, Case{"./Sounds/s0.wav", "./Objects/truck.obj"},
                          Case{"Sounds//./s0.wav", "Objects/.//truck.obj"}}) {
        g_net_calls.clear();
        peer.send("SOUN", soun(c.sound));
        peer.send("OBJN", objn(c.object));
        listen();
        const bool first = c.sound == "Sounds/s0.wav";
        // The first spelling gives three calls: fill the buffer, play it, build the object. The
        // later ones find the sound already loaded and give two, while the object is built each
        // time. As a fatal check it also protects the indexing below.
        ASSERT_EQ(g_net_calls.size(), first ? 3u : 2u) << c.sound;
        if (first) {
            EXPECT_EQ(g_net_calls[0], "fill_buffer(121,,Sounds/s0.wav)");
        }
        EXPECT_EQ(g_net_calls[g_net_calls.size() - 2], "play_buffer(121,1,1)") << c.sound;
        EXPECT_EQ(g_net_calls.back(), "build_obs(-1," + folder + "Objects/truck.obj,8,12)") << c.object;
    }
    // too long once joined to the folder (499 characters of "./" before a
    // bundled file's name, or a deep file): dropped and counted, nothing
    // loaded, nothing ends
    for (const Case& c : {Case{padded("Sounds/", "s0.wav"), padded("Objects/", "truck.obj")},
                          Case{deep + "s.wav", deep + "t.obj"}}) {
        net_drops_reset();
        g_net_calls.clear();
        peer.send("SOUN", soun(c.sound));
        peer.send("OBJN", objn(c.object));
        listen();
        EXPECT_TRUE(g_net_calls.empty()) << g_net_calls[0];
        // One drop for the sound and one for the object.
        EXPECT_EQ(net_drops[NET_DROP_RANGE], 2) << c.sound;
    }
    EXPECT_EQ(arr_obj7[2].model_index, 5);  // the object keeps the model it had
}

TEST_F(NetMultiplayer, PositionsPlaceSlotsBelowTheCountAndTheCamera)
{
    stg.numacf = 3;
    // The motion starts nonzero, so the zeros expected later show that placing an aircraft also
    // stops it.
    flt[1].vx = flt[1].P = flt[1].Qrad = 5.0f;
    veh1_struct v = {1, {45.5, 7.25, 300.0}, {90.0f, 5.0f, -10.0f}};
    peer.send("VEH1", wire(v, "VEH1"));
    listen();
    double x, y, z;
    xdob_xyz_with_latlonel(&x, &y, &z, 45.5, 7.25, 300.0);
    EXPECT_EQ(flt[1].dob_x, x);
    EXPECT_EQ(flt[1].dob_z, z);
    EXPECT_EQ(flt[1].psi, 90.0f);
    EXPECT_EQ(flt[1].phi, -10.0f);
    EXPECT_EQ(flt[1].vx, 0.0f);
    EXPECT_EQ(flt[1].P, 0.0f);
    EXPECT_EQ(flt[1].Qrad, 0.0f);
    EXPECT_EQ(flt[1].update_type, 2);

    struct Case {
        int p;
        double lat, lon;
        int drops;
    };
    // With a count of 3, slots 3 and -1 are ignored without being counted. Slot 2 is valid, so its
    // bad latitude, longitude or NAN is what adds one range drop.
    for (const Case& c : {Case{3, 45.0, 7.0, 0}, Case{-1, 45.0, 7.0, 0}, Case{2, 90.5, 7.0, 1},
                          Case{2, 45.0, -180.5, 1}, Case{2, NAN, 7.0, 1}}) {
        net_drops_reset();
        flt[2].update_type = flt[3].update_type = 1;
        veh1_struct b = {c.p, {c.lat, c.lon, 0.0}, {0, 0, 0}};
        peer.send("VEH1", wire(b, "VEH1"));
        listen();
        EXPECT_EQ(flt[2].update_type, 1) << c.p << " " << c.lat;
        EXPECT_EQ(flt[3].update_type, 1);
        EXPECT_EQ(net_drops[NET_DROP_RANGE], c.drops) << c.lat;
    }

    vehA_struct a = {};
    a.num_p = 10;
    for (int i = 0; i < 10; i++) a.lat_lon_ele[i][0] = 10.0 + i;
    // A view latitude of exactly 0 means that no camera is sent, even though the longitude is 8,
    // so the view must keep its 123.
    a.lat_view = 0.0;
    a.lon_view = 8.0;
    net.getting_camera = 0;
    ren.view_xyz[0] = 123.0f;
    flt[3].update_type = 1;
    peer.send("VEHA", wire(a, "VEHA"));
    listen();
    EXPECT_EQ(flt[2].update_type, 2);
    EXPECT_EQ(flt[3].update_type, 1);  // at the count: ignored
    EXPECT_EQ(net.getting_camera, 0);
    EXPECT_EQ(ren.view_xyz[0], 123.0f);

    // Any nonzero latitude would do here; now the same record carries a camera. Its height was
    // left at 0 when the record was cleared, hence the 0.0 in the conversion below.
    a.lat_view = 46.0;
    a.psi_view = 33.0f;
    peer.send("VEHA", wire(a, "VEHA"));
    listen();
    EXPECT_EQ(net.getting_camera, 1);
    xdob_xyz_with_latlonel(&x, &y, &z, 46.0, 8.0, 0.0);
    EXPECT_EQ(ren.view_xyz[0], (float)x);
    EXPECT_EQ(net_camera_psi_the_phi[0], 33.0f);
}

// Sends one status record under different roles and open windows, and checks for each group of
// values whether it was taken over or left at the start value from reset().
TEST_F(NetMultiplayer, StatusSharesOnlyWhatTheRoleMay)
{
    // The start values differ from what the record brings, so both a change and the lack of one
    // can be seen. Each role starts from them again.
    auto reset = [] {
        mnw.paused = 0;
        stg.numacf = 1;
        atm.vis_rep = 1.0f;
        atm.weather_seed = 0;
        mnw.zulu_time = 1.0f;
        con.sl_P_pas = 1.0f;
        flt[0].m_fixed = 1.0f;
        flt[0].cgz_ref_to_default = 1.0f;
        for (int k = 0; k < FLT_FAILS; k++) flt[0].fail_stat[k] = 3;
    };
    stat_struct s = {};
    s.stat_chr_dat[0] = 1;
    s.stat_chr_dat[1] = 4;
    s.stat_chr_dat[2] = 100;
    s.stat_chr_dat[20] = 255;
    s.stat_chr_dat[22] = 255;
    s.stat_chr_dat[26] = 255;
    s.stat_chr_dat[29] = 255;
    // The bits count from the lowest: 5 is binary 101, so systems 0 and 2 become 6 and the rest of
    // the first eight 0, which reads "60600000" below.
    s.fail_chr_dat[0] = 5;
    // Byte 21 covers systems 168 to 175, and 0xFC sets its bits 2 to 7, which are 170 to 175.
    s.fail_chr_dat[21] = 0xFC;  // bits above system 169: nothing
    s.m_payloads[3] = 80.0f;
    // In the master cases cgz_ref_to_default is expected to come out as this same 2.0, so the two
    // numbers have to be changed together.
    veh[0].average_MAC_acf = 2.0f;

    struct Case {
        int role, top_win;
        bool master, weather, time;
    };
    // Roles 18 and 9 share everything, role 9 even while window 4 is open. For the other roles
    // window 4 holds back the weather and window 5 the time: role 0 passes only the time and role
    // 8 only the weather.
    for (const Case& c : {Case{18, 0, true, true, true}, Case{9, 4, true, true, true}, Case{3, 0, false, true, true},
                          Case{0, 4, false, false, true}, Case{8, 5, false, true, false}}) {
        reset();
        mnw.top_win = c.top_win;
        // The same socket is entered under the tested role's slot as well, and the index byte of
        // the record names that slot.
        peer_at(c.role, peer);
        peer.send("STAT", wire(s, "STAT"), c.role);
        listen();
        EXPECT_EQ(mnw.paused, c.master ? 1 : 0) << c.role;
        EXPECT_EQ(stg.numacf, c.master ? 4 : 1) << c.role;
        EXPECT_EQ(flt[0].m_fixed, c.master ? 80.0f : 1.0f) << c.role;
        EXPECT_EQ(flt[0].cgz_ref_to_default, c.master ? 2.0f : 1.0f) << c.role;
        EXPECT_EQ(atm.vis_rep, c.master ? 46300.0f : 1.0f) << c.role;
        EXPECT_EQ(atm.weather_seed, c.weather ? 100 : 0) << c.role;
        EXPECT_EQ(con.sl_P_pas, c.weather ? 104325.0f : 1.0f) << c.role;
        EXPECT_EQ(mnw.zulu_time, c.time ? 86400.0f : 1.0f) << c.role;
        if (c.master) {
            std::string fails;
            for (int k = 0; k < 8; k++) fails += char('0' + flt[0].fail_stat[k]);
            EXPECT_EQ(fails, "60600000");
            for (int k = 8; k < FLT_FAILS; k++) ASSERT_EQ(flt[0].fail_stat[k], 0) << k;
        } else {
            EXPECT_EQ(flt[0].fail_stat[0], 3);
        }
    }
    mnw.top_win = 0;

    // limits of bytes 0-4 and values not numbers: nothing changes
    for (int bad : {0, 1, 2, 3, 4, 5}) {
        reset();
        stat_struct b = s;
        // bad picks the one wrong entry: byte 0 becomes 2, byte 1 becomes 11, byte 2 becomes 128,
        // bytes 3 and 4 become 6, and 5 puts a NAN among the floats. One bad entry refuses the
        // whole record, the good ones included, and counts once.
        if (bad < 5) b.stat_chr_dat[bad] = (unsigned char)(bad == 0 ? 2 : bad == 1 ? 11
                                                                      : bad == 2   ? 128
                                                                                   : 6);
        else b.tops_h_MSL[1] = NAN;
        net_drops_reset();
        peer.send("STAT", wire(b, "STAT"));
        listen();
        EXPECT_EQ(mnw.paused, 0) << bad;
        EXPECT_EQ(atm.weather_seed, 0) << bad;
        EXPECT_EQ(net_drops[NET_DROP_RANGE], 1) << bad;
    }
}

TEST_F(NetMultiplayer, SnapshotsOnTheGlobeOnly)
{
    auto snap = [](float t, double lat, double lon, unsigned char valid) {
        snap_struct s = {};
        s.lcl_tot_time[0] = t;
        s.lat_lon_ele[0] = lat;
        s.lat_lon_ele[1] = lon;
        s.lat_lon_ele[2] = 1000.0;
        s.chr_dat[0] = valid;
        s.chr_dat[1] = 0;
        return wire(s, "SNAP");
    };
    struct Case {
        float t;
        double lat, lon;
        unsigned char valid;
        bool applied;
    };
    // Both poles and -180 degrees are still on the globe, while 90.9 is not rounded down to 90.
    // The time may run to just below 86401 seconds, and a record whose valid byte is 0 is refused
    // however good its position.
    for (const Case& c : {Case{86400.9f, 45.0, 7.0, 1, true}, Case{86401.0f, 45.0, 7.0, 1, false},
                          Case{-1.0f, 45.0, 7.0, 1, false}, Case{100.0f, 90.0, 7.0, 1, true},
                          Case{100.0f, 90.9, 7.0, 1, false}, Case{100.0f, 91.0, 7.0, 1, false},
                          Case{100.0f, NAN, 7.0, 1, false}, Case{100.0f, -90.0, -180.0, 1, true},
                          Case{100.0f, 45.0, 180.5, 1, false}, Case{100.0f, 45.0, 7.0, 0, false}}) {
        g_net_calls.clear();
        peer.send("SNAP", snap(c.t, c.lat, c.lon, c.valid), 9);
        listen();
        const std::vector<std::string> applied = {"handle_SNAP(9,16777343)", "snap_recall(0,0.5)"};
        if (c.applied) {
            EXPECT_EQ(g_net_calls, applied) << c.t << " " << c.lat << " " << c.lon;
        } else {
            EXPECT_EQ(g_net_calls.size(), 1u) << c.t << " " << c.lat << " " << c.lon;
        }
    }

    // multiplayer peers: a tenth address gets no slot and its snapshots go
    for (int i = 1; i < FLT_SLOTS; i++) flt[i].ip_from_int = (int)ip_of(("127.0.2." + std::to_string(i)).c_str());
    peer_at(2, peer);
    g_net_calls.clear();
    net_drops_reset();
    peer.send("SNAP", snap(100.0f, 45.0, 7.0, 1), 2);
    listen();
    EXPECT_EQ(g_net_calls.size(), 1u);
    EXPECT_EQ(net_drops[NET_DROP_RANGE], 1);
    // Freeing slot 6 alone makes the result certain: the same snapshot is now taken and recalled
    // into 6, although it was sent under role 2.
    flt[6].ip_from_int = 0;
    g_net_calls.clear();
    peer.send("SNAP", snap(100.0f, 45.0, 7.0, 1), 2);
    listen();
    EXPECT_EQ(g_net_calls.back(), "snap_recall(6,0.5)");
}

// Sends an index and a value and compares the setting before and after. The aircraft count is cut
// to a whole number and held within 0 to 10, while a field of view out of range is refused and the
// old one kept.
TEST_F(NetMultiplayer, SettingsTakeTheValuesTheirScreensOffer)
{
    struct Case {
        int index;
        float value;
        float* fvar;
        int* ivar;
        float expect;  // NAN: unchanged
    };
    mnw.tex_res = 2;
    mnw.x_res_req = 1024;
    // For the count, 3.9 becomes 3, 25 becomes 10 and -2 becomes 0. For the field of view 15 and
    // 160 are taken, but 0, 100000 and NAN are not. Indices 24 and -1 match no setting.
    for (const Case& c : {Case{21, 45.0f, &ren.FOV, nullptr, 45.0f}, Case{5, 3.9f, nullptr, &stg.numacf, 3.0f},
                          Case{5, 25.0f, nullptr, &stg.numacf, 10.0f}, Case{5, -2.0f, nullptr, &stg.numacf, 0.0f},
                          Case{11, 1.0f, nullptr, &stg.drawobjects, 1.0f}, Case{0, 9.0f, nullptr, &mnw.tex_res, NAN},
                          Case{1, -5.0f, nullptr, &mnw.x_res_req, NAN}, Case{21, NAN, &ren.FOV, nullptr, NAN},
                          Case{24, 7.0f, &ren.FOV, nullptr, NAN}, Case{-1, 7.0f, &ren.FOV, nullptr, NAN},
                          Case{21, 0.0f, &ren.FOV, nullptr, NAN}, Case{21, 1.0e5f, &ren.FOV, nullptr, NAN},
                          Case{21, 160.0f, &ren.FOV, nullptr, 160.0f}, Case{21, 15.0f, &ren.FOV, nullptr, 15.0f}}) {
        if (c.fvar) *c.fvar = 60.0f;
        // The start values differ from the expected results. The texture and resolution settings
        // get ordinary values of their own, since they must come through unchanged.
        if (c.ivar) *c.ivar = c.ivar == &mnw.tex_res ? 2 : c.ivar == &mnw.x_res_req ? 1024
                                                                                    : 7;
        const float before = c.fvar ? *c.fvar : (float)*c.ivar;
        peer.send("GSET", wire(gset_struct{c.index, c.value}, "GSET"));
        listen();
        const float now = c.fvar ? *c.fvar : (float)*c.ivar;
        // NAN compares unequal to everything, itself included, so it cannot be the expected value
        // directly. It is used as a mark that selects the value from before.
        EXPECT_EQ(now, std::isnan(c.expect) ? before : c.expect) << c.index << " " << c.value;
    }
}

// The display mode is the user's, saved for every later start: a peer's
// request for it changes nothing and is counted.
TEST_F(NetMultiplayer, APeersDisplayModeIsNeverTaken)
{
    mnw.x_res_req = 1280;
    mnw.y_res_req = 960;
    mnw.col_res_req = 32;
    mnw.set_res_req = 0;
    // Indices 1 to 4 are refused whatever the value, also for ordinary ones such as 1024 and 16,
    // so it is the setting and not the number that is turned down.
    for (const gset_struct& g : {gset_struct{1, 9999.0f}, gset_struct{2, 9999.0f}, gset_struct{3, 16.0f},
                                 gset_struct{3, 7.0f}, gset_struct{4, 1.0f}, gset_struct{1, 1024.0f}}) {
        net_drops_reset();
        peer.send("GSET", wire(g, "GSET"));
        listen();
        EXPECT_EQ(net_drops[NET_DROP_RANGE], 1) << g.index << " " << g.change_it_to;
    }
    EXPECT_EQ(mnw.x_res_req, 1280);
    EXPECT_EQ(mnw.y_res_req, 960);
    EXPECT_EQ(mnw.col_res_req, 32);
    EXPECT_EQ(mnw.set_res_req, 0);
}

TEST_F(NetMultiplayer, AirportStartsAtTheNearestOfItsIdentifier)
{
    // The airport list is not among the records the fixture puts back, so the case empties it here
    // and again at its end.
    vec_apt.clear();
    auto add = [](const char* id, float lat, float lon, int runways) {
        vec_apt_struct a = {};
        std::snprintf(a.apt_id, sizeof a.apt_id, "%s", id);
        for (int r = 0; r < runways; r++) {
            vec_rwy_struct w = {};
            w.lat = lat;
            w.lon = lon;
            a.rwy.push_back(w);
        }
        a.sta.resize(1);
        vec_apt.push_back(a);
    };
    // The order of these calls fixes the airport numbers used below: the two KAAA are 0 and 1, and
    // KBBB is 2.
    add("KAAA", 10.0f, 10.0f, 2);
    add("KAAA", 40.0f, 40.0f, 2);
    add("KBBB", 20.0f, 20.0f, 1);
    // From 39, 39 the KAAA at 40, 40 is nearer than the one at 10, 10, so airport 1 must be chosen
    // although airport 0 comes first in the list.
    flt[0].dob_lat = 39.0;
    flt[0].dob_lon = 39.0;
    msc.loc_apt_wrl = 2;
    // An open window other than 0 has to be closed before the flight is set up, which is why
    // startwind(0, ...) leads the expected calls. Without it, as in the next request, that call is
    // missing.
    mnw.top_win = 7;
    papt_struct p = {"KAAA", 602, 1, 1};
    peer.send("PAPT", wire(p, "PAPT"));
    listen();
    const std::vector<std::string> at1 = {
        "startwind(0,So we initflt to window 0 as needed for flying, not init with a subwindow up, which would set "
        "our background and stuff up for the in-cockpit view with a sub-window still in place!)",
        "check_for_shift(40,40)", "init_flt_0(608,602)"};
    EXPECT_EQ(g_net_calls, at1);
    EXPECT_EQ(msc.loc_apt_wrl, 1);
    EXPECT_EQ(msc.lcl_rwy_ram, 1);
    EXPECT_EQ(msc.backwards, 1);

    mnw.top_win = 0;
    g_net_calls.clear();
    // An unknown identifier falls back on the airport in use, number 1 from the request before,
    // hence the shift to 40, 40 again.
    papt_struct unknown = {"ZZZZ", 601, 0, 0};
    peer.send("PAPT", wire(unknown, "PAPT"));
    listen();
    EXPECT_EQ(g_net_calls, (std::vector<std::string>{"check_for_shift(40,40)", "init_flt_0(608,601)"}));

    struct Case {
        papt_struct p;
        int previous;
    };
    // An unknown identifier with no airport in use (-1) has nothing to fall back on. The others
    // name KBBB with a start type of 599 or 604, a runway other than 0 although it has just one,
    // or a direction of 2. Each is dropped and leaves the airport as it was.
    for (const Case& c : {Case{{"ZZZZ", 601, 0, 0}, -1}, Case{{"KBBB", 599, 0, 0}, 1}, Case{{"KBBB", 604, 0, 0}, 1},
                          Case{{"KBBB", 601, 1, 0}, 1}, Case{{"KBBB", 600, 1, 0}, 1}, Case{{"KBBB", 601, -1, 0}, 1},
                          Case{{"KBBB", 601, 0, 2}, 1}}) {
        msc.loc_apt_wrl = c.previous;
        g_net_calls.clear();
        net_drops_reset();
        peer.send("PAPT", wire(c.p, "PAPT"));
        listen();
        EXPECT_TRUE(g_net_calls.empty()) << c.p.type_start << " " << c.p.lcl_rwy_ram;
        EXPECT_EQ(net_drops[NET_DROP_RANGE], 1);
        EXPECT_EQ(msc.loc_apt_wrl, c.previous);
    }

    // the instructor station hears of the user's airport start
    Peer instructor;
    peer_at(17, instructor);
    SIM_send_airport_to_instructor(2, 601, 0, 1);
    const std::vector<std::string> got = instructor.received();
    ASSERT_EQ(got.size(), 1u);
    // The lengths are given because the text holds zero bytes, at which a plain string would end.
    // After the label comes the index byte 0x11, which is 17, the slot the instructor is in; then
    // eight bytes of identifier and three big-endian words.
    EXPECT_EQ(got[0], std::string("PAPT\x11", 5) + std::string("KBBB\0\0\0\0", 8) + be32(601) + be32(0) + be32(1));
    vec_apt.clear();
}

TEST_F(NetMultiplayer, SoundsLoadOncePlayAndStopAtAHundred)
{
    std::vector<std::string> files;
    // One file more than the hundred sounds that can be held, so the last has no place.
    for (int k = 0; k < 101; k++) files.push_back("Sounds/s" + std::to_string(k) + ".wav");
    app_folder(files);
    auto soun = [](const std::string& path) {
        soun_struct s = {};
        std::snprintf(s.path, sizeof s.path, "%s", path.c_str());
        return std::string(s.path, sizeof s.path);
    };
    // Both requests are waiting when the reader runs: the file is loaded once and played twice.
    peer.send("SOUN", soun("Sounds/s0.wav"));
    peer.send("SOUN", soun("Sounds/s0.wav"));
    listen();
    EXPECT_EQ(g_net_calls, (std::vector<std::string>{"fill_buffer(121,,Sounds/s0.wav)", "play_buffer(121,1,1)",
                                                     "play_buffer(121,1,1)"}));
    for (int k = 1; k < 100; k++) {
        peer.send("SOUN", soun(files[(size_t)k]));
        listen();  // in order: entry k holds the k-th path
    }
    g_net_calls.clear();
    peer.send("SOUN", soun(files[100]));
    listen();
    EXPECT_TRUE(g_net_calls.empty());
    peer.send("SOUN", soun(files[99]));
    listen();
    // Sound k sits in buffer 121 + k, so s99 is in 220. A full table still plays what it holds.
    EXPECT_EQ(g_net_calls, std::vector<std::string>{"play_buffer(220,1,1)"});

    for (const char* bad : {"../etc/passwd", "/etc/passwd", "Sounds/../../x.wav", "Missing.wav", ""}) {
        g_net_calls.clear();
        peer.send("SOUN", soun(bad));
        listen();
        EXPECT_TRUE(g_net_calls.empty()) << bad;
    }

    // a peer that keeps naming files that are not there fills no log
    vehN_struct v = {};
    v.p = 2;
    std::snprintf(v.path, sizeof v.path, "Aircraft/Missing.acf");
    // The bytes are turned once, before the loop, and the result is sent forty times. Reversing
    // inside the loop would undo itself every second time.
    rev_bytes(reinterpret_cast<char*>(&v), sizeof v, "VEHN");
    // The bad names above may already have used up the warning, so its limit is cleared. Noting
    // the length of the log then leaves their lines out of the count.
    net_warnings_reset();
    const size_t logged = error_log().size();
    for (int k = 0; k < 40; k++) {
        peer.send("SOUN", soun("Missing.wav"));
        peer.send("VEHN", std::string(reinterpret_cast<const char*>(&v), sizeof v));
    }
    listen();
    const std::string log = error_log().substr(logged);
    size_t lines = 0;
    for (size_t at = log.find("which is not there"); at != std::string::npos; at = log.find("which is not there", at + 1))
        lines++;
    // Eighty requests, half for a sound and half for an aircraft, share a single line.
    EXPECT_EQ(lines, 1u) << log;
}

// Follows one object through its reports: placed at rest, steered toward the next position, moved
// at once when too far off, and then given a model and drawn frame by frame.
TEST_F(NetMultiplayer, ObjectsTrackDeadReckonAndJump)
{
    app_folder({"Objects/truck.obj"});
    auto objl = [](int i, double x, double y, double z, float psi, int on_ground, float smoke) {
        objL_struct o = {};
        o.index = i;
        double lle[3];
        xdob_latlonel_with_xyz(&lle[0], &lle[1], &lle[2], x, y, z);
        std::memcpy(o.lat_lon_ele, lle, sizeof lle);
        o.psi_the_phi[0] = psi;
        o.on_ground = on_ground;
        o.smoke_size = smoke;
        return o;
    };
    auto send = [&](const objL_struct& o) {
        peer.send("OBJL", wire(o, "OBJL"));
        listen();
    };
    // Goes back through the latitude and longitude that were sent, and then to float, so the
    // expected value carries the same rounding as the one the program stores and can be compared
    // exactly.
    auto new_xyz = [](const objL_struct& o, int k) {
        double v[3];
        xdob_xyz_with_latlonel(&v[0], &v[1], &v[2], o.lat_lon_ele[0], o.lat_lon_ele[1], o.lat_lon_ele[2]);
        return (float)v[k];
    };
    auto new_x = [&](const objL_struct& o) { return new_xyz(o, 0); };
    mnw.totl_time = 100.0f;
    const objL_struct first = objl(3, 0, 50, 0, 350.0f, 0, 0);
    send(first);
    // A reference to the live record, so it shows each later change. Values needed for comparison,
    // such as x0, have to be copied before the next send.
    obj7_struct& o = arr_obj7[3];
    EXPECT_EQ(o.inited, 1);
    EXPECT_EQ(o.x, new_x(first));
    EXPECT_EQ(o.psi, 350.0f);
    EXPECT_EQ(o.vx, 0.0f);

    mnw.totl_time = 102.0f;
    const objL_struct second = objl(3, 10, 50, 0, 10.0f, 0, 0);
    const float x0 = o.x;
    send(second);
    const float dx = new_x(second) - x0;
    EXPECT_NEAR(dx, 10.0f, 0.01f);
    // The speed is the distance over the time since the last report plus half the distance as a
    // correction: 10 m in 2 s gives 5 + 5 = 10.
    EXPECT_FLOAT_EQ(o.vx, 0.5f * dx + dx / 2.0f);       // about 10 m/s
    EXPECT_EQ(o.x, x0);                                 // kept till frames move it
    EXPECT_FLOAT_EQ(o.R, 0.5f * 20.0f + 20.0f / 2.0f);  // 350 -> 10 is +20 degrees

    send(second);  // the same instant: the 0.01-s floor
    const float dx2 = new_x(second) - x0;
    // With no time passed, the distance is divided by 0.01 instead of 0: 10 m gives about 5 + 1000
    // = 1005.
    EXPECT_FLOAT_EQ(o.vx, 0.5f * dx2 + dx2 / 0.01f);

    // exactly 1000 m off keeps tracking; further jumps there at rest
    o.y = new_xyz(second, 1);
    o.z = new_xyz(second, 2);
    o.x = new_x(second) - 1000.0f;
    const float err = new_x(second) - o.x;
    send(second);
    // Rounding to float can put the distance a little to either side of 1000, so the check ties
    // the motion to the distance measured instead of expecting a fixed result.
    EXPECT_EQ(err <= 1000.0f, o.vx != 0.0f) << err;
    o.x = new_x(second) - 1000.5f;
    send(second);
    EXPECT_EQ(o.x, new_x(second));
    EXPECT_EQ(o.vx, 0.0f);

    // bad numbers and object numbers are ignored
    for (int i : {-1, 200}) {
        objL_struct b = second;
        b.index = i;
        send(b);
    }
    objL_struct off = second;
    off.lat_lon_ele[0] = 90.5;
    net_drops_reset();
    send(off);
    EXPECT_EQ(net_drops[NET_DROP_RANGE], 1);
    EXPECT_EQ(o.x, new_x(second));

    // drawn only once an object file is given; OBJN keeps position and motion
    mnw.prd_FM = 0.1f;
    mnw.paused = 0;
    // Object 3 has a position but no model yet, so drawing must leave no call behind.
    g_net_calls.clear();
    plot_OBJ7();
    EXPECT_TRUE(g_net_calls.empty());
    objN_struct n = {3, "Objects/truck.obj"};
    // The speed is set by hand so that the OBJN record can be seen to leave it alone, and so that
    // the frames below have a known motion.
    o.vx = 10.0f;
    peer.send("OBJN", wire(n, "OBJN"));
    listen();
    ASSERT_EQ(g_net_calls.size(), 1u);
    EXPECT_EQ(o.model_index, 5);
    EXPECT_EQ(o.vx, 10.0f);
    EXPECT_EQ(o.x, new_x(second));
    for (const char* bad : {"../x.obj", "/etc/passwd"}) {
        objN_struct b = {3, {}};
        std::snprintf(b.path, sizeof b.path, "%s", bad);
        peer.send("OBJN", wire(b, "OBJN"));
        listen();
        EXPECT_EQ(o.model_index, 5) << bad;
    }

    // once per frame: a second pass of the same frame draws in place
    const float xa = o.x;
    // A new clock reading marks a new frame. The step is speed times frame time, 10 * 0.1 = 1 m,
    // and not the full second by which the clock moved on.
    mnw.totl_time = 103.0f;
    plot_OBJ7();
    EXPECT_FLOAT_EQ(o.x, xa + 1.0f);
    plot_OBJ7();
    EXPECT_FLOAT_EQ(o.x, xa + 1.0f);
    // paused: drawn in place, on the ground it follows the terrain; kind-14 puffs
    mnw.paused = 1;
    mnw.totl_time = 104.0f;
    mnw.puff10 = 1;
    o.on_ground = 1;
    o.smoke_size = 3.0f;
    g_net_calls.clear();
    plot_OBJ7();
    EXPECT_FLOAT_EQ(o.x, xa + 1.0f);
    // The ground under these tests is a slope with height 0.5 * x - z, so the height is corrected
    // even while the pause holds x still.
    EXPECT_FLOAT_EQ(o.y, 0.5f * o.x - o.z);
    ASSERT_EQ(g_net_calls.size(), 2u);
    // rfind with position 0 looks only at the start of the text, so a result of 0 means that the
    // call begins with these characters.
    EXPECT_EQ(g_net_calls[0].rfind("plot(5,", 0), 0u);
    EXPECT_EQ(g_net_calls[1].rfind("puff(", 0), 0u);
    EXPECT_NE(g_net_calls[1].find(",3,14)"), std::string::npos);
    // The fixture does not put mnw back, and its SetUp sets neither of these two, so they are
    // cleared here for the cases that follow.
    mnw.paused = 0;
    mnw.puff10 = 0;
}

}  // namespace net_multiplayer_test
