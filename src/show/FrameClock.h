// Show time per frame when every frame advances the clock by exactly 1/fps.
//
// The program reads a millisecond clock (timeGetTime), so frame k is drawn at the whole
// millisecond nearest to k * 1000 / fps; the video itself keeps exact 1/fps steps. The
// difference is at most half a millisecond and never adds up.
#pragma once

#include <cstdint>

// The clock reading, in milliseconds after the music start, at which frame k is drawn.
unsigned frameMilliseconds(uint64_t frame, int fps);

// The show time the program computes from that reading, as drawFrame does.
float showSeconds(unsigned milliseconds, double startSeconds);

// How many frames are drawn while the show time is at most `endSeconds` (the end of the
// last scene): the next frame is the one in which the program quits.
uint64_t framesInShow(int fps, double startSeconds, float endSeconds);
