// What plug-ins ask of the drawing: switches they set, read by the aircraft
// drawing.
#pragma once

struct plug_struct {
    int disable_draw_cockpit_object;  // nonzero: no cockpit object is drawn
    int disable_twosided_fuselage;    // nonzero: no inner fuselage skin
};

extern plug_struct plg;
