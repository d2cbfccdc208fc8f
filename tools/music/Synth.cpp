/*
 * Renders each instrument note by note straight into a Mix, then turns the Mix into finished
 * stereo samples. Every instrument calls render, which runs its lambda once per output frame in
 * order, so the oscillators, filters and noise sources captured by the lambda carry their state
 * from sample to sample. Mix keeps a dry bus plus reverb and delay send buses. Only finish turns
 * these into output, so all notes must be added before it is called. finish runs the ping-pong
 * delay, the reverb, a DC blocker, limiting to a fixed peak and a short fade at each end.
 */
#include "Synth.h"

#include "data/Noise.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kDt = 1.0 / kSampleRate;

// Converts a MIDI note number to Hz: note 69 gives 440, 81 gives 880 and 57 gives 220; fractional
// notes give detuned pitches.
double hz(double note) { return 440.0 * std::pow(2.0, (note - 69.0) / 12.0); }

// Rises over the first `attack` seconds and falls to nothing over the last `release`
// seconds of `length`: every sound starts and ends at zero, so nothing clicks.
double edges(double t, double length, double attack, double release) {
    // A zero attack or release means full level at once and avoids dividing by zero. Example: with
    // release 0.2 and 0.1 s left, fall is 0.5.
    double rise = attack > 0 ? std::min(1.0, t / attack) : 1.0;
    double fall = release > 0 ? std::min(1.0, std::max(0.0, (length - t) / release)) : 1.0;
    return rise * fall;
}

// `held` is how long the note is held. level() rises linearly over `a`, then falls to `s` over
// `d`. Example with a=0.004, d=0.12, s=0.75: at x=0.064, 0.06 s into the decay, the level is
// 1-0.25*0.5=0.875.
double adsr(double t, double held, double a, double d, double s, double r) {
    auto level = [&](double x) {
        if (x < a) {
            return x / a;
        }
        x -= a;
        return x < d ? 1 - (1 - s) * x / d : s;
    };
    if (t < held) {
        return level(t);
    }
    double released = t - held;
    // The release ramps down from the level reached at `held`, so a note released during its
    // attack fades without a jump.
    return released >= r ? 0.0 : level(held) * (1 - released / r);
}

// Correction for a phase `t` in [0,1) whose wrap falls within one step `dt`. Example: at t=0 it
// returns -1; just before 1 it returns +1. Subtracted from the saw's -1 and +1 there, both become
// 0, smoothing the edge.
double polyBlep(double t, double dt) {
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1;
    }
    if (t > 1 - dt) {
        t = (t - 1) / dt;
        return t * t + t + t + 1;
    }
    return 0;
}

// Band-limited sawtooth and square.
struct Oscillator {
    // Kept in [0,1) by advance; each waveform reads the phase first and then advances it.
    double phase = 0;

    double saw(double frequency) {
        double dt = frequency * kDt;
        double value = 2 * phase - 1 - polyBlep(phase, dt);
        advance(dt);
        return value;
    }
    double square(double frequency) {
        double dt = frequency * kDt;
        // The phase shifted by half a cycle and wrapped, so the second polyBlep smooths the
        // falling edge at phase 0.5.
        double half = phase + 0.5 >= 1 ? phase - 0.5 : phase + 0.5;
        double value = (phase < 0.5 ? 1.0 : -1.0) + polyBlep(phase, dt) - polyBlep(half, dt);
        advance(dt);
        return value;
    }
    double sine(double frequency) {
        double value = std::sin(2 * kPi * phase);
        advance(frequency * kDt);
        return value;
    }
    void advance(double dt) {
        phase += dt;
        // Subtracting the floor wraps the phase even when a step is larger than one cycle.
        phase -= std::floor(phase);
    }
};

// State-variable filter (trapezoidal), stable at any cutoff below Nyquist.
struct Filter {
    // ic1 and ic2 are the two integrator states; low, band and high hold the outputs of the last
    // run and are read by callers after it.
    double ic1 = 0, ic2 = 0;
    double low = 0, band = 0, high = 0;

    void run(double x, double cutoff, double q) {
        // The cutoff is capped at 0.45 of the sample rate (19845 Hz), so the tan argument stays
        // below pi/2 and g stays finite.
        double g = std::tan(kPi * std::min(cutoff, 0.45 * kSampleRate) * kDt);
        // Damping; a larger q means less damping and a sharper resonance.
        double k = 1 / q;
        double a1 = 1 / (1 + g * (g + k));
        double a2 = g * a1;
        double a3 = g * a2;
        double v3 = x - ic2;
        double v1 = a1 * ic1 + a2 * v3;
        double v2 = ic2 + a2 * ic1 + a3 * v3;
        ic1 = 2 * v1 - ic1;
        ic2 = 2 * v2 - ic2;
        low = v2;
        band = v1;
        high = x - k * v1 - v2;
    }
};

struct WhiteNoise {
    Random random;
    explicit WhiteNoise(uint32_t seed) : random(0x5EED0000ull + seed) {}
    double next() { return random.uniform() * 2 - 1; }
};

// Equal-power pan gains.
void panGains(double pan, double& left, double& right) {
    // Maps pan -1..1 to an angle 0..pi/2. Pan -1 gives left 1 and right 0; pan 0 gives about 0.707
    // on each side. left²+right² is always 1, so loudness holds across the field.
    double angle = (std::clamp(pan, -1.0, 1.0) + 1) * kPi / 4;
    left = std::cos(angle);
    right = std::sin(angle);
}

// Classic comb and all-pass reverb, one set per channel, the right one slightly longer.
class Reverb {
public:
    // `spread` lengthens every line. finish builds the right channel with 23 so its echoes differ
    // from the left's.
    explicit Reverb(int spread) {
        const int combs[8] = {1116, 1188, 1277, 1356, 1422, 1491, 1557, 1617};
        const int allpasses[4] = {556, 441, 341, 225};
        for (int length : combs) {
            combs_.push_back({std::vector<float>(static_cast<size_t>(length + spread)), 0, 0});
        }
        for (int length : allpasses) {
            allpasses_.push_back({std::vector<float>(static_cast<size_t>(length + spread)), 0, 0});
        }
    }

    float process(float input) {
        const float feedback = 0.83f;
        const float damp = 0.35f;
        float out = 0;
        for (Line& comb : combs_) {
            float delayed = comb.buffer[comb.index];
            // One-pole lowpass inside each comb's feedback loop, so repeats lose treble as they
            // circulate.
            comb.store = delayed * (1 - damp) + comb.store * damp;
            comb.buffer[comb.index] = input + comb.store * feedback;
            // Each buffer is circular; its index wraps at its own length, so the lines stay out of
            // step with one another.
            comb.index = (comb.index + 1) % comb.buffer.size();
            out += delayed;
        }
        for (Line& allpass : allpasses_) {
            float delayed = allpass.buffer[allpass.index];
            // All-pass stage: stores the input plus half the delayed sample and outputs the
            // delayed sample minus the input.
            allpass.buffer[allpass.index] = out + delayed * 0.5f;
            allpass.index = (allpass.index + 1) % allpass.buffer.size();
            out = delayed - out;
        }
        return out;
    }

private:
    // buffer is the circular delay, index the next read and write slot, and store the lowpass
    // state, which only combs use.
    struct Line {
        std::vector<float> buffer;
        size_t index;
        float store;
    };
    std::vector<Line> combs_;
    std::vector<Line> allpasses_;
};

// Brings the loudest peaks (drum hits over full chords) down by up to 6 dB so the rest can
// be louder, then sets the peak to -2 dBFS, headroom for what MP3 encoding adds to peaks.
// The gain looks 3 ms ahead and moves smoothly, so limiting adds no clicks.
void limitAndNormalise(std::vector<float>& interleaved, double peak) {
    size_t n = interleaved.size() / 2;
    // No frames or a zero peak means there is nothing to scale, and returning also avoids dividing
    // by a zero threshold.
    if (n == 0 || peak <= 0) {
        return;
    }
    // Frames above half the peak want gain threshold/level. Since no level exceeds the peak, no
    // gain falls below 0.5, so limiting reaches at most 6 dB.
    const double threshold = 0.5 * peak;
    // 0.003 s at 44100 Hz rounds to 132 frames.
    const size_t ahead = frameAt(0.003);
    // Per-frame step toward unity gain with an 80 ms time constant.
    const double recovery = 1 - std::exp(-1.0 / (0.08 * kSampleRate));
    std::vector<double> wanted(n);
    for (size_t i = 0; i < n; ++i) {
        double level = std::max(std::fabs(interleaved[2 * i]), std::fabs(interleaved[2 * i + 1]));
        // Example: with peak 1 and threshold 0.5, a level of 0.8 wants gain 0.625.
        wanted[i] = level > threshold ? threshold / level : 1.0;
    }
    // The lowest gain wanted anywhere in the next `ahead` frames (a sliding minimum).
    std::vector<double> lowest(n);
    std::vector<size_t> queue;
    size_t head = 0;
    // Runs backwards over a monotonic queue. Before j is pushed, queued indices wanting at least
    // as much gain are dropped, so wanted values rise from head to back and the head is the
    // minimum. Each index is pushed and popped once.
    for (size_t j = n; j-- > 0;) {
        while (queue.size() > head && wanted[queue.back()] >= wanted[j]) {
            queue.pop_back();
        }
        queue.push_back(j);
        // The window is j to j+ahead inclusive, which is ahead+1 frames.
        while (queue[head] > j + ahead) {
            ++head;
        }
        lowest[j] = wanted[queue[head]];
    }
    // Averaged over the look-ahead, the gain ramps down before a peak and still reaches it.
    double sum = 0;
    double gain = 1;
    // After limiting, the loudest frame sits at most at threshold, so this scale brings it to
    // 0.79, about -2 dBFS.
    double scale = 0.79 / threshold;
    for (size_t i = 0; i < n; ++i) {
        sum += lowest[i];
        // A moving sum over the last ahead+1 lowest values. Each of them covers the frame with the
        // peak, so the average is already no higher than that frame's wanted gain.
        if (i >= ahead + 1) {
            sum -= lowest[i - ahead - 1];
        }
        // During the first `ahead` frames the window is shorter, so it divides by i+1.
        double average = sum / static_cast<double>(std::min(i + 1, ahead + 1));
        // The gain drops to the average at once but climbs back toward 1 only at the recovery
        // rate.
        gain = std::min(average, gain + (1 - gain) * recovery);
        interleaved[2 * i] = static_cast<float>(interleaved[2 * i] * gain * scale);
        interleaved[2 * i + 1] = static_cast<float>(interleaved[2 * i + 1] * gain * scale);
    }
}

// Calls the voice for ceil(length*44100) frames from frameAt(at), stopping at the end of the mix.
// The second argument is time since the note began, so envelopes start at t=0 even when `at` is
// negative.
template <typename Voice>
void render(Mix& mix, double at, double length, Voice voice) {
    size_t first = frameAt(at);
    size_t count = static_cast<size_t>(std::ceil(length * kSampleRate));
    for (size_t i = 0; i < count && first + i < mix.frames(); ++i) {
        voice(first + i, static_cast<double>(i) * kDt);
    }
}

}  // namespace

size_t frameAt(double seconds) {
    // Rounds to the nearest frame; zero or negative times map to frame 0.
    return seconds <= 0 ? 0 : static_cast<size_t>(std::llround(seconds * kSampleRate));
}

Mix::Mix(double seconds) {
    // Example: 2.5 s gives 110250 frames on each of the six buses.
    size_t frames = static_cast<size_t>(std::llround(seconds * kSampleRate));
    for (std::vector<float>* channel :
         {&left_, &right_, &reverbLeft_, &reverbRight_, &delayLeft_, &delayRight_}) {
        channel->assign(frames, 0.0f);
    }
}

// `reverb` and `delay` are send levels: the same left and right values, scaled by them, also go to
// the send buses, while the dry bus takes them at full level.
void Mix::add(size_t index, double left, double right, double reverb, double delay) {
    if (index >= frames()) {
        return;
    }
    left_[index] += static_cast<float>(left);
    right_[index] += static_cast<float>(right);
    reverbLeft_[index] += static_cast<float>(left * reverb);
    reverbRight_[index] += static_cast<float>(right * reverb);
    delayLeft_[index] += static_cast<float>(left * delay);
    delayRight_[index] += static_cast<float>(right * delay);
}

void Mix::addMono(size_t index, double value, double pan, double reverb, double delay) {
    double l = 0;
    double r = 0;
    panGains(pan, l, r);
    add(index, value * l, value * r, reverb, delay);
}

std::vector<float> Mix::finish(double delaySeconds) const {
    size_t n = frames();
    // Ping-pong delay with a darkening feedback path.
    size_t lag = frameAt(delaySeconds);
    std::vector<float> lineLeft(n, 0.0f), lineRight(n, 0.0f);
    double lowLeft = 0, lowRight = 0;
    const double feedback = 0.38;
    // One-pole lowpass coefficient for roughly 3200 Hz, applied to each echo before it is fed
    // back.
    const double darken = 1 - std::exp(-2 * kPi * 3200 * kDt);
    Reverb reverbLeft(0), reverbRight(23);
    std::vector<float> out(2 * n);
    double dcInLeft = 0, dcOutLeft = 0, dcInRight = 0, dcOutRight = 0;
    double peak = 0;
    for (size_t i = 0; i < n; ++i) {
        // Before `lag` frames have passed there is nothing to echo yet.
        double echoLeft = i >= lag ? lineLeft[i - lag] : 0.0;
        double echoRight = i >= lag ? lineRight[i - lag] : 0.0;
        lowLeft += darken * (echoLeft - lowLeft);
        lowRight += darken * (echoRight - lowRight);
        // The left line takes the mono sum of the delay sends plus the right echo's feedback,
        // while the right line takes only the left echo's feedback. Each repeat therefore
        // alternates sides and is scaled by 0.38 and darkened.
        lineLeft[i] = static_cast<float>(0.5 * (delayLeft_[i] + delayRight_[i]) + feedback * lowRight);
        lineRight[i] = static_cast<float>(feedback * lowLeft);
        // Echoes also feed the reverb, and the whole reverb input is scaled by 0.02 before the
        // eight combs sum.
        double wetLeft = reverbLeft.process(static_cast<float>((reverbLeft_[i] + 0.3 * echoLeft) * 0.02));
        double wetRight = reverbRight.process(static_cast<float>((reverbRight_[i] + 0.3 * echoRight) * 0.02));
        double left = left_[i] + wetLeft + 0.5 * echoLeft;
        double right = right_[i] + wetRight + 0.5 * echoRight;
        // Remove any DC and sub-sonic drift.
        dcOutLeft = left - dcInLeft + 0.9985 * dcOutLeft;
        dcInLeft = left;
        dcOutRight = right - dcInRight + 0.9985 * dcOutRight;
        dcInRight = right;
        out[2 * i] = static_cast<float>(dcOutLeft);
        out[2 * i + 1] = static_cast<float>(dcOutRight);
        // The peak is measured after DC removal and before limiting, which is the value
        // limitAndNormalise expects.
        peak = std::max(peak, std::max(std::fabs(dcOutLeft), std::fabs(dcOutRight)));
    }
    limitAndNormalise(out, peak);
    // Fade-in of about 132 frames and fade-out of 11025 frames. Both the first and last frames get
    // gain 0.
    double fadeIn = 0.003 * kSampleRate;
    double fadeOut = 0.25 * kSampleRate;
    for (size_t i = 0; i < n; ++i) {
        double gain = std::min(1.0, static_cast<double>(i) / fadeIn) *
                      std::min(1.0, static_cast<double>(n - 1 - i) / fadeOut);
        out[2 * i] = static_cast<float>(out[2 * i] * gain);
        out[2 * i + 1] = static_cast<float>(out[2 * i + 1] * gain);
    }
    return out;
}

// The sine sweeps from 164 Hz (44+120) toward 44 Hz with a 35 ms time constant, under a noise
// click that decays in 3 ms.
void kick(Mix& mix, double at, double gain) {
    const double length = 0.5;
    Oscillator body;
    // Seeded by the start frame, so kicks at different times click differently but repeat exactly
    // across runs.
    WhiteNoise click(static_cast<uint32_t>(frameAt(at)));
    render(mix, at, length, [&](size_t i, double t) {
        double frequency = 44 + 120 * std::exp(-t / 0.035);
        double value = 0.8 * body.sine(frequency) * std::exp(-t / 0.2) + click.next() * 0.15 * std::exp(-t / 0.003);
        mix.addMono(i, value * gain * edges(t, length, 0.001, 0.06), 0, 0.05);
    });
}

void subDrop(Mix& mix, double at, double gain) {
    const double length = 2.2;
    Oscillator body;
    render(mix, at, length, [&](size_t i, double t) {
        // The pitch falls from 60 Hz toward 34 Hz over about half a second.
        double frequency = 34 + 26 * std::exp(-t / 0.5);
        mix.addMono(i, body.sine(frequency) * std::exp(-t / 0.7) * gain * edges(t, length, 0.004, 0.3), 0);
    });
}

void snare(Mix& mix, double at, double gain, uint32_t seed) {
    const double length = 0.4;
    Oscillator tone1, tone2;
    WhiteNoise noiseLeft(seed), noiseRight(seed + 1);
    Filter filterLeft, filterRight;
    render(mix, at, length, [&](size_t i, double t) {
        double tone = (tone1.sine(185) + 0.5 * tone2.sine(330)) * std::exp(-t / 0.05);
        double common = noiseLeft.next();
        filterLeft.run(common, 1500, 0.7);
        // The right side is 70% the same noise as the left, so the snare is only partly wide.
        filterRight.run(0.7 * common + 0.3 * noiseRight.next(), 1500, 0.7);
        double decay = std::exp(-t / 0.12);
        double e = gain * edges(t, length, 0.001, 0.08);
        mix.add(i, (0.6 * tone + filterLeft.high * decay) * e, (0.6 * tone + filterRight.high * decay) * e, 0.3);
    });
}

void clap(Mix& mix, double at, double gain, uint32_t seed) {
    const double length = 0.4;
    WhiteNoise noise(seed);
    Filter filter;
    render(mix, at, length, [&](size_t i, double t) {
        double envelope = 0;
        // Three bursts 11 ms apart, each decaying in 6 ms, then a tail from 30 ms at 0.6. The
        // envelope takes whichever of these is largest.
        for (double burst : {0.0, 0.011, 0.022}) {
            if (t >= burst) {
                envelope = std::max(envelope, std::exp(-(t - burst) / 0.006));
            }
        }
        if (t >= 0.03) {
            envelope = std::max(envelope, 0.6 * std::exp(-(t - 0.03) / 0.09));
        }
        filter.run(noise.next(), 1200, 1.4);
        mix.addMono(i, filter.band * 2.2 * envelope * gain * edges(t, length, 0.0005, 0.08), 0.1, 0.35);
    });
}

void hat(Mix& mix, double at, double gain, bool open, double pan, uint32_t seed) {
    const double decay = open ? 0.2 : 0.032;
    // Six decay constants: 1.2 s for an open hat and 0.192 s for a closed one. Only open hats feed
    // the delay.
    const double length = decay * 6;
    WhiteNoise noise(seed);
    Filter filter;
    render(mix, at, length, [&](size_t i, double t) {
        filter.run(noise.next(), 7500, 0.8);
        double value = filter.high * std::exp(-t / decay) * gain * edges(t, length, 0.0005, length * 0.3);
        mix.addMono(i, value, pan, 0.12, open ? 0.12 : 0.0);
    });
}

void crash(Mix& mix, double at, double gain, uint32_t seed) {
    const double length = 3.2;
    WhiteNoise noiseLeft(seed), noiseRight(seed + 7);
    Filter filterLeft, filterRight;
    Oscillator ring[6];
    // Six square waves at fixed, unrelated frequencies add a metallic ring beneath the noise
    // before the 4200 Hz high-pass.
    const double partials[6] = {1054, 1578, 2066, 2662, 3194, 3826};
    render(mix, at, length, [&](size_t i, double t) {
        double metal = 0;
        for (int k = 0; k < 6; ++k) {
            metal += ring[k].square(partials[k]);
        }
        filterLeft.run(noiseLeft.next() + 0.08 * metal, 4200, 0.7);
        filterRight.run(noiseRight.next() + 0.08 * metal, 4200, 0.7);
        double e = gain * std::exp(-t / 0.9) * edges(t, length, 0.001, 1.0);
        mix.add(i, filterLeft.high * e, filterRight.high * e, 0.35);
    });
}

void bass(Mix& mix, double at, double length, int note, double gain, double brightness) {
    const double release = 0.04;
    Oscillator saw, sub;
    Filter filter;
    double frequency = hz(note);
    // Rendered past `length` by the release so the adsr tail fits.
    render(mix, at, length + release, [&](size_t i, double t) {
        double raw = 0.7 * saw.saw(frequency) + 0.6 * sub.sine(frequency);
        // With brightness 1, the cutoff starts at 1270 Hz and settles toward 370 Hz with a 120 ms
        // time constant.
        double cutoff = 110 + brightness * (900 * std::exp(-t / 0.12) + 260);
        filter.run(raw, cutoff, 1.1);
        double e = adsr(t, length, 0.004, 0.12, 0.75, release);
        mix.addMono(i, filter.low * e * gain, 0, 0.02);
    });
}

namespace {

// Three saws per note, detuned and panned left, centre and right; oscillator k plays note k/3 with
// voice k%3.
void padVoices(Mix& mix, double at, double length, const std::vector<int>& notes, double gain,
               const std::function<double(double)>& cutoffAt) {
    const double release = 0.9;
    const double detune[3] = {-0.09, 0.0, 0.085};  // semitones
    const double pans[3] = {-0.7, 0.0, 0.7};
    std::vector<Oscillator> oscillators(notes.size() * 3);
    for (size_t k = 0; k < oscillators.size(); ++k) {
        oscillators[k].phase = latticeValue(static_cast<int64_t>(k), notes[k / 3], 77);
    }
    Filter filterLeft, filterRight;
    // cutoffAt receives song time, not note time, so a sweep follows the song across consecutive
    // pads.
    double start = at;
    render(mix, at, length + release, [&](size_t i, double t) {
        double left = 0;
        double right = 0;
        for (size_t k = 0; k < oscillators.size(); ++k) {
            double value = oscillators[k].saw(hz(notes[k / 3] + detune[k % 3]));
            double l = 0, r = 0;
            panGains(pans[k % 3], l, r);
            left += value * l;
            right += value * r;
        }
        double cutoff = cutoffAt(start + t);
        filterLeft.run(left, cutoff, 0.8);
        filterRight.run(right, cutoff, 0.8);
        double e = adsr(t, length, 0.35, 0.6, 0.8, release) * gain;
        mix.add(i, filterLeft.low * e, filterRight.low * e, 0.4);
    });
}

}  // namespace

void pad(Mix& mix, double at, double length, const std::vector<int>& notes, double gain, double cutoff) {
    padVoices(mix, at, length, notes, gain, [cutoff](double) { return cutoff; });
}

void breathingPad(Mix& mix, double at, double length, const std::vector<int>& notes, double gain,
                  double (*sweep)(double seconds)) {
    // A sweep of 0 gives 280 Hz and 1 gives 2880 Hz.
    padVoices(mix, at, length, notes, gain, [sweep](double s) { return 280 + 2600 * sweep(s); });
}

void pluck(Mix& mix, double at, int note, double gain, double pan, double brightness) {
    const double length = 0.9;
    Oscillator square, saw;
    Filter filter;
    double frequency = hz(note);
    render(mix, at, length, [&](size_t i, double t) {
        // The saw runs 0.3% sharp against the square, which thickens the tone; the filter opens to
        // 250+6000*brightness Hz and closes with a 90 ms time constant.
        double raw = 0.6 * square.square(frequency) + 0.4 * saw.saw(frequency * 1.003);
        filter.run(raw, 250 + brightness * 6000 * std::exp(-t / 0.09), 1.8);
        double e = std::exp(-t / 0.22) * edges(t, length, 0.002, 0.2) * gain;
        mix.addMono(i, filter.low * e, pan, 0.3, 0.35);
    });
}

// Two-operator FM: a modulator at 3.5 times the carrier frequency, with an index falling from 2
// over 250 ms. The non-integer ratio gives inharmonic partials.
void bell(Mix& mix, double at, int note, double gain, double pan) {
    const double length = 2.4;
    Oscillator modulator;
    double carrierPhase = 0;
    double frequency = hz(note);
    render(mix, at, length, [&](size_t i, double t) {
        double index = 2.0 * std::exp(-t / 0.25);
        double modulation = modulator.sine(frequency * 3.5) * index;
        // The carrier phase is kept by hand because the modulation is added to the phase inside
        // sin.
        carrierPhase += frequency * kDt;
        carrierPhase -= std::floor(carrierPhase);
        double value = std::sin(2 * kPi * carrierPhase + modulation);
        mix.addMono(i, value * std::exp(-t / 0.6) * edges(t, length, 0.002, 0.5) * gain, pan, 0.45, 0.3);
    });
}

void lead(Mix& mix, double at, double length, int note, double gain, double bend) {
    const double release = 0.14;
    Oscillator saw, square;
    Filter filter;
    render(mix, at, length + release, [&](size_t i, double t) {
        // A 0.22-semitone vibrato at 5.3 Hz fades in between 0.18 s and 0.43 s.
        double vibrato = 0.22 * std::sin(2 * kPi * 5.3 * t) * std::min(1.0, std::max(0.0, (t - 0.18) / 0.25));
        // Bends by `bend` semitones at mid-note and back to 0 at `length`; min holds it near 0
        // through the release.
        double drift = bend * std::sin(kPi * std::min(t, length) / length);
        double frequency = hz(note + vibrato + drift);
        double raw = 0.55 * saw.saw(frequency) + 0.45 * square.square(frequency * 0.997);
        filter.run(raw, 2600, 1.0);
        double e = adsr(t, length, 0.012, 0.25, 0.7, release) * gain;
        mix.addMono(i, filter.low * e, 0.15, 0.3, 0.3);
    });
}

void riser(Mix& mix, double from, double to, double gain, uint32_t seed) {
    double length = to - from;
    WhiteNoise noise(seed);
    Filter filter;
    Oscillator tone;
    render(mix, from, length, [&](size_t i, double t) {
        double x = t / length;
        // x goes from 0 to 1 over the riser. The cutoff climbs from 200 to 7000 Hz, the tone from
        // 90 to 720 Hz, and the level grows as x².
        filter.run(noise.next(), 200 * std::pow(35.0, x), 2.5);
        double value = (filter.band + 0.25 * tone.sine(90 * std::pow(8.0, x))) * x * x;
        double pan = 0.5 * std::sin(2 * kPi * 0.7 * t);
        mix.addMono(i, value * gain * edges(t, length, 0.01, 0.03), pan, 0.4);
    });
}

void whoosh(Mix& mix, double at, double length, double gain, uint32_t seed) {
    WhiteNoise noise(seed);
    Filter filter;
    Oscillator tone;
    render(mix, at, length, [&](size_t i, double t) {
        double x = t / length;
        // The cutoff falls from 6000 to 200 Hz while the tone falls from 700 to 210 Hz.
        filter.run(noise.next(), 6000 * std::pow(1.0 / 30, x), 1.6);
        double envelope = std::min(1.0, t / 0.12) * std::pow(1 - x, 1.5);
        double value = (filter.band + 0.3 * tone.sine(700 * std::pow(0.3, x))) * envelope;
        // The pan moves from 0.8 to -0.8 as x runs from 0 to 1, carrying the sound from right to
        // left.
        mix.addMono(i, value * gain * edges(t, length, 0.005, 0.05), 0.8 - 1.6 * x, 0.4);
    });
}
