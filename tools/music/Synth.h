// A small offline synthesiser: every note is rendered straight into a stereo mix with
// its own envelope, then the mix runs through a reverb and a delay. Everything is
// seeded, so the same song renders to the same samples on every run.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

constexpr int kSampleRate = 44100;

// The mix: dry signal plus what is sent to the reverb and to the delay.
class Mix {
public:
    explicit Mix(double seconds);

    size_t frames() const { return left_.size(); }
    double seconds() const { return static_cast<double>(frames()) / kSampleRate; }
    // Adds one frame at `index` (ignored past the end) with the given sends.
    void add(size_t index, double left, double right, double reverb = 0, double delay = 0);
    void addMono(size_t index, double value, double pan, double reverb = 0, double delay = 0);

    // Runs the effects and returns the interleaved stereo result (left, right, ...).
    std::vector<float> finish(double delaySeconds) const;

private:
    std::vector<float> left_, right_, reverbLeft_, reverbRight_, delayLeft_, delayRight_;
};

size_t frameAt(double seconds);

// Instruments. Times in seconds from the start of the song, pitches as MIDI note numbers,
// gains linear, pan from -1 (left) to 1 (right).
void kick(Mix& mix, double at, double gain);
void subDrop(Mix& mix, double at, double gain);
void snare(Mix& mix, double at, double gain, uint32_t seed);
void clap(Mix& mix, double at, double gain, uint32_t seed);
void hat(Mix& mix, double at, double gain, bool open, double pan, uint32_t seed);
void crash(Mix& mix, double at, double gain, uint32_t seed);
void bass(Mix& mix, double at, double length, int note, double gain, double brightness);
void pad(Mix& mix, double at, double length, const std::vector<int>& notes, double gain, double cutoff);
// A pad whose filter follows `sweep` (0 to 1) over time.
void breathingPad(Mix& mix, double at, double length, const std::vector<int>& notes, double gain,
                  double (*sweep)(double seconds));
void pluck(Mix& mix, double at, int note, double gain, double pan, double brightness);
void bell(Mix& mix, double at, int note, double gain, double pan);
void lead(Mix& mix, double at, double length, int note, double gain, double bend);
// Noise rising in pitch and level from `from` to `to` seconds.
void riser(Mix& mix, double from, double to, double gain, uint32_t seed);
// Something passing close by: a falling whoosh.
void whoosh(Mix& mix, double at, double length, double gain, uint32_t seed);
