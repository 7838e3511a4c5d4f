// The field scanners over the current input stream, on the input opened as a
// text and as a binary data file, and the scanners over a mapped file.
// seeds: Resources/menus/english/*.txt Resources/text/english/Aviora.txt Instructions/keys/*.txt
#include "fuzz/fuzz_support.h"

namespace {

// One scanner, run until the stream stops (at most 64 fields). The context
// "checklist" closes a failed stream instead of raising the fatal alert, so
// the whole input gets scanned.
void scan_stream(const std::string& path, int ftype, int scanner)
{
    inf_open(path, ftype, -999, 0);  // whatever the header says, scan on
    for (int i = 0; i < 64 && inf[inf_use].good(); i++) {
        switch (scanner) {
        case 0: int_scan("checklist"); break;
        case 1: flt_scan("checklist"); break;
        case 2: str_scan(C_s, 40, i & 1); break;
        case 3: wrd_scan(C_s, (i & 1) ? CS_DIM - 1 : CS_DIM, i & 1); break;  // a fixed-length word needs dim + 1 cells
        case 4: lin_scan("checklist"); break;
        default:
            dob_scan("checklist");
            chr_scan("checklist");
            uin_scan("checklist");
            break;
        }
    }
}

void scan_mapped(const std::string& path, int scanner)
{
    unsigned char* mapped = nullptr;
    VMappedFile f(path.c_str(), &mapped);
    if (!f.ok()) return;
    const int n = int(f.size());
    int c = 0;
    std::string s;
    for (int i = 0; i < 256 && c < n; i++) {
        switch (scanner) {
        case 0: TXT_MAP_str_scan_space(mapped, &c, n, &s); break;
        case 1: TXT_MAP_str_scan_eoln(mapped, &c, n, &s); break;
        case 2: TXT_MAP_finish_line(mapped, &c, n); break;
        case 3:
            BIN_MAP_int_scan(mapped, &c, n);
            BIN_MAP_flt_scan(mapped, &c, n);
            break;
        default: BIN_MAP_chr_scan(mapped, &c, n); break;
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::folder();
    const std::string path = fuzz::put_file("fuzz.txt", data, size);
    for (int ftype : {0, 4})
        for (int scanner = 0; scanner < 6; scanner++)
            fuzz::run_reader([&] { scan_stream(path, ftype, scanner); });
    for (int scanner = 0; scanner < 5; scanner++)
        fuzz::run_reader([&] { scan_mapped(path, scanner); });
    return 0;
}
