/*
 * Plays a decoder's PCM through a fixed ring of waveOut buffers. open() creates an auto-reset
 * event that the device signals for each returned buffer, then prepares every buffer and decodes
 * into it. play() queues the filled buffers and starts a thread whose feed() refills and requeues
 * each returned buffer. close() runs stop() first, so the thread has ended before buffers are
 * unprepared; stopping_, finished_ and queuedFrames_ are shared with that thread.
 */
#include "platform/win32/WaveOutPlayer.h"

namespace {

// Eight buffers of about 0.19 s at 44.1 kHz: a second and a half queued rides out a busy
// main thread, and stopping is still immediate.
constexpr size_t kBufferCount = 8;
// Counted in sample frames, so the byte size follows the format: 16-bit stereo gives 8192 x 4 =
// 32768 bytes per buffer.
constexpr DWORD kBufferFrames = 8192;

}  // namespace

WaveOutPlayer::~WaveOutPlayer() { close(); }

bool WaveOutPlayer::canPlay(const WAVEFORMATEX& format) {
    // WAVE_FORMAT_QUERY only asks, so no handle comes back to close.
    return waveOutOpen(nullptr, WAVE_MAPPER, &format, 0, 0, WAVE_FORMAT_QUERY) == MMSYSERR_NOERROR;
}

bool WaveOutPlayer::open(AcmMp3Decoder& decoder) {
    close();
    const WAVEFORMATEX& format = decoder.pcmFormat();
    if (format.nBlockAlign == 0) {
        return false;
    }
    // Auto-reset, so each wait in feed() takes one signal; buffers returned together are all
    // handled in one pass.
    bufferDone_ = CreateEventA(nullptr, FALSE, FALSE, nullptr);
    if (!bufferDone_) {
        return false;
    }
    if (waveOutOpen(&device_, WAVE_MAPPER, &format, reinterpret_cast<DWORD_PTR>(bufferDone_), 0, CALLBACK_EVENT) !=
        MMSYSERR_NOERROR) {
        // Cleared so that close() does not close a device that never opened.
        device_ = nullptr;
        close();
        return false;
    }
    decoder_ = &decoder;
    bytesPerFrame_ = format.nBlockAlign;
    buffers_.resize(kBufferCount);
    for (Buffer& buffer : buffers_) {
        buffer.bytes.assign(kBufferFrames * bytesPerFrame_, 0);
        buffer.header.lpData = buffer.bytes.data();
        buffer.header.dwBufferLength = static_cast<DWORD>(buffer.bytes.size());
        if (waveOutPrepareHeader(device_, &buffer.header, sizeof buffer.header) != MMSYSERR_NOERROR) {
            close();
            return false;
        }
        fill(buffer);
    }
    // An empty first read means the decoder gave no music at all.
    if (!buffers_.front().filled) {
        close();
        return false;
    }
    return true;
}

bool WaveOutPlayer::play() {
    if (!device_ || thread_) {
        return false;
    }
    for (Buffer& buffer : buffers_) {
        // Buffers left empty at open() are never queued, since feed() refills only buffers that
        // come back.
        if (buffer.filled && !queue(buffer)) {
            return false;
        }
    }
    thread_ = CreateThread(nullptr, 0, feedThread, this, 0, nullptr);
    return thread_ != nullptr;
}

void WaveOutPlayer::stop() {
    if (thread_) {
        // Set before the event, so feed() sees it on waking even when no buffer is due back.
        stopping_ = true;
        SetEvent(bufferDone_);
        WaitForSingleObject(thread_, INFINITE);
        CloseHandle(thread_);
        thread_ = nullptr;
    }
    if (device_) {
        // Hands every queued buffer back at once.
        waveOutReset(device_);
    }
    for (Buffer& buffer : buffers_) {
        buffer.queued = false;
        buffer.filled = false;
    }
}

void WaveOutPlayer::close() {
    stop();
    if (device_) {
        for (Buffer& buffer : buffers_) {
            if (buffer.header.dwFlags & WHDR_PREPARED) {
                // Restores the full length the header was prepared with, which fill() shortens.
                buffer.header.dwBufferLength = static_cast<DWORD>(buffer.bytes.size());
                waveOutUnprepareHeader(device_, &buffer.header, sizeof buffer.header);
            }
        }
        waveOutClose(device_);
        device_ = nullptr;
    }
    buffers_.clear();
    if (bufferDone_) {
        CloseHandle(bufferDone_);
        bufferDone_ = nullptr;
    }
    decoder_ = nullptr;
    stopping_ = false;
    finished_ = false;
    queuedFrames_ = 0;
}

DWORD WaveOutPlayer::playedFrames() const {
    if (!device_) {
        return 0;
    }
    MMTIME time{};
    time.wType = TIME_SAMPLES;
    if (waveOutGetPosition(device_, &time, sizeof time) != MMSYSERR_NOERROR || time.wType != TIME_SAMPLES) {
        return 0;
    }
    return time.u.sample;
}

DWORD WINAPI WaveOutPlayer::feedThread(LPVOID player) {
    static_cast<WaveOutPlayer*>(player)->feed();
    return 0;
}

// The device signals the event for each buffer it hands back; every such buffer is filled
// with the next music and queued again until the decoder runs dry.
void WaveOutPlayer::feed() {
    for (;;) {
        WaitForSingleObject(bufferDone_, INFINITE);
        if (stopping_) {
            return;
        }
        bool playing = false;
        for (Buffer& buffer : buffers_) {
            // The queued check skips buffers left empty, whose WHDR_DONE flag stays set after
            // their last return.
            if (buffer.queued && (buffer.header.dwFlags & WHDR_DONE)) {
                buffer.queued = false;
                fill(buffer);
                if (buffer.filled) {
                    queue(buffer);
                }
            }
            playing = playing || buffer.queued;
        }
        // No buffer is left with the device, so the decoder gave nothing for any returned one and
        // the last has played.
        if (!playing) {
            finished_ = true;
            return;
        }
    }
}

void WaveOutPlayer::fill(Buffer& buffer) {
    size_t bytes = decoder_->read(reinterpret_cast<uint8_t*>(buffer.bytes.data()), buffer.bytes.size());
    // Whole sample frames only: a device may refuse a buffer that ends inside one.
    bytes -= bytes % bytesPerFrame_;
    // With 4-byte frames, a read of 1002 bytes is sent as 1000.
    buffer.header.dwBufferLength = static_cast<DWORD>(bytes);
    buffer.filled = bytes > 0;
}

bool WaveOutPlayer::queue(Buffer& buffer) {
    if (waveOutWrite(device_, &buffer.header, sizeof buffer.header) != MMSYSERR_NOERROR) {
        buffer.filled = false;
        return false;
    }
    buffer.queued = true;
    // Counted when queued, so it runs ahead of playedFrames() by what still waits in the device.
    queuedFrames_ += buffer.header.dwBufferLength / bytesPerFrame_;
    return true;
}
