// The bundled text tables, as the build made them in the program folder:
// a test of a message reads the words the user reads, in English or in
// another language, and gives the table back as it found it.
#pragma once

#include <algorithm>
#include <cctype>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "aviora_paths.h"
#include "records/rec_stl.h"

// Puts the table of `lang` ("english", "german" ...) for `file` into
// stl.text while it lives; loaded() is false when the folder holds none.
class text_table_scope {
public:
    explicit text_table_scope(const char* lang, const char* file = "Aviora.txt")
    {
        kept_.assign(std::begin(stl.text), std::end(stl.text));
        std::ifstream in(std::string(AVIORA_APP_DIR) + "/Resources/text/" + lang + "/" + file);
        if (!in) return;
        for (std::string& t : stl.text) t.clear();
        std::string line;
        while (std::getline(in, line)) {
            if (!line.empty() && line.back() == '\r') line.pop_back();
            if (line.empty() || !std::isdigit(static_cast<unsigned char>(line[0]))) continue;
            const std::size_t sp = line.find(' ');
            const int n = std::stoi(line.substr(0, sp));
            if (n >= 0 && n < STL_TEXTS) stl.text[n] = sp == std::string::npos ? "" : line.substr(sp + 1);
        }
        loaded_ = true;
    }
    ~text_table_scope() { std::copy(kept_.begin(), kept_.end(), std::begin(stl.text)); }
    text_table_scope(const text_table_scope&) = delete;
    text_table_scope& operator=(const text_table_scope&) = delete;
    bool loaded() const { return loaded_; }

private:
    std::vector<std::string> kept_;
    bool loaded_ = false;
};
