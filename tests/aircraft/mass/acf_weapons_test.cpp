// Weapon files: layout, where they are found, units, the kinds that keep
// their stored areas, missing and unsafe names, big-endian files, the
// report, and the writer.
#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <cstring>
#include <filesystem>
#include <memory>
#include <vector>

#include "flightmodel/flightmodel.h"
#include "tests/aircraft/acf_load_fixture.h"
#include "tests/platform/test_support.h"
#include "tests/support/shown_messages.h"
#include "tests/support/text_table.h"

namespace acf_weapons_test {

namespace {

using namespace acf_load_fixture;

// The numbers on the right are byte positions in the file. The 5 is the mark byte plus the 4-byte
// version that stand before the record, so a member that moves stops the build here and not at
// some later read.
static_assert(offsetof(wpn_struct, type) + 5 == 5);
static_assert(offsetof(wpn_struct, x_wpn_att) + 5 == 17);
static_assert(offsetof(wpn_struct, bul_muzzle_speed) + 5 == 53);
static_assert(offsetof(wpn_struct, warhead_type) + 5 == 73);
static_assert(offsetof(wpn_struct, mis_fin_z) + 5 == 85);
static_assert(offsetof(wpn_struct, mis_fin_dihed) + 5 == 197);
static_assert(offsetof(wpn_struct, mis_afl) + 5 == 229);
// The airfoil names take the 160 bytes from 229 to 389. The same 160 appears in WeaponFile::bytes,
// which must not reverse them, so the two have to change together.
static_assert(offsetof(wpn_struct, mis_thrust) + 5 == 389);
static_assert(offsetof(wpn_struct, mis_duration) + 5 == 401);
static_assert(offsetof(wpn_struct, gun_del_psi_deg_max) + 5 == 429);
static_assert(offsetof(wpn_struct, psi_con) + 5 == 437);
static_assert(offsetof(wpn_struct, s_frn) + 5 == 473);
static_assert(offsetof(wpn_struct, X_body_aero) + 5 == 485);
static_assert(offsetof(wpn_struct, Jxx_unitmass) + 5 == 497);
static_assert(offsetof(wpn_struct, i) + 5 == 509);
static_assert(offsetof(wpn_struct, target_index) + 5 == 517);
static_assert(offsetof(wpn_struct, targ_lat) + 5 == 521);
static_assert(offsetof(wpn_struct, del_psi) + 5 == 533);
static_assert(offsetof(wpn_struct, sin_the) + 5 == 569);
static_assert(offsetof(wpn_struct, fx_axis) + 5 == 593);
static_assert(offsetof(wpn_struct, q) + 5 == 653);
static_assert(offsetof(wpn_struct, next_bull_time) + 5 == 669);
static_assert(offsetof(wpn_struct, total_weapon_mass_now) + 5 == 673);
static_assert(offsetof(wpn_struct, impact_time) + 5 == 681);
static_assert(offsetof(wpn_struct, chute_vector_wrl) + 5 == 685);
static_assert(offsetof(wpn_struct, xflt_overflow) + 5 == 697);
static_assert(offsetof(wpn_struct, xint_overflow) + 5 == 4561);
// With a record of 9556 bytes, the text at the end runs from here for 1000 bytes, up to file byte
// 9561 where the body radius follows.
static_assert(offsetof(wpn_struct, xchr_overflow) + 5 == 8561);

// A missile in file units (feet, pounds) with a round body of 12 stations.
struct WeaponFile {
    // The braces clear the whole record, so any member not set below is zero in the file.
    wpn_struct rec{};
    float radius = 0.5f;
    // Twenty stations are stored, but the constructor fills 12, and the other rows stay zero.
    float X[20][18] = {}, Y[20][18] = {}, Z[20][18] = {};
    WeaponFile()
    {
        rec.type = 5;
        rec.x_wpn_att = 4.0f;
        rec.y_wpn_att = -1.0f;
        rec.z_wpn_att = 2.0f;
        rec.cgY = 0.5f;
        rec.cgZ = 3.0f;
        rec.bul_muzzle_speed = 3000.0f;
        rec.bul_area = 0.5f;
        rec.added_mass = 100.0f;
        rec.total_weapon_mass_max = 200.0f;
        rec.fuel_warhead_mass_max = 50.0f;
        rec.mis_thrust[0] = 1000.0f;
        rec.mis_fin_z[0] = 5.0f;
        // Far from what a body of radius 0.5 can measure, so a test can tell a stored area from a
        // measured one.
        rec.s_frn = 9.0f;
        std::strcpy(rec.mis_afl[0], "fin-root.afl");
        // 39 characters and the closing zero fill 40 bytes, a quarter of the space for the names,
        // so a name cut short by one byte would show.
        std::strcpy(rec.mis_afl[3], "fourth-fin-airfoil-with-a-long-name.afl");
        std::strcpy(rec.xchr_overflow, "spare text");
        for (int r = 0; r < 12; r++)
            for (int s = 0; s < 18; s++) {
                // Points 0 to 8 go down one side and 9 to 17 come back up the other. 8 and 9 share
                // the bottom and 0 and 17 the top, so 18 points make a 16-gon.
                const float a = float(s < 9 ? s : 17 - s) * 3.14159265f / 8.0f;
                X[r][s] = (s < 9 ? 1.0f : -1.0f) * radius * std::sin(a);
                // The shift of 0.5 equals cgY, so the body is centred on zero once the reader has
                // taken the centre of gravity off.
                Y[r][s] = radius * std::cos(a) + 0.5f;
                Z[r][s] = 6.0f * float(r) / 11.0f;
            }
    }
    // The file's bytes: mark, version 1, record, radius and the three tables;
    // big-endian files reverse every number, never the text.
    std::vector<unsigned char> bytes(bool big_endian = false, int version = 1) const
    {
        std::vector<unsigned char> b;
        // Appends 4 bytes in the machine's own order, or reversed for a big-endian file. This
        // takes the machine itself to be little-endian.
        auto word = [&](const void* p) {
            const unsigned char* c = static_cast<const unsigned char*>(p);
            for (int k = 0; k < 4; k++) b.push_back(c[big_endian ? 3 - k : k]);
        };
        b.push_back(big_endian ? 'a' : 'i');
        word(&version);
        const unsigned char* r = reinterpret_cast<const unsigned char*>(&rec);
        const int afl = int(offsetof(wpn_struct, mis_afl)), chr = int(offsetof(wpn_struct, xchr_overflow));
        for (int at = 0; at < int(sizeof rec); at += 4) {
            // Text is found by its place in the record: the block of airfoil names and everything
            // from xchr_overflow on. Steps of 4 bytes work because both start on a multiple of 4.
            const bool text = (at >= afl && at < afl + 160) || at >= chr;
            if (text)
                b.insert(b.end(), r + at, r + at + 4);
            else
                word(r + at);
        }
        word(&radius);
        // The tables follow one after the other as X, Y and Z, each station by station with its 18
        // points.
        for (const auto* t : {&X, &Y, &Z})
            for (int i = 0; i < 20; i++)
                for (int j = 0; j < 18; j++) word(&(*t)[i][j]);
        return b;
    }
};

// Sets up an aircraft in Jets/Fighter with a weapons folder beside its file, and the program's own
// Weapons folder, so that a test can put a weapon in either place.
class WeaponFiles : public ::testing::Test {
protected:
    void SetUp() override
    {
        use_program_folder();
        std::memset(&veh[0], 0, sizeof(veh_struct));
        std::memset(&veh[2], 0, sizeof(veh_struct));
        for (int p : {0, 2}) C_to_C((acf_path + "Jets:Fighter:fighter.acf").c_str(), veh[p].path);
        std::filesystem::create_directories("Weapons");
        std::filesystem::create_directories("Aircraft/Jets/Fighter/weapons");
    }
    static void put(const std::string& path, const std::vector<unsigned char>& b)
    {
        const std::filesystem::path parent = std::filesystem::path(path).parent_path();
        // A bare file name has an empty parent path, for which no folder can be made.
        if (!parent.empty()) std::filesystem::create_directories(parent);
        acf_test::put_bytes(path, b);
    }
};

TEST_F(WeaponFiles, ReadConvertsAboutTheWeaponsCentreOfGravity)
{
    WeaponFile f;
    const std::vector<unsigned char> b = f.bytes();
    // 1 for the mark, 4 for the version, 9556 for the record, 4 for the radius and 3 x 1440 for
    // the tables.
    EXPECT_EQ(b.size(), 13885u);
    put("Weapons/missile.wpn", b);
    const float ft = con.fttomtrs;
    for (int pass = 0; pass < 2; pass++) {  // every read starts from the file's values
        IO_wpn(0, 2, 4, "missile.wpn", "", 0);
        const wpn_struct& w = veh[2].wpn[4];
        EXPECT_EQ(w.type, 5);
        EXPECT_EQ(w.free_flyer, 1);
        EXPECT_NEAR(w.cgY, 0.5f * ft, 1e-6f);
        EXPECT_NEAR(w.cgZ, 3.0f * ft, 1e-6f);
        EXPECT_NEAR(w.x_wpn_att, 4.0f * ft, 1e-6f);
        // The attachment point is moved to be relative to the weapon's centre of gravity: -1 - 0.5
        // = -1.5 ft in y and 2 - 3 = -1 ft in z. x stays at 4. The fin at 5 ft becomes 2 ft by the
        // same step.
        EXPECT_NEAR(w.y_wpn_att, -1.5f * ft, 1e-6f);
        EXPECT_NEAR(w.z_wpn_att, -1.0f * ft, 1e-6f);
        EXPECT_NEAR(w.bul_muzzle_speed, 3000.0f * 0.3048f, 1e-2f);
        // The file gives this area in square inches, so 144 turns it into square feet before the
        // change to square meters.
        EXPECT_NEAR(w.bul_area, 0.5f * con.sftosmtr / 144.0f, 1e-8f);
        EXPECT_NEAR(w.added_mass, 100.0f * con.lbstokgs, 1e-3f);
        EXPECT_NEAR(w.total_weapon_mass_now, 200.0f * con.lbstokgs, 1e-3f);
        EXPECT_NEAR(w.fuel_warhead_mass_now, 50.0f * con.lbstokgs, 1e-3f);
        EXPECT_NEAR(w.mis_thrust[0], 1000.0f * con.lbstontn, 1e-2f);
        EXPECT_NEAR(w.mis_fin_z[0], 2.0f * ft, 1e-6f);
        EXPECT_STREQ(w.mis_afl[3], "fourth-fin-airfoil-with-a-long-name.afl");
        // The body about the weapon's CG, measured: the stored area does not count.
        EXPECT_NEAR(veh[2].body_Y[4][0][0], 0.5f * ft, 1e-6f);
        EXPECT_NEAR(w.s_frn, 8.0f * std::sin(3.14159265f / 8.0f) * sqr(0.5f * ft), 1e-4f);
        EXPECT_GT(w.Jzz_unitmass, 0.0f);
        EXPECT_EQ(veh[2].body_r[4], 0.5f);  // the radius as stored
    }
}

TEST_F(WeaponFiles, BigEndianFilesReverseOnlyTheNumbers)
{
    WeaponFile f;
    put("Weapons/little.wpn", f.bytes(false));
    put("Weapons/big.wpn", f.bytes(true));
    IO_wpn(0, 2, 1, "little.wpn", "", 0);
    IO_wpn(0, 2, 2, "big.wpn", "", 0);
    const wpn_struct& a = veh[2].wpn[1];
    const wpn_struct& b = veh[2].wpn[2];
    // The whole record is compared byte for byte, so one number left unturned or one piece of text
    // turned by mistake is enough to fail.
    EXPECT_EQ(std::memcmp(&a, &b, sizeof a), 0);
    EXPECT_STREQ(b.mis_afl[3], "fourth-fin-airfoil-with-a-long-name.afl");
    EXPECT_STREQ(b.xchr_overflow, "spare text");
    EXPECT_EQ(std::memcmp(veh[2].body_Z[1], veh[2].body_Z[2], sizeof veh[2].body_Z[1]), 0);
}

TEST_F(WeaponFiles, AircraftFolderFirstThenTheProgramsFolder)
{
    WeaponFile own, global;
    // The two files differ in this mass, which tells afterwards which of them was read.
    own.rec.added_mass = 10.0f;
    global.rec.added_mass = 20.0f;
    put("Weapons/bomb.wpn", global.bytes());
    put("Aircraft/Jets/Fighter/weapons/bomb.wpn", own.bytes());
    IO_wpn(0, 2, 0, "bomb.wpn", "", 0);
    EXPECT_NEAR(veh[2].wpn[0].added_mass, 10.0f * con.lbstokgs, 1e-4f);

    put("Aircraft/Jets/Fighter/weapons/bomb.wpn", own.bytes(false, 2));  // wrong version: passed over
    IO_wpn(0, 2, 0, "bomb.wpn", "", 0);
    EXPECT_NEAR(veh[2].wpn[0].added_mass, 20.0f * con.lbstokgs, 1e-4f);

    std::string path;
    C_to_C("Xfighter.acf", veh[2].path);  // no separator after the first character
    // The part of the path kept as the folder is the single letter X. There is no Xweapons folder
    // yet, so the program's own folder is the answer. Once the file exists there, the same call
    // returns it.
    get_wpn_path(2, "gun.wpn", &path);
    EXPECT_EQ(path, wpn_path + "gun.wpn");
    put("Xweapons/gun.wpn", global.bytes());
    get_wpn_path(2, "gun.wpn", &path);
    EXPECT_EQ(path, "Xweapons\\gun.wpn");
}

TEST_F(WeaponFiles, GunsKeepTheirStoredAreasAtTheAttachmentPoint)
{
    WeaponFile f;
    f.rec.type = 3;
    f.rec.s_frn = 0.25f;
    f.rec.Z_body_aero = 1.5f;
    f.rec.Jxx_unitmass = 7.0f;
    put("Weapons/gun.wpn", f.bytes());
    IO_wpn(0, 2, 3, "gun.wpn", "", 0);
    const wpn_struct& w = veh[2].wpn[3];
    EXPECT_EQ(w.free_flyer, 0);
    // A gun does not fly by itself: its attachment point, -1 and 2 ft, becomes the centre of
    // gravity, and the offsets from it go to zero.
    EXPECT_NEAR(w.cgY, -1.0f * con.fttomtrs, 1e-6f);
    EXPECT_NEAR(w.cgZ, 2.0f * con.fttomtrs, 1e-6f);
    EXPECT_EQ(w.y_wpn_att, 0.0f);
    EXPECT_EQ(w.z_wpn_att, 0.0f);
    EXPECT_EQ(w.s_frn, 0.25f);
    EXPECT_EQ(w.Z_body_aero, 1.5f);
    // The stored areas and centroids are kept, but the stored inertia of 7 is not.
    EXPECT_EQ(w.Jxx_unitmass, 0.0f);
}

TEST_F(WeaponFiles, MissingOrUnsafeNamesLeaveAnEmptySlot)
{
    WeaponFile f;
    put("Weapons/missile.wpn", f.bytes());
    // A sound file really lies outside the weapons folder, so a reader that followed the name
    // ../outside.wpn would load it and leave type 5 in the slot.
    put("outside.wpn", f.bytes());
    for (const char* name : {"missing.wpn", "../outside.wpn", "/etc/passwd", "sub/../../outside.wpn", ""}) {
        // The slot is filled before each name, to show that type and action_mode are reset by the
        // call itself.
        veh[2].wpn[6].type = 5;
        veh[2].wpn[6].added_mass = 33.0f;
        veh[2].wpn[6].action_mode = 1;
        IO_wpn(0, 2, 6, name, "", 0);
        EXPECT_EQ(veh[2].wpn[6].type, 0) << name;
        EXPECT_EQ(veh[2].wpn[6].free_flyer, 1) << name;
        EXPECT_EQ(veh[2].wpn[6].action_mode, 0) << name;
        // When nothing is found the masses are left standing, so a slot counts as empty by its
        // type. A damaged file, tested below, also has its masses cleared.
        EXPECT_EQ(veh[2].wpn[6].added_mass, 33.0f) << name;
    }
}

// A damaged file (a value that is not a number, or beyond any store) is one
// message naming it, and the slot carries nothing: none of it reaches the
// aircraft's mass or position.
TEST_F(WeaponFiles, DamagedNumbersLeaveTheSlotEmptyWithOneMessage)
{
    const float nan = std::nanf(""), inf = INFINITY;
    struct Case {
        const char* what;
        int at;  // file byte of the 4-byte number, or -1 for none
        float value;
        bool refused;
    };
    const int rec = 5;  // mark and version
    // File byte 9561, where the body radius stands. The X table starts 4 bytes later.
    const int body = rec + int(sizeof(wpn_struct));
    const Case cases[] = {
        {"sound", -1, 0.0f, false},
        {"NaN attachment x", rec + int(offsetof(wpn_struct, x_wpn_att)), nan, true},
        {"NaN attachment z", rec + int(offsetof(wpn_struct, z_wpn_att)), nan, true},
        {"infinite mass", rec + int(offsetof(wpn_struct, total_weapon_mass_max)), inf, true},
        {"mass of 1e30 lb", rec + int(offsetof(wpn_struct, added_mass)), 1.0e30f, true},
        {"NaN body radius", body, nan, true},
        {"NaN in the body grid", body + 4 + 4 * 100, nan, true},
        {"a large but real thrust", rec + int(offsetof(wpn_struct, mis_thrust)), 50000.0f, false},
    };
    // the message in the words of the language chosen
    const struct {
        const char* lang;
        const char* says;
    } languages[] = {{"english", "This weapon file is damaged, so the aircraft carries nothing in its place:"},
                     {"german", "Diese Waffendatei ist beschaedigt, daher traegt das Flugzeug an ihrer Stelle nichts:"}};
    for (const auto& l : languages)
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.what) + " in " + l.lang);
            text_table_scope table(l.lang);
            ASSERT_TRUE(table.loaded());
            WeaponFile f;
            std::vector<unsigned char> b = f.bytes();
            if (c.at >= 0) std::memcpy(&b[size_t(c.at)], &c.value, 4);
            put("Weapons/missile.wpn", b);
            // Collects the messages shown during the read, so that their number can be checked as
            // well as their words.
            const auto said = shown_messages([] { IO_wpn(0, 2, 6, "missile.wpn", "", 0); });
            if (!c.refused) {
                EXPECT_TRUE(said.empty());
                EXPECT_EQ(veh[2].wpn[6].type, 5);
                continue;
            }
            ASSERT_EQ(said.size(), 1u);
            EXPECT_NE(said[0].find(l.says), std::string::npos) << said[0];
            EXPECT_NE(said[0].find("missile.wpn"), std::string::npos) << said[0];
            // The slot is not reset between cases, and the sound file that came first left a type
            // and masses in it. The zeros below must therefore come from the refused read.
            const wpn_struct& w = veh[2].wpn[6];
            EXPECT_EQ(w.type, 0);
            EXPECT_EQ(w.added_mass, 0.0f);
            EXPECT_EQ(w.total_weapon_mass_now, 0.0f);
            EXPECT_TRUE(std::isfinite(w.x_wpn_att) && std::isfinite(w.z_wpn_att));
        }
}

TEST_F(WeaponFiles, ReportForTheUsersAircraft)
{
    WeaponFile f;
    put("Weapons/missile.wpn", f.bytes());
    cyc.open("Aviora.out", std::ios::trunc);
    // The same weapon is read into slot 2 first. Any text from that read would stand ahead of the
    // expected report and break the comparison.
    IO_wpn(0, 2, 0, "missile.wpn", "", 0);
    IO_wpn(0, 0, 0, "missile.wpn", "", 0);
    cyc.close();
    const wpn_struct& w = veh[0].wpn[0];
    const std::string rule(100, char(0xA5));
    const std::string want = "\n" + rule + "\nWeaapon " + wpn_path + "missile.wpn:\n" + rule + "\n" +
                             "The frontal area                is " + acf_num(w.s_frn, 8, 3) + " square meters.\n" +
                             "The side area                   is " + acf_num(w.s_sid, 8, 3) + " square meters.\n" +
                             "The top area                    is " + acf_num(w.s_top, 8, 3) + " square meters.\n" +
                             "The longitudinal centroid       is " + acf_num(w.Z_body_aero, 8, 3) +
                             " meters from the CG OF THE WEAPON.\n" +
                             "The lateral      centroid       is " + acf_num(w.X_body_aero, 8, 3) +
                             " meters from the CG OF THE WEAPON.\n" +
                             "The vertical     centroid       is " + acf_num(w.Y_body_aero, 8, 3) +
                             " meters from the CG OF THE WEAPON.\n" +
                             "The radius of gyration in roll  is " + acf_num(std::sqrt(w.Jzz_unitmass), 7, 2) +
                             " meters.\n" +
                             "The radius of gyration in pitch is " + acf_num(std::sqrt(w.Jxx_unitmass), 7, 2) +
                             " meters.\n" +
                             "The radius of gyration in yaw   is " + acf_num(std::sqrt(w.Jyy_unitmass), 7, 2) +
                             " meters.\n\n";
    EXPECT_EQ(read_file("Aviora.out"), want);  // slot 2 wrote nothing
}

TEST_F(WeaponFiles, WriterStoresTheRecordAndReloadsItsOwnAircraft)
{
    WeaponFile f;
    // The record goes in as file units, since the writer stores the numbers as they stand and
    // converts nothing.
    std::memcpy(&veh[2].wpn[7], &f.rec, sizeof f.rec);
    veh[2].body_r[7] = f.radius;
    std::memcpy(veh[2].body_X[7], f.X, sizeof f.X);
    std::memcpy(veh[2].body_Y[7], f.Y, sizeof f.Y);
    std::memcpy(veh[2].body_Z[7], f.Z, sizeof f.Z);
    // After writing, the slots of this aircraft that name the file are read again. Slot 9 has the
    // name, though the record was written from slot 7.
    C_to_C("made.wpn", veh[2].wpn_name[9]);
    IO_wpn(1, 2, 7, "made.wpn", "", 0);
    // Equal to the bytes built by hand, so the writer produces the little-endian form with version
    // 1.
    EXPECT_EQ(read_bytes(disk_path(wpn_path + "made.wpn")), f.bytes());
    // Slot 9 of the same aircraft names the file: read back in SI units.
    EXPECT_EQ(veh[2].wpn[9].type, 5);
    EXPECT_NEAR(veh[2].wpn[9].added_mass, 100.0f * con.lbstokgs, 1e-3f);
    EXPECT_EQ(veh[0].wpn[9].type, 0);
}

}  // namespace

}  // namespace acf_weapons_test
