// Turns a readable tab-separated table source into the shipped text form: rows joined by "%-%",
// cells by "%^%". The first line of the source names the columns and is not exported; blank lines
// and lines starting with "#" are notes for the reader. Any authoring fault stops the build with
// the file and line, so a broken table never ships.
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

std::vector<std::string> SplitTabs(const std::string& line) {
    std::vector<std::string> cells;
    size_t start = 0;
    while (true) {
        size_t tab = line.find('\t', start);
        cells.push_back(line.substr(start, tab == std::string::npos ? std::string::npos : tab - start));
        if (tab == std::string::npos) return cells;
        start = tab + 1;
    }
}

struct Failure {
    std::string where;
    std::string what;
};

std::string Export(const std::string& source, const std::string& path, std::vector<Failure>& failures) {
    std::istringstream in(source);
    std::string line;
    size_t columns = 0;
    int number = 0;
    std::set<std::string> keys;
    std::string out;
    bool first = true;
    while (std::getline(in, line)) {
        ++number;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty() || line[0] == '#') continue;
        std::vector<std::string> cells = SplitTabs(line);
        std::string where = path + ":" + std::to_string(number);
        if (columns == 0) {
            columns = cells.size();
            continue;
        }
        if (cells.size() != columns) {
            failures.push_back({where, std::to_string(cells.size()) + " cells where the header names " +
                                           std::to_string(columns)});
            continue;
        }
        for (const std::string& cell : cells)
            if (cell.find("%-%") != std::string::npos || cell.find("%^%") != std::string::npos)
                failures.push_back({where, "a cell holds a separator token (\"%-%\" or \"%^%\")"});
        if (cells[0].empty()) failures.push_back({where, "the key cell is empty"});
        if (!keys.insert(cells[0]).second)
            failures.push_back({where, "the key \"" + cells[0] + "\" repeats"});
        if (!first) out += "%-%";
        first = false;
        for (size_t i = 0; i < cells.size(); ++i) {
            if (i > 0) out += "%^%";
            out += cells[i];
        }
    }
    if (columns == 0) failures.push_back({path, "no header line"});
    return out;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: table_export SOURCE.tsv OUTPUT.txt\n";
        return 2;
    }
    std::filesystem::path source = argv[1], target = argv[2];
    std::ifstream in(source, std::ios::binary);
    if (!in) {
        std::cerr << source.string() << ": cannot be read\n";
        return 1;
    }
    std::ostringstream text;
    text << in.rdbuf();

    std::vector<Failure> failures;
    std::string exported = Export(text.str(), source.string(), failures);
    for (const Failure& f : failures) std::cerr << f.where << ": " << f.what << "\n";
    if (!failures.empty()) return 1;

    // Written beside the target and renamed, so a reader never sees half a table.
    std::filesystem::path temp = target;
    temp += ".tmp" + std::to_string(::getpid());
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out << exported;
        if (!out) {
            std::cerr << temp.string() << ": cannot be written\n";
            return 1;
        }
    }
    std::error_code ec;
    std::filesystem::rename(temp, target, ec);
    if (ec) {
        std::cerr << target.string() << ": " << ec.message() << "\n";
        std::filesystem::remove(temp, ec);
        return 1;
    }
    return 0;
}
