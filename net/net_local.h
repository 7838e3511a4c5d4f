// The network's internals shared by its own files: the receive ring, the
// slots' numeric addresses and the rate limit of the warning lines.
#pragma once

#include "net/net.h"

#include <cstdint>
#include <string>

constexpr int NET_RING = 100;            // receive ring slots
constexpr int NET_MAX_DATAGRAM = 2800;   // a datagram this long or longer is dropped

// Receive ring: a slot holds an unhandled datagram while its first byte is
// not zero; there is no read pointer, the reader looks at every slot.
extern char data_read[NET_RING][NET_MAX_DATAGRAM];
extern int data_size[NET_RING];          // received length; -1 for a failed receive
extern int data_ip[NET_RING];            // sender, network order
extern int buffer_filled;                // slot written last

extern uint32_t their_address[NET_SLOTS];   // numeric address of each slot, network order

// The port the socket is bound to (0 before it is open).
int net_bound_port();

// 1 when `ip` (network order) is the resolved address of an enabled slot.
int net_ip_is_known(int ip);

// Counts one dropped datagram; net_drops_reset clears every count.
void net_drop(net_drop_reason why);
void net_drops_reset();

// 1 when a warning line of kind `kind` may go out now (one a second each);
// net_warnings_reset lets the next one of every kind through.
enum { NET_WARN_SHORT, NET_WARN_SIZE, NET_WARN_RANGE, NET_WARN_KINDS };
int net_warning_due(int kind);
void net_warnings_reset();

// The peers' commands handled inside the reader (net_remote.cpp): the
// payload is `n` bytes at `text` with a zero after them.
void net_remote_pmap(const char* text, int n);
void net_remote_lsit(const char* text);
void net_remote_menu(const char* text);
void net_remote_char(const char* payload);
void net_remote_mous(const char* text);
void net_remote_mess(const char* text);
void net_remote_quit();
// Lets a later "QUIT" be passed on again (tests).
void net_remote_reset();

// Paths named by peers (net_remote.cpp). A relative path without ".."
// components and not starting at a separator ('/', '\\', ':').
bool net_rel_path_is_safe(const std::string& rel);
// The system's own path of a program path; empty when it does not exist.
std::string net_real_path(std::string path);
// A file a peer names relative to `folder`: NET_PATH_OK with *file the
// program path when it exists and, once resolved, lies inside the folder.
enum { NET_PATH_OK, NET_PATH_UNSAFE, NET_PATH_MISSING };
int net_program_file(const std::string& folder, const std::string& rel, std::string* file);

// A dropped record of `label`, counted under `why`, with a warning line at
// most once a second (net_multiplayer.cpp).
void net_drop_record(const char* label, net_drop_reason why, const char* what);

// Network-placed objects (net_objects.cpp): clears the table.
void net_objects_reset();
// The sound table of "SOUN" (net_multiplayer.cpp): empties it.
void net_sounds_reset();
// Received text as log text: non-printable bytes show as '?'.
std::string net_log_text(const std::string& s);
