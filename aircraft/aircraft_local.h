// Shared internals of the aircraft folder.
#pragma once

#include "aircraft/aircraft.h"

#include <initializer_list>
#include <string>

// Fills slot p's body from a file image of n bytes (the part of the body
// behind the image stays as it is), field by field, little-endian.
void acf_body_from_bytes(veh_struct& v, const unsigned char* image, int n);
// Decodes the first n bytes of a little-endian image into a record laid out
// by `fields`, field by field; what the image does not reach keeps its value.
void acf_record_from_bytes(void* record, const acf_field_t* fields, int count,
                           const unsigned char* image, int n);

// The body of slot v as a file image of ACF_BODY_BYTES bytes, little-endian.
void acf_body_to_bytes(const veh_struct& v, unsigned char* image);

// Whether part i of aircraft p takes part (kind 6: present; 3: a jet engine).
int have_this_part(int p, int i, int type);

// Text `text` of the language's table, its English words while no table is
// loaded, with each "%s" in turn filled by the next of `fills`.
std::string acf_words(int text, const char* english, std::initializer_list<std::string> fills = {});

// Set while a trial read of an aircraft file runs when its verdict came from
// one of its airfoils (missing, or damaged with nothing to stand in), not
// from the file itself: the stand-in's message then says so.
extern bool acf_trial_by_airfoil;

// While above 0, a load gathers the damaged airfoils it finds (with
// nothing sound to stand in) instead of telling each in a message of its
// own; the gathered files' names, at most `most` of them and a count of
// the rest ("a.afl, b.afl and 3 more"), and their number.
extern int afl_gather;
void afl_gathered_clear();
std::string afl_gathered_names(int most);
int afl_gathered_total();
