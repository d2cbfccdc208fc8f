// Order statistics of a set of timings.
#pragma once

#include <cstddef>
#include <vector>

struct Summary {
    size_t count = 0;
    double median = 0;
    double p99 = 0;
    double max = 0;
    double mean = 0;
};

// Median (mean of the two middle values for an even count), 99th percentile by nearest rank,
// maximum and mean. All zero for no values.
Summary summarize(std::vector<double> values);
