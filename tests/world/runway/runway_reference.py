#!/usr/bin/env python3
"""Outside reference for runway placement, on the sphere the region frame uses.

Reads one query a line and prints one answer line each:

  direct LAT LON AZI S  ->  lat lon
      the point S metres from (LAT, LON) along azimuth AZI (degrees from north),
      from GeographicLib's geodesic on a sphere of radius 6378145 m.
"""
import sys

from geographiclib.geodesic import Geodesic

SPHERE = Geodesic(6378145.0, 0.0)

for line in sys.stdin:
    w = line.split()
    if not w:
        continue
    if w[0] == "direct":
        lat, lon, azi, s = map(float, w[1:5])
        g = SPHERE.Direct(lat, lon, azi, s)
        print("%.10f %.10f" % (g["lat2"], g["lon2"]))
    else:
        print("nan nan")
