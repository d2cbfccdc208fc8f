// The sound library's six calls on Windows: the MP3 is decoded by the system's MP3 codec
// through the Audio Compression Manager and played through waveOut.
//
// The whole file is read at stream creation and the first buffers are decoded there, so
// that BASS_StreamPlay starts the music at once; from then on the player's own thread keeps
// the device fed. With no device, no codec or no file every call fails quietly.
#include "platform/audio.h"

#include "platform/win32/AcmMp3Decoder.h"
#include "platform/win32/WaveOutPlayer.h"

#include <cstdio>
#include <vector>

namespace {

// Far beyond any sound track; a larger file is not read into memory.
constexpr long kMaxFileBytes = 256L * 1024 * 1024;
// Stream handles are never 0; the show opens one stream.
constexpr HSTREAM kStream = 1;

struct Sound {
    bool initialised = false;
    bool streamOpen = false;
    std::vector<uint8_t> file;
    AcmMp3Decoder decoder;
    WaveOutPlayer player;
};

Sound& sound() {
    static Sound instance;
    return instance;
}

bool readWholeFile(const char* name, std::vector<uint8_t>& bytes) {
    std::FILE* file = std::fopen(name, "rb");
    if (!file) {
        return false;
    }
    bool ok = std::fseek(file, 0, SEEK_END) == 0;
    long size = ok ? std::ftell(file) : -1;
    ok = size > 0 && size <= kMaxFileBytes && std::fseek(file, 0, SEEK_SET) == 0;
    if (ok) {
        bytes.resize(static_cast<size_t>(size));
        ok = std::fread(bytes.data(), 1, bytes.size(), file) == bytes.size();
    }
    std::fclose(file);
    return ok;
}

WAVEFORMATEX outputFormat(DWORD frequency) {
    WAVEFORMATEX format{};
    format.wFormatTag = WAVE_FORMAT_PCM;
    format.nChannels = 2;
    format.nSamplesPerSec = frequency;
    format.wBitsPerSample = 16;
    format.nBlockAlign = 4;
    format.nAvgBytesPerSec = frequency * 4;
    return format;
}

}  // namespace

BOOL BASS_Init(int, DWORD frequency, DWORD, HWND) {
    Sound& s = sound();
    if (s.initialised || frequency == 0 || !WaveOutPlayer::canPlay(outputFormat(frequency))) {
        return FALSE;
    }
    s.initialised = true;
    return TRUE;
}

BOOL BASS_Start() { return sound().initialised ? TRUE : FALSE; }

HSTREAM BASS_StreamCreateFile(BOOL memory, const void* file, DWORD, DWORD, DWORD) {
    Sound& s = sound();
    if (!s.initialised || s.streamOpen || memory || !file) {
        return 0;
    }
    if (!readWholeFile(static_cast<const char*>(file), s.file) || !s.decoder.open(s.file.data(), s.file.size()) ||
        !s.player.open(s.decoder)) {
        s.decoder.close();
        s.file.clear();
        return 0;
    }
    s.streamOpen = true;
    return kStream;
}

BOOL BASS_StreamPlay(HSTREAM stream, BOOL, DWORD) {
    Sound& s = sound();
    if (stream != kStream || !s.streamOpen) {
        return FALSE;
    }
    return s.player.play() ? TRUE : FALSE;
}

BOOL BASS_SampleStop(DWORD handle) {
    Sound& s = sound();
    if (handle != kStream || !s.streamOpen) {
        return FALSE;
    }
    s.player.stop();
    return TRUE;
}

BOOL BASS_Free() {
    Sound& s = sound();
    if (!s.initialised) {
        return FALSE;
    }
    s.player.close();
    s.decoder.close();
    s.file.clear();
    s.file.shrink_to_fit();
    s.streamOpen = false;
    s.initialised = false;
    return TRUE;
}
