#include "platform/win32/AcmMp3Decoder.h"

#include "platform/win32/Mp3Frames.h"

#include <algorithm>
#include <cstring>

namespace {

// Wine's codec needs whole frames from the first call on, and both codecs work best on a
// few seconds of music at a time.
constexpr size_t kInputChunkBytes = 64 * 1024;
// The decoder's own delay that the codec is told of, in samples, as encoders record it.
constexpr WORD kCodecDelay = 1393;

MPEGLAYER3WAVEFORMAT mp3Format(const Mp3FrameHeader& frame) {
    MPEGLAYER3WAVEFORMAT format;
    std::memset(&format, 0, sizeof format);
    format.wfx.wFormatTag = WAVE_FORMAT_MPEGLAYER3;
    format.wfx.nChannels = static_cast<WORD>(frame.channels);
    format.wfx.nSamplesPerSec = static_cast<DWORD>(frame.sampleRate);
    format.wfx.nAvgBytesPerSec = static_cast<DWORD>(frame.bitrateKbps) * 1000 / 8;
    format.wfx.nBlockAlign = 1;
    format.wfx.wBitsPerSample = 0;
    format.wfx.cbSize = MPEGLAYER3_WFX_EXTRA_BYTES;
    format.wID = MPEGLAYER3_ID_MPEG;
    format.fdwFlags = MPEGLAYER3_FLAG_PADDING_OFF;
    // The frame size without the padding slot, as the padding-off flag describes it.
    format.nBlockSize = static_cast<WORD>(frame.samplesPerFrame / 8 * 1000 * frame.bitrateKbps / frame.sampleRate);
    format.nFramesPerBlock = 1;
    format.nCodecDelay = kCodecDelay;
    return format;
}

WAVEFORMATEX pcmFormatFor(const Mp3FrameHeader& frame) {
    WAVEFORMATEX format;
    std::memset(&format, 0, sizeof format);
    format.wFormatTag = WAVE_FORMAT_PCM;
    format.nChannels = static_cast<WORD>(frame.channels);
    format.nSamplesPerSec = static_cast<DWORD>(frame.sampleRate);
    format.wBitsPerSample = 16;
    format.nBlockAlign = static_cast<WORD>(frame.channels * 2);
    format.nAvgBytesPerSec = format.nSamplesPerSec * format.nBlockAlign;
    return format;
}

}  // namespace

AcmMp3Decoder::~AcmMp3Decoder() { close(); }

bool AcmMp3Decoder::open(const uint8_t* data, size_t size) {
    close();
    Mp3Audio audio;
    if (!data || !locateMp3Audio(data, size, audio)) {
        return false;
    }
    MPEGLAYER3WAVEFORMAT source = mp3Format(audio.first);
    pcm_ = pcmFormatFor(audio.first);
    if (acmStreamOpen(&stream_, nullptr, &source.wfx, &pcm_, nullptr, 0, 0, ACM_STREAMOPENF_NONREALTIME) != 0) {
        stream_ = nullptr;
        return false;
    }
    DWORD outputBytes = 0;
    if (acmStreamSize(stream_, kInputChunkBytes, &outputBytes, ACM_STREAMSIZEF_SOURCE) != 0 || outputBytes == 0) {
        // Enough for a chunk at the lowest bit rate; a smaller buffer would only mean more calls.
        outputBytes = 1 << 20;
    }
    input_.assign(kInputChunkBytes, 0);
    output_.assign(outputBytes, 0);
    std::memset(&header_, 0, sizeof header_);
    header_.cbStruct = sizeof header_;
    header_.pbSrc = input_.data();
    header_.cbSrcLength = static_cast<DWORD>(input_.size());
    header_.pbDst = output_.data();
    header_.cbDstLength = static_cast<DWORD>(output_.size());
    if (acmStreamPrepareHeader(stream_, &header_, 0) != 0) {
        close();
        return false;
    }
    prepared_ = true;
    unread_ = data + audio.offset;
    unreadBytes_ = audio.size;
    inputBytes_ = 0;
    outputAt_ = 0;
    outputBytes_ = 0;
    started_ = false;
    outputWasFull_ = false;
    ended_ = false;
    return true;
}

size_t AcmMp3Decoder::read(uint8_t* out, size_t capacity) {
    size_t written = 0;
    while (written < capacity) {
        if (outputAt_ == outputBytes_ && !convertNext()) {
            break;
        }
        size_t take = std::min(capacity - written, outputBytes_ - outputAt_);
        std::memcpy(out + written, output_.data() + outputAt_, take);
        outputAt_ += take;
        written += take;
    }
    return written;
}

void AcmMp3Decoder::refillInput() {
    size_t take = std::min(input_.size() - inputBytes_, unreadBytes_);
    std::memcpy(input_.data() + inputBytes_, unread_, take);
    inputBytes_ += take;
    unread_ += take;
    unreadBytes_ -= take;
}

// Runs the codec until it gives PCM; false at the end of the music or on a codec failure.
bool AcmMp3Decoder::convertNext() {
    while (!ended_) {
        // After a call that filled the output the codec may hold more decoded music (Wine's
        // does): let it give that out before it is handed more of the file.
        if (!outputWasFull_) {
            refillInput();
        }
        bool last = unreadBytes_ == 0;
        DWORD flags = ACM_STREAMCONVERTF_BLOCKALIGN;
        if (!started_) {
            flags |= ACM_STREAMCONVERTF_START;
        }
        if (last) {
            flags |= ACM_STREAMCONVERTF_END;
        }
        header_.cbSrcLength = static_cast<DWORD>(inputBytes_);
        header_.cbDstLength = static_cast<DWORD>(output_.size());
        if (acmStreamConvert(stream_, &header_, flags) != 0) {
            ended_ = true;
            break;
        }
        started_ = true;
        size_t used = std::min<size_t>(header_.cbSrcLengthUsed, inputBytes_);
        size_t produced = std::min<size_t>(header_.cbDstLengthUsed, output_.size());
        std::memmove(input_.data(), input_.data() + used, inputBytes_ - used);
        inputBytes_ -= used;
        outputWasFull_ = produced == output_.size();
        if (produced > 0) {
            outputAt_ = 0;
            outputBytes_ = produced;
            return true;
        }
        // Nothing came out and nothing more went in: the codec has all it will ever give.
        if (used == 0 && (last || inputBytes_ == input_.size())) {
            ended_ = true;
        }
    }
    outputAt_ = 0;
    outputBytes_ = 0;
    return false;
}

void AcmMp3Decoder::close() {
    if (prepared_) {
        // The header goes back with the lengths it was prepared with.
        header_.cbSrcLength = static_cast<DWORD>(input_.size());
        header_.cbDstLength = static_cast<DWORD>(output_.size());
        acmStreamUnprepareHeader(stream_, &header_, 0);
        prepared_ = false;
    }
    if (stream_) {
        acmStreamClose(stream_, 0);
        stream_ = nullptr;
    }
    ended_ = true;
    outputAt_ = 0;
    outputBytes_ = 0;
}
