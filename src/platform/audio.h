// The six calls the show makes to its sound library.
//
// The sound library plays "data/zik.mp3" on its own once the stream has been started.
// Every call tolerates failure: with no device, no decoder or no file the show goes on
// in silence. Each layer answers them beside its own code: the desktop over SDL2_mixer
// (sdl/SdlMixerAudio.cpp), Windows over ACM and waveOut (win32/AcmWaveOutAudio.cpp), the page
// over Web Audio (web/WebAudio.cpp).
#pragma once

#include "platform/win32.h"

typedef DWORD HSTREAM;

// Opens the output device (-1: the default one) at the given rate.
BOOL BASS_Init(int device, DWORD frequency, DWORD flags, HWND window);
// Starts output on the opened device.
BOOL BASS_Start();
// Opens a stream on a file (memory false) or a block of memory; 0 on failure.
HSTREAM BASS_StreamCreateFile(BOOL memory, const void* file, DWORD offset, DWORD length, DWORD flags);
// Starts playing the stream; from here it sounds on its own.
BOOL BASS_StreamPlay(HSTREAM stream, BOOL flush, DWORD flags);
// Stops the stream.
BOOL BASS_SampleStop(DWORD handle);
// Releases the stream and the device.
BOOL BASS_Free();
