/*
 * Keeps one process's goal rows in memory and passes them between processes as tab-separated text.
 * Rows gather through note_goal; finish_goals prints them and may append them to a file, while
 * print_goals_file reads its rows from a file and leaves the in-memory table alone. Both take
 * their path from globals that take_goal_flags fills, so the flags must be taken first.
 */
#include "bench_goals.hpp"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>

namespace tw::bench {

namespace {

std::vector<Goal>& goals() {
    static std::vector<Goal> rows;
    return rows;
}

std::string goals_out;
std::string goals_print;

// An empty result means either another flag or no text after the "=", so a bare "--goals=" stays
// in argv.
std::string take_value(const char* arg, const char* name) {
    const size_t len = std::strlen(name);
    return std::strncmp(arg, name, len) == 0 ? std::string(arg + len) : std::string();
}

}  // namespace

void note_goal(const std::string& what, double figure, double limit, const std::string& unit) {
    for (Goal& g : goals()) {
        if (g.what == what) {
            g = {what, figure, limit, unit};
            return;
        }
    }
    goals().push_back({what, figure, limit, unit});
}

bool take_goal_flags(int& argc, char** argv) {
    int kept = 1;
    for (int i = 1; i < argc; ++i) {
        const std::string out = take_value(argv[i], "--goals=");
        const std::string print = take_value(argv[i], "--print-goals=");
        if (!out.empty()) {
            goals_out = out;
        } else if (!print.empty()) {
            goals_print = print;
        } else {
            // Compacts in place: kept never passes i, so no unread argument is overwritten.
            argv[kept++] = argv[i];
        }
    }
    argc = kept;
    return !goals_print.empty();
}

void finish_goals() {
    std::printf("\n%-58s %12s %12s  %s\n", "goal", "reached", "limit", "");
    for (const Goal& g : goals()) {
        std::printf("%-58s %9.3f %-2s %9.3f %-2s %s\n", g.what.c_str(), g.figure, g.unit.c_str(),
                    g.limit, g.unit.c_str(), g.figure <= g.limit ? "met" : "MISSED");
    }
    if (goals_out.empty()) return;
    std::ofstream file(goals_out, std::ios::app);
    for (const Goal& g : goals())
        file << g.what << '\t' << g.figure << '\t' << g.limit << '\t' << g.unit << '\n';
}

// Returns 1 only when the file cannot be opened; missed goals are printed but still return 0.
int print_goals_file() {
    std::ifstream file(goals_print);
    if (!file) {
        std::fprintf(stderr, "no goals file %s\n", goals_print.c_str());
        return 1;
    }
    std::string line;
    int missed = 0;
    std::printf("\n%-58s %12s %12s\n", "goal", "reached", "limit");
    while (std::getline(file, line)) {
        std::istringstream fields(line);
        Goal g;
        std::string figure, limit;
        std::getline(fields, g.what, '\t');
        std::getline(fields, figure, '\t');
        std::getline(fields, limit, '\t');
        std::getline(fields, g.unit, '\t');
        // Blank lines must be skipped before std::stod, which throws on empty text.
        if (g.what.empty()) continue;
        g.figure = std::stod(figure);
        g.limit = std::stod(limit);
        const bool met = g.figure <= g.limit;
        missed += met ? 0 : 1;
        std::printf("%-58s %9.3f %-2s %9.3f %-2s %s\n", g.what.c_str(), g.figure, g.unit.c_str(),
                    g.limit, g.unit.c_str(), met ? "met" : "MISSED");
    }
    std::printf("%s\n", missed == 0 ? "every goal met" : "some goals missed");
    return 0;
}

Spread spread_of(std::vector<double> values) {
    Spread s;
    if (values.empty()) return s;
    std::sort(values.begin(), values.end());
    // With an even count this is the upper middle value: 4 values give index 2, the third
    // smallest.
    s.median = values[values.size() / 2];
    // Rounds down and stays in range: 20 values give index 18, 1 value gives index 0.
    s.p90 = values[(values.size() * 9) / 10];
    s.worst = values.back();
    return s;
}

}  // namespace tw::bench
