// The sound library's six calls over SDL2_mixer.
//
// SDL2_mixer decodes the MP3 and feeds the device from its own thread, so once
// BASS_StreamPlay has been called the music sounds on its own. A small device buffer
// keeps sound and picture within a frame of each other.
#include "platform/audio.h"

#include <SDL.h>
#include <SDL_mixer.h>

namespace {

constexpr int kChannels = 2;
constexpr int kBufferFrames = 1024;

struct Player {
    bool audioReady = false;
    bool deviceOpen = false;
    Mix_Music* music = nullptr;
};

Player& player() {
    static Player instance;
    return instance;
}

// Stream handles are never 0; the show opens one stream.
constexpr HSTREAM kStream = 1;

}  // namespace

BOOL BASS_Init(int, DWORD frequency, DWORD, HWND) {
    Player& p = player();
    if (p.deviceOpen) {
        return FALSE;
    }
    if (!p.audioReady) {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            return FALSE;
        }
        p.audioReady = true;
    }
    if (Mix_OpenAudio(static_cast<int>(frequency), AUDIO_S16SYS, kChannels, kBufferFrames) != 0) {
        // Nothing is left started: BASS_Free has nothing to release, and a later BASS_Init
        // starts afresh (with whatever driver is asked for then).
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        p.audioReady = false;
        return FALSE;
    }
    p.deviceOpen = true;
    return TRUE;
}

BOOL BASS_Start() {
    if (!player().deviceOpen) {
        return FALSE;
    }
    Mix_ResumeMusic();
    return TRUE;
}

HSTREAM BASS_StreamCreateFile(BOOL memory, const void* file, DWORD, DWORD, DWORD) {
    Player& p = player();
    if (!p.deviceOpen || memory || !file || p.music) {
        return 0;
    }
    p.music = Mix_LoadMUS(static_cast<const char*>(file));
    return p.music ? kStream : 0;
}

BOOL BASS_StreamPlay(HSTREAM stream, BOOL, DWORD) {
    Player& p = player();
    if (stream != kStream || !p.music) {
        return FALSE;
    }
    return Mix_PlayMusic(p.music, 1) == 0 ? TRUE : FALSE;
}

BOOL BASS_SampleStop(DWORD handle) {
    Player& p = player();
    if (handle != kStream || !p.music) {
        return FALSE;
    }
    Mix_HaltMusic();
    return TRUE;
}

BOOL BASS_Free() {
    Player& p = player();
    if (!p.deviceOpen) {
        return FALSE;
    }
    if (p.music) {
        Mix_HaltMusic();
        Mix_FreeMusic(p.music);
        p.music = nullptr;
    }
    Mix_CloseAudio();
    p.deviceOpen = false;
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    p.audioReady = false;
    return TRUE;
}
