// The local map's overlay layers; each stands in until the overlays are
// built: the map shows its terrain only.
#include "platform/platform.h"
#include "screens/map/map_local.h"

void map_layer_airports(const map_layers&) { PENDING(); }
void map_layer_navaids(const map_layers&) { PENDING(); }
void map_layer_objects(const map_layers&) { PENDING(); }
void map_layer_lines(const map_layers&) { PENDING(); }
void map_layer_airways(const map_layers&) { PENDING(); }
void map_layer_fixes(const map_layers&) { PENDING(); }
void map_layer_boats(const map_layers&) { PENDING(); }
void map_layer_fire(const map_layers&) { PENDING(); }
void map_layer_weather(const map_layers&) { PENDING(); }
void map_layer_state(const map_layers&) { PENDING(); }
void map_layer_path(const map_layers&) { PENDING(); }
void map_layer_aircraft(const map_layers&) { PENDING(); }
void map_layer_scale(const map_layers&) { PENDING(); }
