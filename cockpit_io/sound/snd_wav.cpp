// Loading a slot's sound: where its WAV file is looked for (the aircraft's
// own version first, then the bundled one), the reader of the file, and the
// messages of a file the slots cannot take.
//
// WAV files come from aircraft folders, recorder files and the network, so
// the reader trusts none of their sizes: a format chunk is read only as far
// as the record goes, and data are allocated only when the file holds them.
#include "cockpit_io/sound/snd_local.h"

#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <new>
#include <set>

#include "aircraft/aircraft.h"
#include "platform/host/host.h"

std::ifstream snd_in;

// ---- the reader ------------------------------------------------------------

int snd_find4(std::istream& in, const char* tag)
{
    char w[4] = {0, 0, 0, 0};
    while (std::memcmp(w, tag, 4) != 0 && in.good()) {
        char c;
        if (!in.get(c)) return 0;
        w[0] = w[1];
        w[1] = w[2];
        w[2] = w[3];
        w[3] = c;
    }
    return std::memcmp(w, tag, 4) == 0;
}

int UTIL_find4(char a, char b, char c, char d)
{
    const char tag[4] = {a, b, c, d};
    return snd_find4(snd_in, tag);
}

namespace {

int snd_read_u32(std::istream& in, uint32_t* v)
{
    unsigned char b[4];
    if (!in.read(reinterpret_cast<char*>(b), 4)) return 0;
    *v = b[0] | (b[1] << 8) | (b[2] << 16) | ((uint32_t)b[3] << 24);
    return 1;
}

uint16_t snd_u16(const unsigned char* b) { return (uint16_t)(b[0] | (b[1] << 8)); }
uint32_t snd_u32(const unsigned char* b) { return snd_u16(b) | ((uint32_t)snd_u16(b + 2) << 16); }

// Bytes the stream holds from where it stands; -1 when it cannot tell.
long long snd_bytes_left(std::istream& in)
{
    const std::streampos here = in.tellg();
    if (here < 0) return -1;
    in.seekg(0, std::ios::end);
    const std::streampos end = in.tellg();
    in.seekg(here);
    if (end < 0 || !in.good()) return -1;
    return (long long)(end - here);
}

}  // namespace

snd_wav_error snd_wav_read(std::istream& in, snd_wav* out)
{
    if (!snd_find4(in, "RIFF")) return SND_WAV_NOT_RIFF;
    if (!snd_find4(in, "WAVE")) return SND_WAV_NOT_WAVE;
    if (!snd_find4(in, "fmt ")) return SND_WAV_NO_FMT;

    uint32_t fmt_size = 0;
    if (!snd_read_u32(in, &fmt_size)) return SND_WAV_FMT_SIZE;
    // The record is the 18-byte wave format; a longer chunk (the extensible
    // format) is read up to it and the rest passed over.
    if (fmt_size < 16) return SND_WAV_FMT_CHUNK;
    unsigned char rec[18] = {};
    const uint32_t take = std::min<uint32_t>(fmt_size, sizeof rec);
    if (!in.read(reinterpret_cast<char*>(rec), take)) return SND_WAV_FMT_CHUNK;
    if (fmt_size > take && !in.ignore(fmt_size - take)) return SND_WAV_FMT_CHUNK;
    out->format_tag = snd_u16(rec);
    out->channels = snd_u16(rec + 2);
    out->samples_per_sec = snd_u32(rec + 4);
    out->avg_bytes_per_sec = snd_u32(rec + 8);
    out->block_align = snd_u16(rec + 12);
    out->bits_per_sample = snd_u16(rec + 14);

    if (out->format_tag != 1) return SND_WAV_NOT_PCM;
    if (out->samples_per_sec != 22050) return SND_WAV_NOT_22050;
    const bool channels_ok = out->channels == 1 || out->channels == 2;
    const bool bits_ok = out->bits_per_sample == 8 || out->bits_per_sample == 16;
    if (!channels_ok || !bits_ok) return SND_WAV_SHAPE;

    if (!snd_find4(in, "data")) return SND_WAV_NO_DATA;
    uint32_t size = 0;
    if (!snd_read_u32(in, &size)) return SND_WAV_DATA_SIZE;
    if (size == 0) return SND_WAV_DATA_EMPTY;
    // A size past the end of the file is refused before anything is allocated.
    const long long left = snd_bytes_left(in);
    if (left >= 0 && (long long)size > left) return SND_WAV_DATA_READ;
    try {
        out->data.resize(size);
    } catch (const std::bad_alloc&) {
        return SND_WAV_DATA_READ;
    }
    if (!in.read(out->data.data(), size)) {
        out->data.clear();
        return SND_WAV_DATA_READ;
    }
    return SND_WAV_OK;
}

// ---- where a slot's file is found ------------------------------------------

namespace {

// The path as the system finds it.
std::string snd_system_path(std::string path)
{
    IO_slash_path(&path);
    return IO_resolve_path(path);
}

// 1 when a plain file stands at the system path: a folder, a device or a
// pipe (whose read would wait for a writer) is no sound.
bool snd_plain_file(const std::string& path)
{
    const int fd = IO_open_checked(path, nullptr, nullptr);
    if (fd < 0) return false;
    ::close(fd);
    return true;
}

void snd_open(const std::string& path)
{
    snd_in.clear();
    if (snd_in.is_open()) snd_in.close();
    if (!snd_plain_file(path)) {
        snd_in.setstate(std::ios::failbit);
        return;
    }
    snd_in.open(path, std::ios::binary);
}

// A recorder or network sound is a path under the program folder: relative,
// without ".." steps, short enough for a path.
int snd_path_stays_inside(const std::string& rel)
{
    if (rel.empty() || rel.size() >= 500 || rel.find('\0') != std::string::npos) return 0;
    std::string p = rel;
    IO_slash_path(&p);
    size_t at = 0;
    while (at <= p.size()) {
        size_t end = p.find('/', at);
        if (end == std::string::npos) end = p.size();
        if (p.compare(at, end - at, "..") == 0 && end - at == 2) return 0;
        at = end + 1;
    }
    return 1;
}

}  // namespace

void UTIL_try_path(int slot, const std::string& folder, const std::string& file, std::string* path)
{
    std::string name = file;
    if (slot >= 0 && slot <= 7) name = "engn" + std::to_string(slot + 1) + ".wav";
    if (slot >= 8 && slot <= 15) name = "prop" + std::to_string(slot - 7) + ".wav";
    if (slot >= 16 && slot <= 23) name = "star" + std::to_string(slot - 15) + ".wav";

    *path = veh[0].path;
    for (int i = (int)path->size() - 1; i >= 1; i--) {
        const char c = (*path)[i];
        if (c == ':' || c == '\\' || c == '/') {
            path->resize(i + 1);
            break;
        }
    }
    // The aircraft's sounds carry its file name without the extension.
    std::string acf = veh[0].name;
    if (acf.size() > 4) acf.resize(acf.size() - 4);
    *path += "sounds:" + folder + acf + " " + name;
    snd_open(snd_system_path(*path));
}

// ---- loading a slot --------------------------------------------------------

namespace {

// A load that failed leaves the slot empty, and the flight goes on without
// that sound. Recorder and network sounds (slots 121 ... 220) come from
// outside: their failure is only logged. A missing or damaged file of the
// installation or of an aircraft is shown to the user, who can mend it, and
// logged; the same message is shown once (the engine slots of an aircraft
// share one file, and every load of the aircraft tries it again).
void snd_load_failed(int slot, const std::string& l1, const std::string& l2, const std::string& l3,
                     const std::string& l4)
{
    if (snd_in.is_open()) snd_in.close();
    std::string text;
    for (const std::string* l : {&l1, &l2, &l3, &l4})
        if (!l->empty()) text += *l + "\n";
    MACIBM_log_error(text);
    if (snd.buffer_playing[slot]) HOST_sound_stop(slot);
    snd.buffer_inited[slot] = 0;
    snd.buffer_playing[slot] = 0;
    if (slot >= 121 && slot <= 220) return;
    static std::set<std::string> shown;
    if (!shown.insert(text).second) return;
    MACIBM_alert(0, l1, l2, l3, l4, ALERT_MESSAGE);
}

const char* snd_wav_text(snd_wav_error e)
{
    switch (e) {
    case SND_WAV_NOT_RIFF: return "This is not a RIFF file.";
    case SND_WAV_NOT_WAVE: return "This is not a WAVE file.";
    case SND_WAV_NO_FMT: return "WAVE file has no fmt chunk.";
    case SND_WAV_FMT_SIZE: return "Failed to read format size.";
    case SND_WAV_FMT_CHUNK: return "Failed to read format chunk opening sound.";
    case SND_WAV_NO_DATA: return "WAVE file has no data chunk.";
    case SND_WAV_DATA_SIZE: return "Failed to read data size.";
    case SND_WAV_DATA_EMPTY: return "The sound-file data chunk has no data.";
    case SND_WAV_DATA_READ: return "Failed to read data chunk opening sound.";
    case SND_WAV_SHAPE: return "This sound file is not 1 or 2 channels of 8 or 16 bits, so it cannot play:";
    default: return "";
    }
}

}  // namespace

std::string SOUND_file_fault(const std::string& path)
{
    const std::string real = snd_system_path(path);
    if (!snd_plain_file(real)) return "Cannot open a certain sound file!";
    std::ifstream in(real, std::ios::binary);
    if (!in.good()) return "Cannot open a certain sound file!";
    snd_wav w{};
    switch (const snd_wav_error e = snd_wav_read(in, &w)) {
    case SND_WAV_OK: return "";
    case SND_WAV_NOT_PCM: return "The sound file is not a PCM file!";
    case SND_WAV_NOT_22050: return "This sound is not saved at 22050 hz!";
    default: return snd_wav_text(e);
    }
}

void SOUND_fill_buffer(int slot, const std::string& folder, const std::string& file)
{
    if (slot % 50 == 0) MACIBM_showinit("Loading sound " + file + ".");
    if (!snd_check_range(slot)) return;

    std::string path;
    if (slot >= 121 && slot <= 220) {
        path = app_path + file;
        if (!snd_path_stays_inside(file)) {
            snd_load_failed(slot, "Cannot open a certain sound file!", path, "", "");
            return;
        }
        snd_open(snd_system_path(path));
    } else {
        UTIL_try_path(slot, folder, file, &path);
        if (!snd_in.good()) UTIL_try_path(slot, "", file, &path);
        if (!snd_in.good()) {
            path = wav_path + folder + file;
            snd_open(snd_system_path(path));
        }
    }
    // The alerts name the path as it was tried.
    IO_slash_path(&path);
    if (!snd_in.good()) {
        snd_load_failed(slot, "Cannot open a certain sound file!", path, "", "");
        return;
    }

    snd_wav w{};
    const snd_wav_error e = snd_wav_read(snd_in, &w);
    snd_in.close();
    if (e == SND_WAV_NOT_PCM) {
        snd_load_failed(slot, "The sound file is not a PCM file!", "It must be!", "", path);
        return;
    }
    if (e == SND_WAV_NOT_22050) {
        snd_load_failed(slot,
                        "This sound is not saved at 22050 hz! WAVs must be saved at 22050 hz! Open this sound "
                        "with any sound editing program and save it with a frequency of 22050 hz!",
                        "In Windows, you can use SoundRecorder, which comes with windws and can be run from "
                        "START:PROGRAMS:ACCESSORIES. Mac users SoundEdit or SoundApp.",
                        "Notify the designer of this airplane that their sounds are not all saved at 22050 hz, "
                        "like they must be!",
                        path);
        return;
    }
    if (e != SND_WAV_OK) {
        snd_load_failed(slot, snd_wav_text(e), path, "", "");
        return;
    }

    // Without an output the file is still checked; there is nothing to fill.
    if (!snd.device_open) return;
    const int bytes = (int)std::min<size_t>(w.data.size(), 0x7fffffff);
    if (!HOST_sound_fill(slot, w.data.data(), bytes, w.channels, w.bits_per_sample, (int)w.samples_per_sec)) {
        snd_load_failed(slot, "Direct Sound Buffer Creation Failed", path, "", "");
        return;
    }
    snd.buffer_inited[slot] = 1;
    snd.sound_duration[slot] = (float)w.data.size() / (float)w.samples_per_sec;
}
