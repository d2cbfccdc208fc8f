// MP3 to 16-bit PCM through the Audio Compression Manager's MP3 codec.
#pragma once

#include "platform/win32.h"

#include <mmreg.h>
#include <msacm.h>

#include <cstddef>
#include <cstdint>
#include <vector>

class AcmMp3Decoder {
public:
    AcmMp3Decoder() = default;
    ~AcmMp3Decoder();
    AcmMp3Decoder(const AcmMp3Decoder&) = delete;
    AcmMp3Decoder& operator=(const AcmMp3Decoder&) = delete;

    // Opens a conversion of the MP3 file held in `data`, which must outlive the decoder.
    // False when no MP3 audio is found or no codec takes it.
    bool open(const uint8_t* data, size_t size);
    // The PCM that read() produces: the file's rate and channels, 16 bits.
    const WAVEFORMATEX& pcmFormat() const { return pcm_; }
    // Copies up to `capacity` bytes of PCM to `out`; fewer only at the end of the music,
    // 0 once it is over (or the codec has failed).
    size_t read(uint8_t* out, size_t capacity);
    void close();

private:
    bool convertNext();
    void refillInput();

    HACMSTREAM stream_ = nullptr;
    ACMSTREAMHEADER header_{};
    bool prepared_ = false;
    WAVEFORMATEX pcm_{};
    std::vector<uint8_t> input_;
    std::vector<uint8_t> output_;
    const uint8_t* unread_ = nullptr;  // the part of the file not yet copied to input_
    size_t unreadBytes_ = 0;
    size_t inputBytes_ = 0;
    size_t outputAt_ = 0;
    size_t outputBytes_ = 0;
    bool started_ = false;
    bool outputWasFull_ = false;
    bool ended_ = true;
};
