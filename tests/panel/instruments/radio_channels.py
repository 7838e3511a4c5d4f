#!/usr/bin/env python3
"""The COM band's 25-kHz channels (118.000 ... 136.975 MHz, every 25 kHz),
each as the two-decimal display the radios show: the frequency in
hundredths of a MHz with its last 5 kHz dropped. One line a channel:
the channel in kHz, then the display in hundredths."""
from fractions import Fraction

for khz in range(118000, 137000, 25):
    mhz = Fraction(khz, 1000)
    hundredths = int(mhz * 100)   # truncation: 118.025 shows 118.02
    print(khz, hundredths)
