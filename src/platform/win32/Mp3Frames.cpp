#include "platform/win32/Mp3Frames.h"

#include <cstring>

namespace {

constexpr size_t kFrameHeaderBytes = 4;
constexpr size_t kId3v2HeaderBytes = 10;
constexpr size_t kId3v1Bytes = 128;
// Junk tolerated between the tags and the first frame before the file is given up on.
constexpr size_t kMaxSyncSearch = 64 * 1024;

const int kBitratesMpeg1[16] = {0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, -1};
const int kBitratesMpeg2[16] = {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160, -1};
const int kSampleRatesMpeg1[3] = {44100, 48000, 32000};

bool startsWith(const uint8_t* at, size_t available, const char* text) {
    size_t length = std::strlen(text);
    return available >= length && std::memcmp(at, text, length) == 0;
}

// An ID3v2 tag: "ID3", version, flags, then a 28-bit size in four 7-bit bytes.
size_t id3v2TagBytes(const uint8_t* at, size_t available) {
    if (available < kId3v2HeaderBytes || !startsWith(at, available, "ID3") || at[3] == 0xFF || at[4] == 0xFF) {
        return 0;
    }
    size_t body = 0;
    for (int i = 6; i < 10; ++i) {
        if (at[i] & 0x80) {
            return 0;
        }
        body = (body << 7) | at[i];
    }
    bool footer = (at[5] & 0x10) != 0;
    return kId3v2HeaderBytes + body + (footer ? kId3v2HeaderBytes : 0);
}

bool sameStream(const Mp3FrameHeader& a, const Mp3FrameHeader& b) {
    return a.mpegVersion == b.mpegVersion && a.sampleRate == b.sampleRate;
}

// A frame counts as the start of the music when the one after it (if any) belongs to the
// same stream: a lone sync pattern in junk is not taken for audio.
bool frameStartsRun(const uint8_t* data, size_t size, size_t offset, Mp3FrameHeader& header) {
    if (!parseMp3FrameHeader(data + offset, size - offset, header)) {
        return false;
    }
    size_t next = offset + header.frameBytes;
    if (next >= size) {
        return true;
    }
    Mp3FrameHeader following;
    return parseMp3FrameHeader(data + next, size - next, following) && sameStream(header, following);
}

}  // namespace

bool parseMp3FrameHeader(const uint8_t* at, size_t available, Mp3FrameHeader& header) {
    if (available < kFrameHeaderBytes || at[0] != 0xFF || (at[1] & 0xE0) != 0xE0) {
        return false;
    }
    int versionBits = (at[1] >> 3) & 3;
    int layerBits = (at[1] >> 1) & 3;
    int bitrateIndex = at[2] >> 4;
    int rateIndex = (at[2] >> 2) & 3;
    if (versionBits == 1 || layerBits != 1 || bitrateIndex == 0 || bitrateIndex == 15 || rateIndex == 3) {
        return false;
    }
    bool mpeg1 = versionBits == 3;
    header.mpegVersion = mpeg1 ? 10 : (versionBits == 2 ? 20 : 25);
    header.bitrateKbps = mpeg1 ? kBitratesMpeg1[bitrateIndex] : kBitratesMpeg2[bitrateIndex];
    int divisor = mpeg1 ? 1 : (versionBits == 2 ? 2 : 4);
    header.sampleRate = kSampleRatesMpeg1[rateIndex] / divisor;
    header.channels = (at[3] >> 6) == 3 ? 1 : 2;
    header.samplesPerFrame = mpeg1 ? 1152 : 576;
    header.crcProtected = (at[1] & 1) == 0;
    // Bytes per frame: samples / 8 bits per byte x bit rate / sample rate, plus a padding slot.
    size_t padding = (at[2] >> 1) & 1;
    header.frameBytes = static_cast<size_t>(header.samplesPerFrame / 8) * 1000 *
                            static_cast<size_t>(header.bitrateKbps) / static_cast<size_t>(header.sampleRate) +
                        padding;
    return true;
}

bool isMp3InfoFrame(const uint8_t* at, const Mp3FrameHeader& header) {
    // The Xing/Info tag follows the side information, whose size depends on version and channels.
    size_t sideInfo = header.mpegVersion == 10 ? (header.channels == 1 ? 17 : 32) : (header.channels == 1 ? 9 : 17);
    size_t xingAt = kFrameHeaderBytes + (header.crcProtected ? 2 : 0) + sideInfo;
    // The Fraunhofer VBRI tag sits at a fixed place after 32 bytes of side information.
    size_t vbriAt = kFrameHeaderBytes + 32;
    auto tagAt = [&](size_t offset, const char* tag) {
        return offset + 4 <= header.frameBytes && std::memcmp(at + offset, tag, 4) == 0;
    };
    return tagAt(xingAt, "Xing") || tagAt(xingAt, "Info") || tagAt(vbriAt, "VBRI");
}

bool locateMp3Audio(const uint8_t* data, size_t size, Mp3Audio& audio) {
    size_t offset = 0;
    // Several tags may follow each other; each one's size is checked against the file.
    for (size_t tag = id3v2TagBytes(data, size); tag != 0; tag = id3v2TagBytes(data + offset, size - offset)) {
        if (tag > size - offset) {
            return false;
        }
        offset += tag;
    }
    size_t end = size;
    if (end - offset >= kId3v1Bytes && startsWith(data + end - kId3v1Bytes, kId3v1Bytes, "TAG")) {
        end -= kId3v1Bytes;
    }
    size_t searchEnd = end - offset > kMaxSyncSearch ? offset + kMaxSyncSearch : end;
    Mp3FrameHeader header;
    while (offset < searchEnd && !frameStartsRun(data, end, offset, header)) {
        ++offset;
    }
    if (offset >= searchEnd) {
        return false;
    }
    if (header.frameBytes <= end - offset && isMp3InfoFrame(data + offset, header)) {
        offset += header.frameBytes;
        if (offset >= end || !frameStartsRun(data, end, offset, header)) {
            return false;
        }
    }
    audio.offset = offset;
    audio.size = end - offset;
    audio.first = header;
    return true;
}
