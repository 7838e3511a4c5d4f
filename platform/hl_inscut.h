// How the drawing routines cut the overlay pictures of the instruments:
// per type code and overlay layer, the frames across and the rows down and,
// where the routine relies on them, the texels of one frame and one row.
// The instrument-art generator writes each layer whose frame size is pinned
// so, the routines take their frame counts from here, and the tests hold
// every picture written to the table.
#pragma once

struct ins_cut_struct {
    short code, layer;   // type code; overlay layer 1 ... 4
    short frames, rows;  // frames across (53 text cells, 16 digit cells), rows down
    short fw, fh;        // texels of a frame and of a row; 0: any that divides
};

inline constexpr short INS_CUT_TEXT = 53, INS_CUT_DIGITS = 16;

inline constexpr ins_cut_struct ins_cuts[] = {
    // the autopilot's mode buttons: dark, engaged, captured
    {244, 1, 3, 1, 36, 20},
    {247, 1, 3, 1, 36, 20},
    {253, 1, 3, 1, 36, 20},
    {256, 1, 3, 1, 36, 20},
    {259, 1, 3, 1, 36, 20},
    {262, 1, 3, 1, 36, 20},
    {265, 1, 3, 1, 36, 20},
    // the autopilot's target read-outs with their knob to the right: digit
    // cells 7 texels wide, so that the altitude's five and a Mach number's
    // last digit end before the knob, and 13 tall, to be read at the
    // airliner's size
    {290, 4, 16, 3, 7, 13},
    {291, 4, 16, 3, 7, 13},
    {292, 4, 16, 5, 7, 13},
    {293, 4, 16, 4, 7, 13},
    // the round instruments, handles and knobs
    // the horizons' symbols: aircraft, director bars, flag (the glass ones a slip marker)
    {90, 2, 6, 1, 128, 128},
    {91, 2, 6, 1, 128, 128},
    {92, 2, 6, 1, 128, 128},
    {93, 2, 6, 1, 128, 128},
    {448, 2, 6, 1, 128, 128},
    {460, 2, 6, 1, 128, 128},
    {520, 2, 6, 1, 128, 128},
    {521, 2, 6, 1, 128, 128},
    {522, 2, 6, 1, 128, 128},
    {523, 2, 6, 1, 128, 128},
    {524, 2, 6, 1, 128, 128},
    {477, 2, 6, 1, 96, 96},
    {532, 2, 6, 1, 96, 96},
    {74, 2, 3, 1, 0, 0},
    {78, 2, 3, 1, 0, 0},
    {80, 2, 3, 1, 0, 0},
    {80, 4, 16, 4, 0, 0},
    {86, 4, 16, 4, 0, 0},
    {295, 2, 1, 1, 0, 0},
    {295, 4, 16, 4, 0, 0},
    {461, 4, 16, 4, 0, 0},
    {94, 2, 4, 1, 0, 0},
    {97, 2, 4, 1, 0, 0},
    {94, 3, 2, 1, 0, 0},
    {95, 1, 4, 1, 0, 0},
    {95, 3, 1, 1, 0, 0},
    {97, 3, 3, 1, 0, 0},
    {526, 3, 3, 1, 0, 0},
    {101, 2, 2, 1, 0, 0},
    {102, 2, 2, 1, 0, 0},
    {103, 2, 1, 1, 0, 0},
    {109, 2, 1, 1, 0, 0},
    {110, 2, 10, 1, 0, 0},
    {110, 4, 16, 6, 0, 0},
    {118, 4, 16, 6, 0, 0},
    {122, 2, 3, 1, 0, 0},
    {126, 2, 3, 1, 0, 0},
    {440, 2, 3, 1, 0, 0},
    {440, 4, 16, 4, 0, 0},
    {0, 4, 53, 1, 0, 0},
    {131, 2, 6, 1, 0, 0},
    {133, 2, 2, 1, 0, 0},
    {21, 1, 3, 1, 0, 0},
    {48, 1, 6, 1, 0, 0},
    {56, 1, 2, 1, 0, 0},
    {62, 1, 2, 1, 0, 0},
    {66, 1, 10, 1, 0, 0},
    {453, 1, 1, 1, 0, 0},
    {495, 1, 7, 1, 0, 0},
    {134, 1, 3, 1, 0, 0},
    {339, 1, 1, 1, 0, 0},
    {334, 1, 1, 1, 0, 0},
    {334, 2, 2, 1, 16, 112},  // the needle and the decision-height bug
    // EFIS elements
    {166, 2, 7, 1, 96, 96},  // aircraft, director bars, cross-pointers, flag, slip marker
    {484, 2, 7, 1, 96, 96},  // aircraft, director bars, cross-pointers, flag, slip marker
    {167, 2, 3, 1, 0, 0},
    {168, 2, 9, 1, 0, 0},
    {169, 2, 9, 1, 0, 0},
    // the glass heading read-outs: a row for each of the heading's places
    {167, 4, INS_CUT_DIGITS, 3, 0, 0},
    {168, 4, INS_CUT_DIGITS, 3, 0, 0},
    {169, 4, INS_CUT_DIGITS, 3, 0, 0},
    {557, 4, INS_CUT_DIGITS, 3, 0, 0},
    {558, 4, INS_CUT_DIGITS, 3, 0, 0},
    {170, 2, 5, 1, 0, 0},
    {170, 4, INS_CUT_DIGITS, 4, 0, 0},
    {171, 2, 6, 1, 0, 0},
    {171, 4, INS_CUT_DIGITS, 6, 0, 0},
    {172, 1, 1, 1, 0, 0},
    {173, 2, 1, 1, 0, 0},
    {174, 2, 1, 1, 0, 0},
    {175, 2, 1, 1, 0, 0},
    {175, 4, INS_CUT_DIGITS, 9, 6, 9},  // the speeds and the wind rows apart within the face
    {587, 4, INS_CUT_DIGITS, 9, 0, 0},
    {588, 4, INS_CUT_DIGITS, 9, 0, 0},
    {176, 1, 3, 1, 0, 0},
    {176, 4, INS_CUT_TEXT, 3, 0, 0},
    {177, 1, 3, 1, 0, 0},
    {177, 4, INS_CUT_TEXT, 3, 0, 0},
    {178, 1, 2, 1, 0, 0},
    {178, 4, INS_CUT_TEXT, 3, 0, 0},
    {179, 4, INS_CUT_DIGITS, 3, 0, 0},
    {180, 4, INS_CUT_DIGITS, 5, 0, 0},
    {181, 4, INS_CUT_DIGITS, 5, 0, 0},
    {590, 4, INS_CUT_DIGITS, 5, 0, 0},
    {591, 4, INS_CUT_DIGITS, 5, 0, 0},
    {182, 4, INS_CUT_DIGITS, 4, 0, 0},
    {586, 1, 2, 1, 0, 0},
    {586, 4, INS_CUT_DIGITS, 4, 0, 0},
    {596, 4, INS_CUT_DIGITS, 3, 0, 0},
    {451, 1, 2, 1, 0, 0},
    {451, 4, INS_CUT_DIGITS, 3, 0, 0},
    {452, 1, 2, 1, 0, 0},
    {452, 4, INS_CUT_DIGITS, 3, 0, 0},
    {183, 2, 3, 1, 0, 0},
    {183, 4, INS_CUT_DIGITS, 4, 0, 0},
    {184, 1, 3, 1, 0, 0},
    {445, 1, 4, 1, 0, 0},
    // ECAM: pointers, built-in buttons, text in three colour bands (one on 195)
    {193, 1, 2, 1, 0, 0},
    {193, 4, INS_CUT_TEXT, 3, 0, 0},
    {194, 1, 2, 1, 0, 0},
    {194, 2, 2, 1, 0, 0},
    {194, 4, INS_CUT_TEXT, 3, 0, 0},
    {195, 4, INS_CUT_TEXT, 1, 0, 0},
    {206, 1, 2, 1, 0, 0},
    {207, 1, 2, 1, 0, 0},
    {208, 1, 2, 1, 0, 0},
    {209, 1, 2, 1, 0, 0},
    {210, 1, 2, 1, 0, 0},
    // moving maps: backgrounds, roses, foregrounds
    {185, 1, 3, 1, 0, 0},
    {185, 2, 2, 1, 0, 0},
    {185, 4, 4, 1, 0, 0},
    {373, 1, 3, 1, 0, 0},
    {612, 1, 1, 1, 0, 0},
    {612, 3, 1, 1, 512, 512},  // the symbol and glyph atlas, its cells in 512ths
    {612, 4, 2, 1, 0, 0},
    // primary flight display: the horizon wider and taller than the 314 x 120
    // clip turned to any bank; 32 symbols (the last two read as the 16th of
    // 16), 6 text rows
    {611, 1, 1, 1, 512, 512},
    {611, 2, 32, 1, 0, 0},
    {611, 3, 1, 1, 314, 290},  // the bezel: its width is the display unit's 314
    {611, 4, INS_CUT_TEXT, 6, 0, 0},
    // orbiter: captions in layer 3 on 188, digit strip of 4 rows
    {188, 3, INS_CUT_TEXT, 4, 0, 0},
    {188, 4, INS_CUT_DIGITS, 4, 0, 0},
    {189, 1, 2, 1, 0, 0},
    {189, 4, INS_CUT_TEXT, 1, 0, 0},
    {190, 1, 3, 1, 0, 0},
    {190, 4, INS_CUT_TEXT, 1, 0, 0},
    // engine gauges: needle and scale digits; drum window; linear read-out a row per place
    {294, 2, 1, 1, 0, 0},
    {294, 4, INS_CUT_DIGITS, 4, 0, 0},
    {607, 2, 1, 1, 0, 0},
    {301, 2, 1, 1, 0, 0},
    {301, 3, 1, 1, 0, 0},
    {196, 2, 1, 1, 0, 0},
    {196, 3, 1, 1, 0, 0},
    {205, 4, INS_CUT_DIGITS, 4, 0, 0},
    {308, 1, 1, 1, 0, 0},
    {308, 2, 1, 1, 0, 0},
    // the linear gauges' read-outs: a row for each of a read-out's places
    {308, 3, INS_CUT_DIGITS, 4, 0, 0},
    {309, 3, INS_CUT_DIGITS, 4, 0, 0},
    {311, 3, INS_CUT_DIGITS, 4, 0, 0},
    {312, 3, INS_CUT_DIGITS, 4, 0, 0},
    {313, 3, INS_CUT_DIGITS, 4, 0, 0},
    {314, 3, INS_CUT_DIGITS, 4, 0, 0},
    {463, 3, INS_CUT_DIGITS, 4, 0, 0},
    {543, 3, INS_CUT_DIGITS, 4, 0, 0},
    {573, 3, INS_CUT_DIGITS, 4, 0, 0},
    {574, 3, INS_CUT_DIGITS, 4, 0, 0},
    {575, 3, INS_CUT_DIGITS, 4, 0, 0},
    {576, 3, INS_CUT_DIGITS, 4, 0, 0},
    {577, 3, INS_CUT_DIGITS, 4, 0, 0},
    {578, 3, INS_CUT_DIGITS, 4, 0, 0},
    {579, 3, INS_CUT_DIGITS, 4, 0, 0},
    {580, 3, INS_CUT_DIGITS, 4, 0, 0},
    {581, 3, INS_CUT_DIGITS, 4, 0, 0},
    {582, 3, INS_CUT_DIGITS, 4, 0, 0},
    {582, 1, 1, 1, 0, 0},
    // switches, selectors and knobs: a frame per position
    {1, 1, 2, 1, 0, 0},
    {12, 1, 3, 1, 0, 0},
    {34, 1, 5, 1, 0, 0},
    {5, 1, 6, 1, 0, 0},
    {28, 1, 7, 1, 0, 0},
    {398, 1, 4, 1, 0, 0},
    {415, 1, 4, 1, 0, 0},
    {422, 1, 2, 1, 0, 0},
    {428, 1, 3, 1, 0, 0},
    {432, 1, 4, 1, 0, 0},
    {433, 1, 5, 1, 0, 0},
    {439, 1, 4, 1, 0, 0},
    {488, 1, 5, 1, 0, 0},
    {531, 1, 2, 1, 0, 0},
    // head-up display
    {554, 1, 25, 1, 0, 0},
    {554, 2, 9, 1, 0, 0},
    {554, 4, INS_CUT_DIGITS, 2, 0, 0},
    {555, 2, 5, 1, 0, 0},
    {555, 4, INS_CUT_DIGITS, 4, 0, 0},
    {556, 2, 6, 1, 0, 0},
    {556, 4, INS_CUT_DIGITS, 6, 0, 0},
    {557, 2, 9, 1, 0, 0},
    {558, 2, 3, 1, 0, 0},
    {561, 1, 4, 1, 0, 0},
    {562, 4, INS_CUT_DIGITS, 4, 0, 0},
    {563, 4, INS_CUT_DIGITS, 5, 0, 0},
    {564, 1, 2, 1, 0, 0},
    {564, 4, INS_CUT_DIGITS, 4, 0, 0},
    {565, 4, INS_CUT_DIGITS, 4, 0, 0},
    {566, 4, INS_CUT_DIGITS, 4, 0, 0},
    {567, 2, 1, 1, 0, 0},
    {567, 4, INS_CUT_DIGITS, 2, 0, 0},
    {568, 4, INS_CUT_DIGITS, 4, 0, 0},
    {569, 1, 1, 1, 0, 0},
    {572, 1, 5, 1, 0, 0},
    {559, 1, 1, 1, 0, 0},  // the deviation bars' scale and bar
    {559, 2, 1, 1, 0, 0},
    {560, 1, 1, 1, 0, 0},
    {560, 2, 1, 1, 0, 0},
    {570, 1, 1, 1, 0, 0},  // the marker lamps, lit
    {571, 1, 1, 1, 0, 0},
    // two-position switches and the master lamps: at rest, thrown (lit)
    {10, 1, 2, 1, 0, 0},
    {29, 1, 2, 1, 0, 0},
    {30, 1, 2, 1, 0, 0},
    {31, 1, 2, 1, 0, 0},
    {32, 1, 2, 1, 0, 0},
    {33, 1, 2, 1, 0, 0},
    {138, 1, 2, 1, 0, 0},
    {355, 1, 2, 1, 0, 0},
    // the gear: the handle up and down; the lamp dark, in transit, down; the
    // HSI source selector's three positions
    {20, 1, 2, 1, 0, 0},
    {23, 1, 3, 1, 0, 0},
    {25, 1, 3, 1, 0, 0},
    // the levers' knobs (the vernier ones one shape, the collective and the
    // flap handles two) and the trim indicators' markers
    {47, 1, 1, 1, 0, 0},
    {49, 1, 1, 1, 0, 0},
    {51, 1, 1, 1, 0, 0},
    {60, 1, 2, 1, 0, 0},
    {63, 1, 2, 1, 0, 0},
    {64, 1, 2, 1, 0, 0},
    {67, 1, 1, 1, 0, 0},
    {73, 1, 1, 1, 0, 0},
    // round gauges: needles and scale digits, as their families above
    {82, 2, 3, 1, 0, 0},
    {82, 4, INS_CUT_DIGITS, 4, 0, 0},
    {84, 2, 3, 1, 0, 0},
    {84, 4, INS_CUT_DIGITS, 4, 0, 0},
    {96, 2, 4, 1, 0, 0},
    {127, 2, 3, 1, 0, 0},
    {299, 2, 1, 1, 0, 0},
    {299, 4, INS_CUT_DIGITS, 4, 0, 0},
    {322, 2, 1, 1, 0, 0},
    {322, 4, INS_CUT_DIGITS, 4, 0, 0},
    {538, 2, 1, 1, 0, 0},
    {538, 4, INS_CUT_DIGITS, 4, 0, 0},
    {539, 2, 1, 1, 0, 0},
    {539, 4, INS_CUT_DIGITS, 4, 0, 0},
    {337, 2, 1, 1, 0, 0},
    {337, 3, 1, 1, 0, 0},
    {348, 2, 1, 1, 0, 0},
    // the compasses' card tape and window mask
    {106, 1, 1, 1, 0, 0},
    {106, 3, 1, 1, 0, 0},
    {107, 1, 1, 1, 0, 0},
    {107, 3, 1, 1, 0, 0},
    {108, 1, 1, 1, 0, 0},
    {108, 3, 1, 1, 0, 0},
    // a mechanical HSI: card, its ten needles and flags, its digit rows;
    // the RMI: card, two needles, bezel
    {112, 1, 1, 1, 0, 0},
    {112, 2, 10, 1, 0, 0},
    {112, 4, INS_CUT_DIGITS, 6, 0, 0},
    {153, 1, 1, 1, 0, 0},
    {153, 2, 2, 1, 0, 0},
    {153, 3, 1, 1, 0, 0},
    // the chronometer: its buttons, three hands, two digit rows
    {342, 1, 8, 1, 0, 0},
    {342, 2, 3, 1, 0, 0},
    {342, 4, INS_CUT_DIGITS, 2, 0, 0},
    // the audio panels' keys dark and lit; the marker lamps
    {211, 1, 22, 1, 0, 0},
    {212, 1, 16, 1, 0, 0},
    {213, 2, 3, 1, 0, 0},
    {214, 2, 3, 1, 0, 0},
    // the radio heads: keys and switches, five digit rows
    {223, 4, INS_CUT_DIGITS, 5, 0, 0},
    {224, 1, 7, 1, 0, 0},
    {224, 4, INS_CUT_DIGITS, 5, 0, 0},
    {227, 4, INS_CUT_DIGITS, 5, 0, 0},
    {228, 1, 8, 1, 0, 0},
    {228, 4, INS_CUT_DIGITS, 5, 0, 0},
    {231, 1, 14, 1, 0, 0},
    {231, 2, 1, 1, 0, 0},
    {231, 4, INS_CUT_DIGITS, 5, 0, 0},
    {236, 1, 7, 1, 0, 0},
    {236, 4, INS_CUT_DIGITS, 5, 0, 0},
    {238, 1, 7, 1, 0, 0},
    {238, 4, INS_CUT_DIGITS, 5, 0, 0},
    {454, 1, 5, 1, 0, 0},
    {454, 4, INS_CUT_DIGITS, 5, 0, 0},
    // the GPS heads' source lamps; the FMS's two text rows
    {232, 1, 2, 1, 0, 0},
    {233, 1, 2, 1, 0, 0},
    {234, 1, 4, 1, 0, 0},
    {374, 4, INS_CUT_TEXT, 2, 0, 0},
    // the transponders' mode selector and four digit rows
    {239, 1, 4, 1, 0, 0},
    {239, 4, INS_CUT_DIGITS, 4, 0, 0},
    {240, 1, 8, 1, 0, 0},
    {240, 4, INS_CUT_DIGITS, 4, 0, 0},
    {241, 1, 5, 1, 0, 0},
    {241, 4, INS_CUT_DIGITS, 4, 0, 0},
    // faces alone: the OBS knob turned in place, the head-up display's glass
    {506, 0, 0, 0, 0, 0},
    {553, 0, 0, 0, 0, 0},
};

// Whether the table lists `code`: with the layers its routine cuts, or as
// a code whose routine draws its face alone (a row of layer 0).
inline bool ins_cut_listed(int code)
{
    for (const ins_cut_struct& c : ins_cuts)
        if (c.code == code) return true;
    return false;
}

// Whether `code` draws its face alone, no overlay layer.
inline bool ins_cut_face_only(int code)
{
    for (const ins_cut_struct& c : ins_cuts)
        if (c.code == code) return c.layer == 0;
    return false;
}

// The cut of a layer; null for a layer no routine cuts by this table.
inline const ins_cut_struct* ins_cut(int code, int layer)
{
    for (const ins_cut_struct& c : ins_cuts)
        if (c.code == code && c.layer == layer) return &c;
    return nullptr;
}

// The frames of a layer, `otherwise` for one the table does not list.
inline int ins_cut_frames(int code, int layer, int otherwise)
{
    const ins_cut_struct* c = ins_cut(code, layer);
    return c ? c->frames : otherwise;
}

// The rows of a layer, `otherwise` for one the table does not list.
inline int ins_cut_rows(int code, int layer, int otherwise)
{
    const ins_cut_struct* c = ins_cut(code, layer);
    return c ? c->rows : otherwise;
}
