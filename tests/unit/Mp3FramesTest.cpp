// Finding the music in an MP3 file before it reaches the Windows MP3 codec: frame headers,
// information frames, and the tags around the frames.
#include "platform/win32/Mp3Frames.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;

// MPEG-1 Layer III, 128 kbit/s, 44.1 kHz, no CRC: 417 bytes a frame (418 with padding).
const uint8_t kStereoHeader[4] = {0xFF, 0xFB, 0x90, 0x00};
// Differs from the stereo header only in the channel mode, which moves where an information
// frame's tag sits.
const uint8_t kMonoHeader[4] = {0xFF, 0xFB, 0x90, 0xC0};

// Makes a zero-filled frame of the given length with the header at its start and an optional
// 4-byte tag written at tagAt.
Bytes frame(const uint8_t (&header)[4], size_t bytes, const char* tag = nullptr, size_t tagAt = 0) {
    Bytes out(bytes, 0);
    std::memcpy(out.data(), header, 4);
    if (tag) {
        std::memcpy(out.data() + tagAt, tag, 4);
    }
    return out;
}

// An ID3v2.4 tag: a 10-byte header holding the body size in four 7-bit bytes, then the zero body,
// then a 10-byte footer when flag 0x10 is set.
Bytes id3v2(size_t body, bool footer) {
    Bytes out = {'I', 'D', '3', 4, 0, static_cast<uint8_t>(footer ? 0x10 : 0)};
    for (int shift = 21; shift >= 0; shift -= 7) {
        out.push_back(static_cast<uint8_t>((body >> shift) & 0x7F));
    }
    out.resize(out.size() + body + (footer ? 10 : 0), 0);
    return out;
}

Bytes join(std::initializer_list<Bytes> parts) {
    Bytes out;
    for (const Bytes& part : parts) {
        out.insert(out.end(), part.begin(), part.end());
    }
    return out;
}

// count plain stereo frames of 417 bytes each, none of them information frames.
Bytes audioFrames(int count) {
    Bytes out;
    for (int i = 0; i < count; ++i) {
        Bytes one = frame(kStereoHeader, 417);
        out.insert(out.end(), one.begin(), one.end());
    }
    return out;
}

struct HeaderCase {
    const char* name;
    Bytes bytes;
    bool valid;
    int version;
    int sampleRate;
    int channels;
    int bitrate;
    size_t frameBytes;
};

TEST(Mp3FrameHeader, ReadsLayerThreeHeadersAndRefusesTheRest) {
    // Frame length is 144 * bitrate / sample rate for MPEG-1 and 72 * bitrate / rate otherwise,
    // rounded down, plus one with padding: 144 * 128000 / 44100 = 417.96 gives 417, 72 * 80000 /
    // 11025 = 522.4 gives 522.
    const HeaderCase cases[] = {
        {"MPEG-1 stereo", {0xFF, 0xFB, 0x90, 0x00}, true, 10, 44100, 2, 128, 417},
        {"padding slot", {0xFF, 0xFB, 0x92, 0x00}, true, 10, 44100, 2, 128, 418},
        {"mono", {0xFF, 0xFB, 0x90, 0xC0}, true, 10, 44100, 1, 128, 417},
        {"48 kHz 320 kbit/s", {0xFF, 0xFB, 0xE4, 0x00}, true, 10, 48000, 2, 320, 960},
        {"MPEG-2", {0xFF, 0xF3, 0x90, 0x00}, true, 20, 22050, 2, 80, 261},
        {"MPEG-2.5", {0xFF, 0xE3, 0x90, 0x00}, true, 25, 11025, 2, 80, 522},
        {"layer II", {0xFF, 0xFD, 0x90, 0x00}, false, 0, 0, 0, 0, 0},
        {"free format", {0xFF, 0xFB, 0x00, 0x00}, false, 0, 0, 0, 0, 0},
        {"bad bit rate", {0xFF, 0xFB, 0xF0, 0x00}, false, 0, 0, 0, 0, 0},
        {"bad sample rate", {0xFF, 0xFB, 0x9C, 0x00}, false, 0, 0, 0, 0, 0},
        {"reserved version", {0xFF, 0xEB, 0x90, 0x00}, false, 0, 0, 0, 0, 0},
        {"no sync", {0xFF, 0x1B, 0x90, 0x00}, false, 0, 0, 0, 0, 0},
        {"cut short", {0xFF, 0xFB, 0x90}, false, 0, 0, 0, 0, 0},
    };
    for (const HeaderCase& c : cases) {
        SCOPED_TRACE(c.name);
        Mp3FrameHeader header;
        ASSERT_EQ(parseMp3FrameHeader(c.bytes.data(), c.bytes.size(), header), c.valid);
        if (c.valid) {
            EXPECT_EQ(header.mpegVersion, c.version);
            EXPECT_EQ(header.sampleRate, c.sampleRate);
            EXPECT_EQ(header.channels, c.channels);
            EXPECT_EQ(header.bitrateKbps, c.bitrate);
            EXPECT_EQ(header.frameBytes, c.frameBytes);
            // Versions are reported as 10, 20 and 25; MPEG-1 frames hold 1152 samples, the others
            // 576.
            EXPECT_EQ(header.samplesPerFrame, c.version == 10 ? 1152 : 576);
        }
    }
}

TEST(Mp3InfoFrame, FoundWhereEachLayoutPutsItsTag) {
    const uint8_t mpeg2Mono[4] = {0xFF, 0xF3, 0x90, 0xC0};
    const uint8_t withCrc[4] = {0xFF, 0xFA, 0x90, 0x00};
    // The tag follows the 4-byte header and the side information, 32 bytes for MPEG-1 stereo, 17
    // for MPEG-1 mono and 9 for MPEG-2 mono, plus 2 after a CRC; VBRI sits at 36.
    struct Case {
        const char* name;
        Bytes bytes;
        bool info;
    } cases[] = {
        {"Xing, MPEG-1 stereo", frame(kStereoHeader, 417, "Xing", 36), true},
        {"Info, MPEG-1 stereo", frame(kStereoHeader, 417, "Info", 36), true},
        {"Info, MPEG-1 mono", frame(kMonoHeader, 417, "Info", 21), true},
        {"Xing, MPEG-2 mono", frame(mpeg2Mono, 261, "Xing", 13), true},
        {"Info after a CRC", frame(withCrc, 417, "Info", 38), true},
        {"VBRI", frame(kStereoHeader, 417, "VBRI", 36), true},
        {"music", frame(kStereoHeader, 417), false},
        {"tag where mono would have it, in stereo", frame(kStereoHeader, 417, "Xing", 21), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Mp3FrameHeader header;
        ASSERT_TRUE(parseMp3FrameHeader(c.bytes.data(), c.bytes.size(), header));
        // isMp3InfoFrame looks only where the header says the tag belongs, so a tag at the mono
        // offset in a stereo frame counts as music.
        EXPECT_EQ(isMp3InfoFrame(c.bytes.data(), header), c.info);
    }
}

TEST(Mp3Audio, StartsAtTheFirstMusicFrameAndEndsBeforeAnId3v1Tag) {
    // offset is where the first music frame starts; size is how far the frames reach before an
    // ID3v1 tag or the end of the file.
    Bytes infoFrame = frame(kStereoHeader, 417, "Info", 36);
    Bytes id3v1(128, 0);
    std::memcpy(id3v1.data(), "TAG", 3);
    // The junk holds a header-like sync with too few bytes after it, so the search must move on to
    // the real frames at offset 7.
    Bytes junk = {0x00, 0xFF, 0xFB, 0x90, 0x00, 0x12, 0x34};  // a sync pattern with no frame after it
    // A tag with a footer takes 10 + 70000 + 10 = 70020 bytes; two tags without footers take 110
    // and 60.
    struct Case {
        const char* name;
        Bytes file;
        size_t offset;
        size_t size;
    } cases[] = {
        {"bare frames", audioFrames(3), 0, 3 * 417},
        {"information frame", join({infoFrame, audioFrames(3)}), 417, 3 * 417},
        {"ID3v2 tag with footer, information frame",
         join({id3v2(70000, true), infoFrame, audioFrames(3)}), 70020 + 417, 3 * 417},
        {"two ID3v2 tags", join({id3v2(100, false), id3v2(50, false), audioFrames(2)}), 110 + 60, 2 * 417},
        {"junk before the frames", join({junk, audioFrames(3)}), junk.size(), 3 * 417},
        {"ID3v1 tag at the end", join({audioFrames(2), id3v1}), 0, 2 * 417},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Mp3Audio audio;
        ASSERT_TRUE(locateMp3Audio(c.file.data(), c.file.size(), audio));
        EXPECT_EQ(audio.offset, c.offset);
        EXPECT_EQ(audio.size, c.size);
        EXPECT_EQ(audio.first.sampleRate, 44100);
    }
}

TEST(Mp3Audio, NoMusicIsFoundInFilesWithoutAny) {
    Bytes tagBeyondEnd = id3v2(5000, false);
    // The tag claims 5000 bytes of body, but the file stops at 200.
    tagBeyondEnd.resize(200);
    Bytes noise(100000);
    // A fixed seed makes the noise the same on every run; each byte is the top 8 bits of the
    // state.
    uint32_t state = 12345;
    for (uint8_t& byte : noise) {
        state = state * 1103515245u + 12345u;
        byte = static_cast<uint8_t>(state >> 24);
    }
    struct Case {
        const char* name;
        Bytes file;
    } cases[] = {
        {"empty", {}},
        {"ID3v2 tag longer than the file", tagBeyondEnd},
        {"only an information frame", frame(kStereoHeader, 417, "Xing", 36)},
        {"only a tag", id3v2(1000, false)},
        {"a picture", join({Bytes{'B', 'M'}, Bytes(5000, 0x40)})},
        {"noise", noise},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Mp3Audio audio;
        // An information frame or tags with no music after them count as no music, as do files
        // that are not MP3 at all.
        EXPECT_FALSE(locateMp3Audio(c.file.data(), c.file.size(), audio));
    }
}

}  // namespace
