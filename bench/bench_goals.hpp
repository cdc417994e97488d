// The goals the benchmarks measure, each with the figure reached, gathered into one table.
// Every benchmark binary appends its rows to a file named on its command line
// (--goals=FILE); `make bench` prints the rows of all of them at the end.
#pragma once

#include <string>
#include <vector>

namespace tw::bench {

struct Goal {
    std::string what;
    double figure = 0;
    double limit = 0;
    std::string unit;
};

// Notes one goal, replacing an earlier row of the same name.
void note_goal(const std::string& what, double figure, double limit, const std::string& unit);

// Takes --goals=FILE and --print-goals=FILE out of argv; true when the call only prints.
bool take_goal_flags(int& argc, char** argv);

// Appends the noted rows to the goals file, if one was named; prints a printed file's table.
void finish_goals();
int print_goals_file();

// The median and the 90th percentile and worst of a set of figures.
struct Spread {
    double median = 0;
    double p90 = 0;
    double worst = 0;
};
Spread spread_of(std::vector<double> values);

}  // namespace tw::bench
