#!/usr/bin/env python3
# Writes older aircraft files for the tests, at offsets typed by hand from
# the older record's layout (versions 600 and 626) and the current one
# (version 700), independent of the C++ tables: a small glider with one
# steering gear, each version in both byte orders.
#   acf_old_fixtures.py <folder>
import os
import struct
import sys

out = sys.argv[1]


class Body:
    def __init__(self, size, big):
        self.b = bytearray(size)
        self.e = '>' if big else '<'

    def i(self, off, v):
        struct.pack_into(self.e + 'i', self.b, off, v)

    def f(self, off, v):
        struct.pack_into(self.e + 'f', self.b, off, v)

    def s(self, off, text):
        self.b[off:off + len(text)] = text.encode('latin-1')

    def c(self, off, v):
        self.b[off] = v


def old_body(big, version):
    b = Body(454980, big)
    b.s(0, 'N626')                       # tailnum
    b.s(40, 'A' * 498)                   # author, one byte short of its width
    b.i(1048, 1 if big else 0)           # is_APL
    b.i(1052, 0)                         # ac_type
    b.i(1056, 2)                         # HUD_type: highway in the sky
    b.i(1064, 9)                         # cockpit_type
    b.f(1108, 120.0)                     # Vne_kts
    b.f(1140, 300.0)                     # HUD_ctr_y
    b.f(1144, 40.0)                      # HUD_del_x
    for k in range(200):
        b.i(1256 + 4 * k, -1)            # ins_type
    b.i(1256 + 4 * 7, 48)
    b.f(2856 + 4 * 7, 123.0)             # ins_x
    b.i(7356 + 4 * 52, 1)                # part_eq of old gear 1
    b.s(7584 + 40 * 36, 'body.afl')      # Rafl0 of the old fuselage
    b.i(426204 + 4 * 52, 2)              # gear_type
    b.f(428712 + 4 * 52, 0.5)            # gear_tirrad
    b.f(431028, 3.0)                     # h_eqlbm
    b.f(431840, 9.0)                     # cgZ
    b.f(431856, 600.0)                   # m_empty
    b.f(431864, 900.0)                   # m_max
    b.f(432008, 2.5)                     # vectarmZ
    b.c(432440 + 52, 1)                  # gear_steers of old gear 1
    b.f(433208, 0.0)                     # Vle_kts
    b.f(433252, 3.0)                     # stall_warn_aoa
    b.f(433324, 0.0005)                  # brake_co
    b.i(433336, 2)                       # num_tanks
    b.f(433240, 0.5)                     # tank_rat
    b.f(433244, 0.4)
    b.i(433684, 600600)                  # old_struct_last_data
    b.s(433688 + 500 * 23, 'Gun.wpn')    # wpn_name of slot 23
    b.f(453136, 2.0)                     # tow_hook_Y
    body = bytes(b.b)
    return body[:433688] if version == 600 else body


def v700_body(big):
    b = Body(647096, big)
    b.i(0, 1 if big else 0)              # is_APL
    b.s(1004, 'N700')                    # tailnum
    b.f(2072, 150.0)                     # Vne_kts
    b.i(2276, 2)                         # has_HOOPS_HUD, old coding
    b.f(2232, 40.0)                      # HUD_del_x
    block = 2308                         # 200-slot panel block
    for k in range(200):
        b.i(block + 4 * k, -1)
    b.i(block + 4 * 3, 199)
    b.i(block + 4 * 4, 192)
    b.i(block + 4 * 5, 206)
    b.f(block + 800 + 4 * 3, 1.5)        # ins_size of slot 3
    b.f(block + 1600 + 4 * 150, 77.0)    # ins_x of slot 150
    b.f(block + 2400 + 4 * 3, 44.0)      # ins_y of slot 3
    b.i(10952 + 4 * 67, 1)               # part_eq of gear 67
    b.f(621684 + 4 * 67, 0.5)            # tire_radius
    b.i(623728 + 4 * 67, 1)              # gear_steers
    b.f(617888 + 4 * 67, 3.0)            # gear_latE
    b.f(638008, 3.0)                     # h_eqlbm
    b.f(625228, 600.0)                   # m_empty
    b.f(625240, 900.0)                   # m_max
    return bytes(b.b)


def write(name, version, big, body):
    head = b'a' if big else b'i'
    head += struct.pack('>i' if big else '<i', version)
    with open(os.path.join(out, name), 'wb') as f:
        f.write(head + body)


for big, tag in ((False, 'le'), (True, 'be')):
    write('v600_%s.acf' % tag, 600, big, old_body(big, 600))
    write('v626_%s.acf' % tag, 626, big, old_body(big, 626))
    write('v700_%s.acf' % tag, 700, big, v700_body(big))
