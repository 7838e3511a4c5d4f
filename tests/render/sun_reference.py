#!/usr/bin/env python3
"""Outside reference for the sun's place at local solar noon, built on ephem.

Reads queries from standard input, one a line, and prints one answer line
each:

  noon year month day lat
      the sun's elevation and heading (degrees, heading from north toward
      east) at its transit over longitude 0 on that date, seen from latitude
      lat at sea level, without refraction.
"""
import math
import sys

import ephem


def noon(year, month, day, lat):
    obs = ephem.Observer()
    obs.lat = str(lat)
    obs.lon = '0'
    obs.elevation = 0
    obs.pressure = 0   # no refraction
    obs.date = ephem.Date('%d/%d/%d 00:00:00' % (year, month, day))
    sun = ephem.Sun()
    obs.date = obs.next_transit(sun)
    sun.compute(obs)
    return math.degrees(float(sun.alt)), math.degrees(float(sun.az))


for line in sys.stdin:
    words = line.split()
    if not words:
        continue
    if words[0] == 'noon':
        alt, az = noon(int(words[1]), int(words[2]), int(words[3]), float(words[4]))
        print('%.6f %.6f' % (alt, az))
    else:
        print('unknown query')
