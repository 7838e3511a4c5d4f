// Asking an outside program (a reference script, `units`): its whole
// standard output, and that output read as rows of numbers.
#pragma once

#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "aviora_paths.h"

// The standard output of a shell command; "" when it could not be started.
inline std::string outside_output(const std::string& cmd)
{
    std::string out;
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return out;
    char buf[1024];
    while (fgets(buf, sizeof buf, p)) out += buf;
    pclose(p);
    return out;
}

// One row of numbers a line.
inline std::vector<std::vector<double>> outside_rows(const std::string& text)
{
    std::vector<std::vector<double>> out;
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
        std::istringstream ls(line);
        std::vector<double> row;
        double v;
        while (ls >> v) row.push_back(v);
        out.push_back(row);
    }
    return out;
}

// A reference script of the source tree (path below it) run with python3,
// the queries written to its standard input one a line.
inline std::string python_reference(const std::string& script, const std::vector<std::string>& queries = {},
                                    const std::string& args = "")
{
    std::string cmd = std::string("/usr/bin/python3 ") + AVIORA_SOURCE_DIR + "/" + script;
    if (!args.empty()) cmd += " " + args;
    if (!queries.empty()) {
        const std::string in = "reference_queries.txt";
        FILE* f = std::fopen(in.c_str(), "w");
        if (!f) return "";
        for (const std::string& q : queries) std::fprintf(f, "%s\n", q.c_str());
        std::fclose(f);
        cmd += " < " + in;
    }
    return outside_output(cmd);
}
