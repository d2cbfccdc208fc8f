// Where a capture's time goes: each stretch of wall-clock time between two marks is added to
// the stage named by the second mark, so the stages add up to the whole run.
#pragma once

#include <array>
#include <chrono>
#include <string>

class StageTimes {
public:
    enum Stage { drawing, readingBack, converting, handingOver, finishing, stageCount };

    // From now on time is counted; before, marks are ignored.
    void start();
    bool started() const { return started_; }
    // The time since the previous mark was spent on `stage`.
    void mark(Stage stage);
    double seconds(Stage stage) const { return seconds_[stage]; }
    double total() const;
    // One line: the total and each stage's share.
    std::string summary() const;

private:
    using Clock = std::chrono::steady_clock;
    bool started_ = false;
    Clock::time_point last_;
    std::array<double, stageCount> seconds_{};
};

// CPU seconds, user and system, that this process has used so far (all its threads).
double processCpuSeconds();
