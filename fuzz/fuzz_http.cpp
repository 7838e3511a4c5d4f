// Fuzz target: the HTTP client's response parser, fed the server's bytes in
// pieces whose sizes the input's first byte chooses.
#include "platform/platform.h"

#include <cstddef>
#include <cstdint>
#include <map>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0) return 0;
    // no server name: no socket, the parser alone
    HTTPClient c("", 80, "/", false, std::map<std::string, std::string>(), nullptr, 0, nullptr);
    c.mResponseNum = -1;
    const size_t piece = 1 + data[0] % 64;
    for (size_t i = 1; i < size; i += piece) {
        const size_t n = size - i < piece ? size - i : piece;
        c.ParseBytes(reinterpret_cast<const char*>(data + i), n);
    }
    (void)c.GetPercentDone();
    (void)c.GetStatus();
    return 0;
}
