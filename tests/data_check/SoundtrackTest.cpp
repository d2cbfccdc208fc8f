// The generated soundtrack decoded by SDL2_mixer, as the program plays it: long enough, never
// silent, never clipping, and in step with the show.
#include "show/ShowFacts.h"
#include "datacheck/DataCheck.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

constexpr double kRate = 44100;
constexpr double kPi = 3.14159265358979323846;

// Two one-pole low-passes in a row.
std::vector<double> lowPass(const std::vector<double>& in, double cutoff) {
    std::vector<double> out(in.size());
    double k = 1 - std::exp(-2 * kPi * cutoff / kRate);
    double a = 0, b = 0;
    for (size_t i = 0; i < in.size(); ++i) {
        a += k * (in[i] - a);
        b += k * (a - b);
        out[i] = b;
    }
    return out;
}

class Soundtrack : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        decoded_ = new DecodedAudio(decodeAudio(std::string(VESKO_DATA_DIR) + "/" + show::dataName(show::kSoundtrackFile)));
        // The mono mix, its low end where the kick lives, and its top where attacks show.
        mono_.resize(decoded_->samples.size() / 2);
        for (size_t i = 0; i < mono_.size(); ++i) {
            mono_[i] = (decoded_->samples[2 * i] + decoded_->samples[2 * i + 1]) / 65536.0;
        }
        low_ = lowPass(mono_, 150);
        std::vector<double> belowTop = lowPass(mono_, 2000);
        high_.resize(mono_.size());
        for (size_t i = 0; i < mono_.size(); ++i) {
            high_[i] = mono_[i] - belowTop[i];
        }
    }
    static void TearDownTestSuite() {
        delete decoded_;
        decoded_ = nullptr;
    }

    // Mean power of `signal` from `from` to `to` seconds.
    static double power(const std::vector<double>& signal, double from, double to) {
        size_t i0 = static_cast<size_t>(std::max(0.0, from) * kRate);
        size_t i1 = std::min(signal.size(), static_cast<size_t>(to * kRate));
        double sum = 0;
        for (size_t i = i0; i < i1; ++i) {
            sum += signal[i] * signal[i];
        }
        return i1 > i0 ? sum / static_cast<double>(i1 - i0) : 0;
    }
    static double decibels(double p) { return 10 * std::log10(p + 1e-20); }
    // How much louder the 60 ms after `t` are than the 100 ms ending 20 ms before it.
    static double onset(const std::vector<double>& signal, double t) {
        return power(signal, t, t + 0.06) / (power(signal, t - 0.12, t - 0.02) + 1e-20);
    }

    static DecodedAudio* decoded_;
    static std::vector<double> mono_;
    static std::vector<double> low_;
    static std::vector<double> high_;
};

DecodedAudio* Soundtrack::decoded_ = nullptr;
std::vector<double> Soundtrack::mono_;
std::vector<double> Soundtrack::low_;
std::vector<double> Soundtrack::high_;

TEST_F(Soundtrack, DecodesToAtLeastTheShowsLength) {
    ASSERT_EQ(decoded_->error, "");
    EXPECT_GE(decoded_->seconds(), kShowSeconds);
    EXPECT_LT(decoded_->seconds(), kShowSeconds + 2);  // the end of the show is the end of the song
}

TEST_F(Soundtrack, PeaksStayBelowFullScale) {
    ASSERT_FALSE(decoded_->samples.empty());
    int peak = 0;
    for (int16_t s : decoded_->samples) {
        peak = std::max(peak, std::abs(static_cast<int>(s)));
    }
    // At least 1 dB of headroom: nothing clips, not even after MP3 decoding.
    EXPECT_LT(peak, static_cast<int>(32767 * std::pow(10.0, -1.0 / 20)));
    EXPECT_GT(peak, static_cast<int>(32767 * std::pow(10.0, -6.0 / 20)));  // and the level is not timid
}

TEST_F(Soundtrack, SoundsThroughoutTheShowInTrueStereo) {
    ASSERT_FALSE(mono_.empty());
    for (double t = 0; t + 1 <= kShowSeconds; t += 1) {
        EXPECT_GT(decibels(power(mono_, t, t + 1)), -35.0) << "second " << t;
    }
    double difference = 0;
    for (size_t i = 0; i < mono_.size(); ++i) {
        double side = (decoded_->samples[2 * i] - decoded_->samples[2 * i + 1]) / 65536.0;
        difference += side * side;
    }
    EXPECT_GT(decibels(difference / static_cast<double>(mono_.size())), -45.0);
}

TEST_F(Soundtrack, KicksOnEveryCardChangeAndNotBetween) {
    ASSERT_FALSE(low_.empty());
    const double cardsStart = static_cast<double>(show::kScenes[2].start);
    const double cardTime = static_cast<double>(show::kScenes[2].duration) / 16;
    for (int n = 0; n < 16; ++n) {
        EXPECT_GT(onset(low_, cardsStart + n * cardTime), 10.0) << "card change " << n;
    }
    for (int n = 0; n < 15; ++n) {
        EXPECT_LT(onset(low_, cardsStart + (n + 0.5) * cardTime), 2.0) << "half-way after card change " << n;
    }
}

TEST_F(Soundtrack, EachTitleBandLandsOnANote) {
    ASSERT_FALSE(high_.empty());
    for (double band : {0.37, 0.555, 1.111, 1.295, 1.64}) {
        EXPECT_GT(onset(high_, band), 2.0) << "band at " << band << " s";
    }
}

TEST_F(Soundtrack, DropsUnderTheOverlayAndReturnsWithTheTree) {
    ASSERT_FALSE(mono_.empty());
    double beforeOverlay = decibels(power(mono_, 30.5, 32.5));
    double overlay = decibels(power(mono_, 32.55, 34.55));
    double beforeTree = decibels(power(mono_, 36.4, 38.4));
    double tree = decibels(power(mono_, 38.45, 40.45));
    EXPECT_GT(beforeOverlay - overlay, 3.0);
    EXPECT_GT(tree - beforeTree, 3.0);
}

}  // namespace
