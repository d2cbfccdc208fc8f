// The show runs at a bar of four beats every 2.962 s (about 81 beats a minute) and its scene
// changes fall on bar lines, so the song is written on beat grids anchored at the scene
// starts: the band reveal and the cubes on the grid from 0 s, the cards on their own grid of
// 0.73575 s beats (one card a beat), the tree and the credits on grids from their starts.
#include "Song.h"

#include "Synth.h"
#include "show/ShowFacts.h"

#include <cmath>
#include <cstdint>
#include <vector>

namespace {

struct Grid {
    double start;
    double beat;
    double at(double beats) const { return start + beats * beat; }
};

double sceneStart(int scene) { return static_cast<double>(show::kScenes[scene].start); }

// A bar is the first scene's length.
const double kBeat = static_cast<double>(show::kScenes[0].duration) / 4;
const Grid kOpening{sceneStart(0), kBeat};  // band reveal, then the cubes from 2.962 s
// Sixteen card changes, one a beat.
const Grid kCards{sceneStart(2), static_cast<double>(show::kScenes[2].duration) / 16};
const Grid kTree{sceneStart(3), kBeat};     // tree shows at +2 bars, changes at +4 and +5 bars
const Grid kCredits{sceneStart(4), kBeat};  // greetings, credits from +2 bars, end at +4 bars

constexpr double kRush = 12.811;           // the group starts rushing at the viewer
constexpr double kPassEye = 16.09;         // and passes through the eye

struct Chord {
    int bass;
    std::vector<int> pad;
    std::vector<int> arp;
};

const Chord kAm{45, {57, 60, 64}, {69, 72, 76, 81}};
const Chord kF{41, {57, 60, 65}, {65, 69, 72, 77}};
const Chord kC{48, {55, 60, 64}, {67, 72, 76, 79}};
const Chord kG{43, {55, 59, 62}, {67, 71, 74, 79}};
const Chord kDm{38, {57, 62, 65}, {62, 65, 69, 74}};
const Chord kE{40, {56, 59, 64}, {64, 68, 71, 76}};

const Chord* const kCycle[4] = {&kAm, &kF, &kC, &kG};

struct Note {
    double beat, length;
    int pitch;
};

// The hook: four bars over Am, F, C, G.
const Note kHook[] = {
    {0, 1.5, 76},  {1.5, 0.5, 74}, {2, 1, 72},   {3, 1, 69},  {4, 1.5, 72},   {5.5, 0.5, 74},
    {6, 2, 76},    {8, 1, 79},     {9, 1, 76},   {10, 1.5, 74}, {11.5, 0.5, 72}, {12, 2, 74},
    {14, 1, 71},   {15, 1, 67},
};

uint32_t seedAt(double seconds) { return static_cast<uint32_t>(frameAt(seconds)); }

void hook(Mix& mix, const Grid& grid, double fromBeat, double toBeat, double gain) {
    for (const Note& note : kHook) {
        if (note.beat >= fromBeat && note.beat < toBeat) {
            lead(mix, grid.at(note.beat), note.length * grid.beat * 0.92, note.pitch, gain, 0);
        }
    }
}

void sixteenthHats(Mix& mix, const Grid& grid, double fromBeat, double toBeat, double gain, bool openOffbeats) {
    for (double b = fromBeat; b < toBeat - 1e-9; b += 0.25) {
        double step = std::fmod(b, 1.0);
        bool offbeat = std::fabs(step - 0.5) < 1e-9;
        if (openOffbeats && offbeat) {
            hat(mix, grid.at(b), gain * 0.9, true, 0.25, seedAt(grid.at(b)));
        } else {
            double accent = step < 1e-9 ? 1.0 : 0.65;
            hat(mix, grid.at(b), gain * accent, false, step < 0.3 ? -0.3 : 0.3, seedAt(grid.at(b)));
        }
    }
}

void arpeggio(Mix& mix, const Grid& grid, double fromBeat, double toBeat, const Chord& chord, double gain,
              double brightness) {
    const int order[8] = {0, 1, 2, 3, 2, 1, 2, 3};
    int step = 0;
    for (double b = fromBeat; b < toBeat - 1e-9; b += 0.25, ++step) {
        int note = chord.arp[static_cast<size_t>(order[step % 8])];
        pluck(mix, grid.at(b), note, gain, step % 2 == 0 ? -0.45 : 0.45, brightness);
    }
}

void drivingBass(Mix& mix, const Grid& grid, double fromBeat, double toBeat, const Chord& chord, double gain,
                 double brightness) {
    for (double b = fromBeat; b < toBeat - 1e-9; b += 0.5) {
        bool up = std::fmod(b, 1.0) > 0.25;
        bass(mix, grid.at(b), grid.beat * 0.42, chord.bass + (up ? 12 : 0), gain, brightness);
    }
}

void snareFill(Mix& mix, const Grid& grid, double fromBeat, double toBeat, double gainFrom, double gainTo) {
    int steps = static_cast<int>(std::lround((toBeat - fromBeat) * 4));
    for (int i = 0; i < steps; ++i) {
        double b = fromBeat + i * 0.25;
        double gain = gainFrom + (gainTo - gainFrom) * i / std::max(1, steps - 1);
        snare(mix, grid.at(b), gain, seedAt(grid.at(b)));
    }
}

// 0 to 2.962 s: a chord swells while each band of the title lands on a note.
void bandReveal(Mix& mix) {
    pad(mix, 0.0, 2.9, kAm.pad, 0.05, 900);
    bass(mix, 0.0, 2.8, 33, 0.25, 0.05);
    const double bands[5] = {0.37, 0.555, 1.111, 1.295, 1.64};
    const int notes[5] = {64, 69, 72, 76, 81};
    for (int i = 0; i < 5; ++i) {
        pluck(mix, bands[i], notes[i], 0.32, i % 2 == 0 ? -0.35 : 0.35, 0.35 + 0.12 * i);
        hat(mix, bands[i], 0.06, false, 0.0, seedAt(bands[i]));
    }
    riser(mix, 1.8, sceneStart(1), 0.12, 1);
}

// 2.962 to 20.735 s: the groove builds under the sphere and the cubes; when the group rushes
// at the viewer the song changes, with a rising rush until the group passes the eye.
void cubes(Mix& mix) {
    const Grid& g = kOpening;
    // Bars 1 to 3: a pulse, then hats, then a fuller beat.
    for (int bar = 1; bar <= 3; ++bar) {
        const Chord& chord = *kCycle[(bar - 1) % 4];
        double b0 = bar * 4;
        pad(mix, g.at(b0), 4 * g.beat, chord.pad, 0.055, 900 + 250 * bar);
        for (double b = 0; b < 4; b += bar == 1 ? 1.0 : 0.5) {
            bass(mix, g.at(b0 + b), g.beat * 0.45, chord.bass, 0.3, 0.15 * bar);
        }
        kick(mix, g.at(b0), 0.85);
        if (bar >= 2) {
            kick(mix, g.at(b0 + 2), 0.8);
            for (double b = 0; b < 4; b += 0.5) {
                hat(mix, g.at(b0 + b), 0.07, false, 0.2, seedAt(g.at(b0 + b)));
            }
        }
        if (bar == 3) {
            clap(mix, g.at(b0 + 3), 0.3, 3);
            sixteenthHats(mix, g, b0, b0 + 4, 0.05, false);
        }
    }
    // Bar 4: a snare roll and a riser up to the rush.
    double b4 = 16;
    pad(mix, g.at(b4), 4 * g.beat, kG.pad, 0.055, 1700);
    kick(mix, g.at(b4), 0.85);
    for (double b = 0; b < 1.25; b += 0.5) {
        bass(mix, g.at(b4 + b), g.beat * 0.45, kG.bass, 0.3, 0.6);
    }
    snareFill(mix, g, b4, b4 + 1.25, 0.12, 0.45);
    riser(mix, g.at(b4), kRush, 0.25, 2);
    // The rush: a drop, then a rising rush until the group passes through the eye.
    crash(mix, kRush, 0.3, 4);
    kick(mix, kRush, 1.0);
    subDrop(mix, kRush, 0.5);
    riser(mix, kRush + 0.4, kPassEye, 0.22, 5);
    whoosh(mix, kPassEye - 0.1, 1.4, 0.45, 6);
    crash(mix, kPassEye, 0.18, 7);
    // From the first beat after the drop to the end of the scene: the full groove.
    double from = std::ceil((kRush - g.start) / g.beat);
    double end = 28;
    for (double b = from; b < end; b += 1) {
        kick(mix, g.at(b), 0.95);
        if (static_cast<int>(b) % 2 == 1 && b < end - 1) {
            clap(mix, g.at(b), 0.35, seedAt(g.at(b)));
        }
    }
    sixteenthHats(mix, g, from, end, 0.08, true);
    for (int bar = 4; bar < 7; ++bar) {
        double b0 = bar * 4;
        const Chord& chord = bar == 4 ? kG : (bar == 5 ? kAm : kF);
        double start = std::max(b0, from);
        if (bar > 4) {
            pad(mix, g.at(b0), 4 * g.beat, chord.pad, 0.05, 2200);
        }
        drivingBass(mix, g, start, b0 + 4, chord, 0.3, 0.8);
        arpeggio(mix, g, start, b0 + 4, chord, 0.08, 0.45);
    }
    snareFill(mix, g, end - 1, end, 0.15, 0.5);
}

// 20.735 to 32.507 s: one beat per card. The kick lands as each card turns edge-on and
// changes; a bell rings on the off-beat as the card faces the viewer and flashes.
void cards(Mix& mix) {
    const Grid& g = kCards;
    const int bells[9] = {69, 72, 74, 76, 79, 81, 84, 86, 88};  // one note per card
    crash(mix, g.at(0), 0.25, 11);
    for (int bar = 0; bar < 4; ++bar) {
        const Chord& chord = *kCycle[bar];
        double b0 = bar * 4;
        pad(mix, g.at(b0), 4 * g.beat, chord.pad, 0.05, 2000);
        drivingBass(mix, g, b0, b0 + 4, chord, 0.32, 0.9);
        arpeggio(mix, g, b0, b0 + 4, chord, 0.075, 0.6);
    }
    for (int b = 0; b < 16; ++b) {
        kick(mix, g.at(b), 1.0);
        if (b % 2 == 1 && b < 15) {
            clap(mix, g.at(b), 0.38, seedAt(g.at(b)));
        }
        bell(mix, g.at(b + 0.5), bells[b % 9], 0.09, b % 2 == 0 ? -0.3 : 0.3);
    }
    sixteenthHats(mix, g, 0, 16, 0.085, true);
    snareFill(mix, g, 15, 16, 0.18, 0.55);
    riser(mix, g.at(14), g.at(16), 0.18, 12);
}

// The tree's split ratio breathes as 0.5 + 0.25 sin(2t + 0.4): the pad's filter follows it.
double treeBreath(double seconds) { return 0.5 + 0.5 * std::sin(2 * seconds + 0.4); }

// 32.507 to 50.355 s: a breakdown under the overlay alone, the hook when the tree appears
// (38.431 s), a breathing section (44.355 s) and a wandering one (47.317 s).
void tree(Mix& mix) {
    const Grid& g = kTree;
    // Bars 0 and 1: only the flickering overlay; quiet, ticking, waiting.
    pad(mix, g.at(0), 4 * g.beat, kDm.pad, 0.09, 800);
    pad(mix, g.at(4), 4 * g.beat, kE.pad, 0.09, 1000);
    bass(mix, g.at(0), 4 * g.beat - 0.05, kDm.bass, 0.25, 0.1);
    bass(mix, g.at(4), 4 * g.beat - 0.05, kE.bass, 0.25, 0.1);
    for (double b = 0; b < 8; b += 0.25) {
        hat(mix, g.at(b), 0.04 + 0.03 * b / 8, false, std::fmod(b, 0.5) < 0.1 ? -0.6 : 0.6, seedAt(g.at(b)));
    }
    riser(mix, g.at(6), g.at(8), 0.22, 21);
    // Bars 2 to 5: the tree grows; half-time beat and the hook.
    crash(mix, g.at(8), 0.3, 22);
    subDrop(mix, g.at(8), 0.45);
    for (int bar = 2; bar < 6; ++bar) {
        const Chord& chord = *kCycle[bar - 2];
        double b0 = bar * 4;
        pad(mix, g.at(b0), 4 * g.beat, chord.pad, 0.05, 1600);
        kick(mix, g.at(b0), 1.0);
        kick(mix, g.at(b0 + 1.5), 0.8);
        snare(mix, g.at(b0 + 2), 0.5, seedAt(g.at(b0 + 2)));
        kick(mix, g.at(b0 + 3.5), 0.6);
        for (double b = 0; b < 4; b += 0.5) {
            hat(mix, g.at(b0 + b), std::fmod(b, 1.0) > 0.25 ? 0.09 : 0.05, std::fmod(b, 1.0) > 0.25, 0.25,
                seedAt(g.at(b0 + b)));
        }
        bass(mix, g.at(b0), 1.4 * g.beat, chord.bass, 0.32, 0.5);
        bass(mix, g.at(b0 + 2), 1.4 * g.beat, chord.bass, 0.3, 0.4);
        bass(mix, g.at(b0 + 3.5), 0.4 * g.beat, chord.bass + 12, 0.25, 0.5);
    }
    hook(mix, Grid{g.at(8), g.beat}, 0, 16, 0.15);
    // Bar 6: the ratio breathes; so does the pad, over a straight beat and arpeggio.
    crash(mix, g.at(24), 0.2, 23);
    breathingPad(mix, g.at(24), 4 * g.beat, kDm.pad, 0.06, treeBreath);
    drivingBass(mix, g, 24, 28, kDm, 0.3, 0.7);
    arpeggio(mix, g, 24, 28, kDm, 0.08, 0.5);
    for (int b = 24; b < 28; ++b) {
        kick(mix, g.at(b), 0.95);
        if (b % 2 == 1) {
            clap(mix, g.at(b), 0.35, seedAt(g.at(b)));
        }
    }
    sixteenthHats(mix, g, 24, 28, 0.07, false);
    // Bar 7 to the credits: spread, twist and ratio wander; so does the lead's pitch.
    crash(mix, g.at(28), 0.25, 24);
    pad(mix, g.at(28), 4 * g.beat + 0.076, kE.pad, 0.055, 2400);
    drivingBass(mix, g, 28, 32, kE, 0.3, 0.85);
    const Note wander[] = {{0, 1, 76}, {1, 1, 80}, {2, 0.5, 83}, {2.5, 0.5, 80}, {3, 1, 88}};
    for (const Note& note : wander) {
        lead(mix, g.at(28 + note.beat), note.length * g.beat * 0.95, note.pitch, 0.13, note.beat < 2 ? 0.6 : -0.5);
    }
    for (int b = 28; b < 31; ++b) {
        kick(mix, g.at(b), 0.95);
        if (b % 2 == 1) {
            clap(mix, g.at(b), 0.35, seedAt(g.at(b)));
        }
    }
    sixteenthHats(mix, g, 28, 31, 0.08, true);
    snareFill(mix, g, 31, 32, 0.2, 0.55);
    riser(mix, g.at(30), kCredits.start, 0.22, 25);
}

// 50.355 to 62.203 s: the hook again under the greetings, then the credits wind down to a
// last chord that rings out as the show ends.
void credits(Mix& mix) {
    const Grid& g = kCredits;
    crash(mix, g.at(0), 0.3, 31);
    subDrop(mix, g.at(0), 0.4);
    for (int bar = 0; bar < 2; ++bar) {
        const Chord& chord = *kCycle[bar];
        double b0 = bar * 4;
        pad(mix, g.at(b0), 4 * g.beat, chord.pad, 0.05, 2200);
        drivingBass(mix, g, b0, b0 + 4, chord, 0.3, 0.8);
        arpeggio(mix, g, b0, b0 + 4, chord, 0.07, 0.5);
        for (int b = 0; b < 4; ++b) {
            kick(mix, g.at(b0 + b), 0.95);
            if (b % 2 == 1) {
                clap(mix, g.at(b0 + b), 0.35, seedAt(g.at(b0 + b)));
            }
        }
    }
    sixteenthHats(mix, g, 0, 8, 0.08, true);
    hook(mix, g, 0, 8, 0.14);
    // The credits: lighter drums, bells instead of the lead.
    crash(mix, g.at(8), 0.15, 32);
    pad(mix, g.at(8), 4 * g.beat, kC.pad, 0.055, 1500);
    pad(mix, g.at(12), 2 * g.beat, kG.pad, 0.05, 1200);
    for (double b = 8; b < 14; b += 1) {
        bass(mix, g.at(b), 0.8 * g.beat, b < 12 ? kC.bass : kG.bass, 0.28, 0.4);
        if (static_cast<int>(b) % 2 == 0) {
            kick(mix, g.at(b), 0.85);
        }
    }
    for (double b = 8; b < 14; b += 0.5) {
        hat(mix, g.at(b), 0.05, false, 0.3, seedAt(g.at(b)));
    }
    const int chime[6] = {79, 76, 72, 74, 71, 67};
    for (int i = 0; i < 6; ++i) {
        bell(mix, g.at(8 + i), chime[i], 0.12, i % 2 == 0 ? -0.4 : 0.4);
    }
    // The last chord, ringing to the end of the show.
    double last = g.at(14);
    kick(mix, last, 0.9);
    crash(mix, last, 0.22, 33);
    subDrop(mix, last, 0.35);
    pad(mix, last, 1.3, kAm.pad, 0.07, 1400);
    bass(mix, last, 1.2, kAm.bass, 0.3, 0.3);
    bell(mix, last, 81, 0.12, 0.0);
    pluck(mix, last, 69, 0.25, 0.0, 0.6);
}

}  // namespace

std::vector<float> renderSong() {
    Mix mix(kSongSeconds);
    bandReveal(mix);
    cubes(mix);
    cards(mix);
    tree(mix);
    credits(mix);
    return mix.finish(0.75 * kBeat);
}
