#!/usr/bin/env python3
# Reads an aircraft file written by the tests at offsets typed by hand from the
# record's layout, independent of the C++ table: header, size and a dozen
# fields spread over the whole body (each lies 5 bytes into the file).
import struct
import sys

data = open(sys.argv[1], 'rb').read()
fails = []


def expect(what, got, want):
    if got != want:
        fails.append('%s: got %r, want %r' % (what, got, want))


def at(fmt, offset):
    return struct.unpack_from('<' + fmt, data, offset + 5)[0]


def text(offset, width):
    return data[offset + 5:offset + 5 + width].split(b'\0')[0].decode('latin-1')


expect('size', len(data), 647101)
expect('header', data[:5], b'i\xe4\x02\x00\x00')
expect('is_APL', at('i', 0), 0)
expect('ins_type[0]', at('i', 2308), 4242)
expect('ins_type[299]', at('i', 2308 + 299 * 4), -1)
expect('part_eq[44]', at('i', 10952 + 44 * 4), 1)
expect('semilen_JND[9]', at('f', 24968 + 9 * 4), 12.5)
expect('in_downwash[16][8][3]', at('i', 88784 + ((16 * 73 + 8) * 10 + 3) * 4), 1)
expect('body_Z[44][19][17]', at('f', 512476 + ((44 * 20 + 19) * 18 + 17) * 4), -3.25)
expect('gear_type[67]', at('i', 617596 + 67 * 4), 7)
expect('wpn_name[23]', text(625700 + 23 * 500, 500), 'Gun.wpn')
expect('V_ref_ms', at('f', 637988), 61.5)
expect('is_hm', data[646096 + 5], 1)
expect('ICAO', text(646098, 40), 'C172')
expect('part_psi[0]', at('f', 646140), 15.0)
expect('rev_con[8]', data[647016 + 8 + 5], 1)

for f in fails:
    print(f)
sys.exit(1 if fails else 0)
