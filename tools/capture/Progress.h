// The progress line on standard error: frames done of total, frames a second, time left.
#pragma once

#include <chrono>
#include <cstdint>

class Progress {
public:
    Progress();
    void setTotal(uint64_t total) { total_ = total; }
    // Counts one finished frame and redraws the line now and then.
    void frameDone();
    // Ends the line so that other text starts on a line of its own.
    void breakLine();
    // The last word: the line with the final count.
    void finish();
    uint64_t done() const { return done_; }
    double framesPerSecond() const;

private:
    using Clock = std::chrono::steady_clock;
    void print();

    bool terminal_;
    bool lineOpen_ = false;
    uint64_t done_ = 0;
    uint64_t total_ = 0;
    Clock::time_point started_;
    Clock::time_point lastPrint_;
};
