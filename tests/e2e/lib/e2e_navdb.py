"""Reader of the airport and navaid databases ("apt.dat", "nav.dat") for the
end-to-end checks, written from the file formats alone (not from the
program's reader): the header of two lines, the token rules (integer, real,
word, rest of line, each over the raw bytes), the row codes of airports and
the fields of a navaid row. Values come back as the file gives them, in feet.

  read_apt(path) -> list of airports (dicts with "rwy", "sta", "soc", ...)
  read_nav(path) -> list of navaids (dicts)
"""

import struct

BLANK, CR, LF = 32, 13, 10


def f32(v):
    """The value as a 32-bit float holds it."""
    return struct.unpack("<f", struct.pack("<f", v))[0]


class Scanner:
    def __init__(self, data, pos):
        self.d, self.p = data, pos

    def at_end(self):
        return self.p >= len(self.d)

    def skip_blanks(self):
        while self.p < len(self.d) and self.d[self.p] == BLANK:
            self.p += 1

    def integer(self):
        if self.at_end():
            return 0
        self.skip_blanks()
        v, neg = 0, False
        if self.p < len(self.d) and self.d[self.p] == ord("-"):
            neg = True
            self.p += 1
            if self.p < len(self.d) and self.d[self.p] == ord("+"):
                neg = False
                self.p += 1
        while self.p < len(self.d) and self.d[self.p] not in (BLANK, CR, LF):
            v = v * 10 + self.d[self.p] - 48
            self.p += 1
        if self.p < len(self.d):
            self.p += 1   # the delimiter
        return -v if neg else v

    def real(self):
        if self.at_end():
            return 0.0
        self.skip_blanks()
        v, decimals, in_dec, neg = 0.0, 0, False, False
        while self.p < len(self.d) and self.d[self.p] not in (BLANK, CR, LF):
            b = self.d[self.p]
            if b == ord("-"):
                neg = True
            elif b == ord("+"):
                neg = False
            elif b == ord("."):
                in_dec = True
            else:
                v = f32(v * 10 + (b - 48))
                decimals += 1 if in_dec else 0
            self.p += 1
        if self.p < len(self.d):
            self.p += 1
        v = f32(v / 10 ** decimals)
        return -v if neg else v

    def word(self):
        self.skip_blanks()
        s = self.p
        while self.p < len(self.d) and self.d[self.p] not in (BLANK, CR, LF):
            self.p += 1
        return self.d[s:self.p].decode("latin-1")

    def rest(self):
        self.skip_blanks()
        s = self.p
        while self.p < len(self.d) and self.d[self.p] not in (0, CR, LF):
            self.p += 1
        text = self.d[s:self.p].decode("latin-1")
        while self.p < len(self.d) and self.d[self.p] in (0, CR, LF):
            self.p += 1
        return text

    def more(self):
        """Before the end and not on an end line ("99" and a line end)."""
        if self.p >= len(self.d):
            return False
        if len(self.d) - self.p >= 3 and self.d[self.p:self.p + 2] == b"99" and self.d[self.p + 2] in (CR, LF):
            return False
        return True


def _header(data, versions):
    """The version the header names and the position of the first body line."""
    lines, p = [], 0
    while len(lines) < 2 and p < len(data):
        e = p
        while e < len(data) and data[e] not in (CR, LF):
            e += 1
        if e > p:
            lines.append((p, data[p:e]))
        while e < len(data) and data[e] in (CR, LF):
            e += 1
        p = e
    if len(lines) < 2 or lines[0][1][:1] not in (b"I", b"A"):
        raise ValueError("no header")
    for v in versions:
        if lines[1][1][:3] == v.encode():
            return int(v), p
    raise ValueError("version %r not accepted" % lines[1][1][:3])


SURFACES = {1: 162, 2: 163, 3: 164, 4: 165, 5: 166, 6: 168, 7: 169, 8: 170, 9: 171, 10: 154, 11: 155, 12: 167,
            13: 177}
FREQUENCIES = {50: "AWOS", 51: "unicom", 52: "clearance", 53: "ground", 54: "tower", 55: "approach",
               56: "departure"}


def read_apt(path):
    data = open(path, "rb").read()
    version, pos = _header(data, ("715", "703", "702", "701", "600"))
    s = Scanner(data, pos)
    apts = []
    while s.more():
        code = s.integer()
        if code in (1, 16, 17, 20):
            if apts and not apts[-1]["rwy"]:
                raise ValueError("airport %s has no runways" % apts[-1]["id"])
            a = {"type": code, "h": s.real(), "atc_twr": s.integer() & 255, "def_bld": s.integer() & 255,
                 "id": s.word()[:5], "name": s.rest(), "rwy": [], "sta": [], "soc": [], "twr": None,
                 "bcn": None, "frq": {}}
            apts.append(a)
        elif code == 10:
            r = {"lat": s.real(), "lon": s.real(), "num": s.word()}
            for k in ("psi", "len", "disp", "blast", "width"):
                r[k] = s.real()
            r["code"] = s.integer()
            if version > 701:
                r["surf"] = SURFACES.get(s.integer(), 162)
                r["shoulder"] = min(max(s.integer(), 0), 2)
                r["markings"] = min(max(s.integer(), 0), 3)
                r["roughness"] = min(max(s.real(), 0.0), 1.0)
                r["dis_left"] = min(max(s.integer(), 0), 1)
            else:
                r["shoulder"] = min(max(s.integer(), 0), 2) if version == 701 else 0
                n = r["code"] // 1000000
                r["surf"] = SURFACES[n] if 1 <= n <= 13 else 0
                if 1 <= n <= 13:
                    r["code"] -= n * 1000000
            apts[-1]["rwy"].append(r)
        elif code == 14:
            apts[-1]["twr"] = (s.real(), s.real(), s.real(), s.integer() & 255 if version == 715 else 0)
            s.rest()
        elif code == 15:
            lat, lon, psi = s.real(), s.real(), s.real()
            while psi < 0:
                psi += 360
            while psi > 360:
                psi -= 360
            apts[-1]["sta"].append({"lat": lat, "lon": lon, "psi": psi, "name": s.rest()})
        elif code == 18:
            apts[-1]["bcn"] = (s.real(), s.real(), s.integer())
            s.rest()
        elif code == 19:
            apts[-1]["soc"].append({"lat": s.real(), "lon": s.real(), "lit": s.integer() & 255})
            s.rest()
        elif code in FREQUENCIES:
            apts[-1]["frq"][FREQUENCIES[code]] = (s.integer(), s.rest())
        # any other code consumed only itself (a LF left by a CR LF reads as 0)
    return apts


def read_nav(path):
    data = open(path, "rb").read()
    version, pos = _header(data, ("740", "600"))
    s = Scanner(data, pos)
    navs = []
    while s.more():
        n = {"type": s.integer(), "lat": s.real(), "lon": s.real(), "h": s.real(), "frq": s.integer()}
        n["range"] = s.real() if version == 740 else 0.0
        n["psi"] = s.real()
        n["id"] = s.word()[:4]
        n["name"] = s.rest()
        if n["type"] != 6:
            while n["psi"] < 0:
                n["psi"] += 360
            while n["psi"] > 360:
                n["psi"] -= 360
        navs.append(n)
    return navs
