// The sound library's six calls over the browser's Web Audio (src/platform/web/page.js).
//
// The browser decodes the MP3 while the stream is created; once BASS_StreamPlay has been
// called the music sounds on its own. Browsers let a page make sound only after a click or a
// key: the page opens its audio context on the first one, which the start question provides.
#include "platform/audio.h"
#include "platform/web/Page.h"

namespace {

struct Player {
    bool deviceOpen = false;
    bool loaded = false;
};

Player& player() {
    static Player instance;
    return instance;
}

// Stream handles are never 0; the show opens one stream.
constexpr HSTREAM kStream = 1;

}  // namespace

BOOL BASS_Init(int, DWORD, DWORD, HWND) {
    Player& p = player();
    if (p.deviceOpen || !vesko_sound_open()) {
        return FALSE;
    }
    p.deviceOpen = true;
    return TRUE;
}

BOOL BASS_Start() { return player().deviceOpen ? TRUE : FALSE; }

HSTREAM BASS_StreamCreateFile(BOOL memory, const void* file, DWORD, DWORD, DWORD) {
    Player& p = player();
    if (!p.deviceOpen || memory || !file || p.loaded) {
        return 0;
    }
    p.loaded = vesko_sound_load(static_cast<const char*>(file)) != 0;
    return p.loaded ? kStream : 0;
}

BOOL BASS_StreamPlay(HSTREAM stream, BOOL, DWORD) {
    if (stream != kStream || !player().loaded) {
        return FALSE;
    }
    return vesko_sound_play() ? TRUE : FALSE;
}

BOOL BASS_SampleStop(DWORD handle) {
    if (handle != kStream || !player().loaded) {
        return FALSE;
    }
    return vesko_sound_stop() ? TRUE : FALSE;
}

BOOL BASS_Free() {
    Player& p = player();
    if (!p.deviceOpen) {
        return FALSE;
    }
    vesko_sound_close();
    p = Player{};
    return TRUE;
}
