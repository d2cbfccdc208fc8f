#include "Stats.h"

#include <algorithm>
#include <cmath>
#include <numeric>

Summary summarize(std::vector<double> values) {
    Summary summary;
    summary.count = values.size();
    if (values.empty()) {
        return summary;
    }
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    summary.median = n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
    // Nearest rank: the smallest value that at least 99 % of the values do not exceed.
    const auto rank = static_cast<size_t>(std::ceil(0.99 * static_cast<double>(n)));
    summary.p99 = values[std::max<size_t>(rank, 1) - 1];
    summary.max = values.back();
    summary.mean = std::accumulate(values.begin(), values.end(), 0.0) / static_cast<double>(n);
    return summary;
}
