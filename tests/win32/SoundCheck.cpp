// Checks the Windows sound stand-in against the system's real MP3 codec and audio device.
//
//   sound_check decode FILE.mp3 EXPECTED_FRAMES   ACM gives the music's length, within a frame
//   sound_check play FILE.mp3                     the six calls play it to the end on their own
//   sound_check refused FILE                      a file that cannot be played (missing, no MP3,
//                                                 no codec for it): quiet failures
//   sound_check no-device FILE.mp3                no output device: quiet failures, no hang
//
// Prints what it found; exits 1 on the first failed check.
#include "platform/audio.h"
#include "platform/win32/AcmMp3Decoder.h"
#include "platform/win32/Mp3Frames.h"
#include "platform/win32/WaveOutPlayer.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

int failures = 0;

void check(bool condition, const char* what) {
    std::printf("%s: %s\n", condition ? "ok" : "FAILED", what);
    if (!condition) {
        ++failures;
    }
}

bool readFile(const char* name, std::vector<uint8_t>& bytes) {
    std::FILE* file = std::fopen(name, "rb");
    if (!file) {
        return false;
    }
    unsigned char chunk[65536];
    size_t got = 0;
    while ((got = std::fread(chunk, 1, sizeof chunk, file)) > 0) {
        bytes.insert(bytes.end(), chunk, chunk + got);
    }
    std::fclose(file);
    return true;
}

int decode(const char* name, long expectedFrames) {
    std::vector<uint8_t> file;
    check(readFile(name, file), "the file reads");
    Mp3Audio audio;
    check(locateMp3Audio(file.data(), file.size(), audio), "MP3 audio frames are found");
    AcmMp3Decoder decoder;
    bool opened = decoder.open(file.data(), file.size());
    check(opened, "the ACM MP3 codec opens the stream");
    if (!opened) {
        return 1;
    }
    const WAVEFORMATEX& format = decoder.pcmFormat();
    // Odd-sized reads on purpose: the decoder's chunking must not show through.
    std::vector<uint8_t> pcm(12345);
    long bytes = 0;
    for (size_t got = 0; (got = decoder.read(pcm.data(), pcm.size())) > 0;) {
        bytes += static_cast<long>(got);
    }
    long frames = bytes / format.nBlockAlign;
    std::printf("decoded %ld frames at %lu Hz, %u channels (expected %ld, one MP3 frame is %d)\n", frames,
                static_cast<unsigned long>(format.nSamplesPerSec), format.nChannels, expectedFrames,
                audio.first.samplesPerFrame);
    check(bytes % format.nBlockAlign == 0, "the PCM is whole sample frames");
    // Less than a whole frame off: an information frame decoded as music would add exactly one.
    check(std::labs(frames - expectedFrames) < audio.first.samplesPerFrame, "the length is within one MP3 frame");
    check(decoder.read(pcm.data(), pcm.size()) == 0, "the decoder stays at the end");
    return failures ? 1 : 0;
}

int play(const char* name) {
    check(BASS_Init(-1, 44100, 0, nullptr) != FALSE, "BASS_Init opens the default device");
    check(BASS_Start() != FALSE, "BASS_Start");
    HSTREAM stream = BASS_StreamCreateFile(FALSE, name, 0, 0, 0);
    check(stream != 0, "BASS_StreamCreateFile decodes the file");
    check(BASS_StreamCreateFile(FALSE, name, 0, 0, 0) == 0, "a second stream is refused");
    check(BASS_StreamPlay(stream, FALSE, 0) != FALSE, "BASS_StreamPlay starts it");
    // The second player below shows the buffers being refilled with no call from here: it
    // must hand the device the whole music and hear it all back.
    std::vector<uint8_t> file;
    readFile(name, file);
    AcmMp3Decoder decoder;
    WaveOutPlayer player;
    bool opened = decoder.open(file.data(), file.size()) && player.open(decoder);
    check(opened, "a player opens beside the stream");
    if (opened) {
        check(player.play(), "it plays");
        DWORD start = GetTickCount();
        while (!player.finished() && GetTickCount() - start < 120000) {
            Sleep(50);
        }
        std::printf("played %lu of %lu queued frames in %lu ms\n", static_cast<unsigned long>(player.playedFrames()),
                    static_cast<unsigned long>(player.queuedFrames()), static_cast<unsigned long>(GetTickCount() - start));
        check(player.finished(), "the player runs to the end of the music on its own");
        check(player.queuedFrames() > 8 * 8192, "more music went out than the first buffers held");
        player.close();
    }
    DWORD before = GetTickCount();
    check(BASS_SampleStop(stream) != FALSE, "BASS_SampleStop");
    check(BASS_Free() != FALSE, "BASS_Free");
    check(GetTickCount() - before < 2000, "stopping and freeing take no time");
    check(BASS_StreamPlay(stream, FALSE, 0) == FALSE, "a freed stream does not play");
    return failures ? 1 : 0;
}

int refused(const char* name) {
    check(BASS_Init(-1, 44100, 0, nullptr) != FALSE, "BASS_Init opens the default device");
    HSTREAM stream = BASS_StreamCreateFile(FALSE, name, 0, 0, 0);
    check(stream == 0, "BASS_StreamCreateFile returns 0");
    check(BASS_StreamPlay(stream, FALSE, 0) == FALSE, "BASS_StreamPlay fails");
    check(BASS_SampleStop(stream) == FALSE, "BASS_SampleStop fails");
    check(BASS_Free() != FALSE, "BASS_Free releases the device");
    return failures ? 1 : 0;
}

int noDevice(const char* name) {
    DWORD before = GetTickCount();
    check(BASS_Init(-1, 44100, 0, nullptr) == FALSE, "BASS_Init fails");
    check(BASS_Start() == FALSE, "BASS_Start fails");
    HSTREAM stream = BASS_StreamCreateFile(FALSE, name, 0, 0, 0);
    check(stream == 0, "BASS_StreamCreateFile returns 0");
    check(BASS_StreamPlay(stream, FALSE, 0) == FALSE, "BASS_StreamPlay fails");
    check(BASS_SampleStop(stream) == FALSE, "BASS_SampleStop fails");
    check(BASS_Free() == FALSE, "BASS_Free fails");
    check(GetTickCount() - before < 5000, "nothing waits");
    return failures ? 1 : 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 4 && std::strcmp(argv[1], "decode") == 0) {
        return decode(argv[2], std::atol(argv[3]));
    }
    if (argc == 3 && std::strcmp(argv[1], "play") == 0) {
        return play(argv[2]);
    }
    if (argc == 3 && std::strcmp(argv[1], "refused") == 0) {
        return refused(argv[2]);
    }
    if (argc == 3 && std::strcmp(argv[1], "no-device") == 0) {
        return noDevice(argv[2]);
    }
    std::fprintf(stderr, "usage: sound_check decode FILE FRAMES | play FILE | refused FILE | no-device FILE\n");
    return 2;
}
