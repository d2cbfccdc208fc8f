// Plays a decoder's PCM on the default waveOut device from a few queued buffers.
//
// Once started, a feeding thread of its own refills each buffer as the device hands it
// back, so the music sounds without any further call until stop().
#pragma once

#include "platform/win32/AcmMp3Decoder.h"
#include "platform/win32.h"

#include <atomic>
#include <cstdint>
#include <vector>

class WaveOutPlayer {
public:
    WaveOutPlayer() = default;
    ~WaveOutPlayer();
    WaveOutPlayer(const WaveOutPlayer&) = delete;
    WaveOutPlayer& operator=(const WaveOutPlayer&) = delete;

    // True when the default device can play `format`.
    static bool canPlay(const WAVEFORMATEX& format);

    // Opens the device for the decoder's format and decodes the first buffers, so that
    // play() starts the music at once. False when there is no device or no music.
    bool open(AcmMp3Decoder& decoder);
    // Queues the buffers and starts the feeding thread.
    bool play();
    // Silences the device and ends the feeding thread; the device stays open.
    void stop();
    // Stops and releases the device.
    void close();

    // Sample frames the device has played so far.
    DWORD playedFrames() const;
    // Sample frames handed to the device so far.
    DWORD queuedFrames() const { return queuedFrames_.load(); }
    // True once the decoder has run dry and the device has played every buffer.
    bool finished() const { return finished_.load(); }

private:
    struct Buffer {
        WAVEHDR header{};
        std::vector<char> bytes;
        bool filled = false;
        bool queued = false;
    };

    static DWORD WINAPI feedThread(LPVOID player);
    void feed();
    void fill(Buffer& buffer);
    bool queue(Buffer& buffer);

    AcmMp3Decoder* decoder_ = nullptr;
    HWAVEOUT device_ = nullptr;
    HANDLE bufferDone_ = nullptr;
    HANDLE thread_ = nullptr;
    std::vector<Buffer> buffers_;
    DWORD bytesPerFrame_ = 0;
    std::atomic<bool> stopping_{false};
    std::atomic<bool> finished_{false};
    std::atomic<DWORD> queuedFrames_{0};
};
