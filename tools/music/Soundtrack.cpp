#include "music/Soundtrack.h"

#include "common/ChildProcess.h"
#include "music/Song.h"
#include "music/Synth.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <stdexcept>

namespace {

void put16(std::vector<uint8_t>& out, uint32_t value) {
    out.push_back(static_cast<uint8_t>(value & 0xFF));
    out.push_back(static_cast<uint8_t>((value >> 8) & 0xFF));
}

void put32(std::vector<uint8_t>& out, uint32_t value) {
    put16(out, value & 0xFFFF);
    put16(out, value >> 16);
}

}  // namespace

std::vector<uint8_t> wavBytes(const std::vector<float>& interleaved, int sampleRate) {
    const uint32_t channels = 2;
    uint32_t dataBytes = static_cast<uint32_t>(interleaved.size() * 2);
    std::vector<uint8_t> out;
    out.reserve(44 + dataBytes);
    for (char c : std::string("RIFF")) out.push_back(static_cast<uint8_t>(c));
    put32(out, 36 + dataBytes);
    for (char c : std::string("WAVEfmt ")) out.push_back(static_cast<uint8_t>(c));
    put32(out, 16);
    put16(out, 1);  // PCM
    put16(out, channels);
    put32(out, static_cast<uint32_t>(sampleRate));
    put32(out, static_cast<uint32_t>(sampleRate) * channels * 2);
    put16(out, channels * 2);
    put16(out, 16);
    for (char c : std::string("data")) out.push_back(static_cast<uint8_t>(c));
    put32(out, dataBytes);
    for (float sample : interleaved) {
        long value = std::lround(std::clamp(static_cast<double>(sample), -1.0, 1.0) * 32767.0);
        put16(out, static_cast<uint32_t>(static_cast<uint16_t>(static_cast<int16_t>(value))));
    }
    return out;
}

void writeSoundtrack(const std::string& lame, const std::string& path) {
    std::vector<uint8_t> wav = wavBytes(renderSong(), kSampleRate);
    std::string temporary = path + ".part";
    // Constant 192 kbit/s joint stereo at 44.1 kHz. lame's info tag (which lets decoders
    // drop the encoder's delay, keeping the music on the show's clock) holds no date or
    // other varying field, and no ID3 tag is written, so the file is the same on every run.
    ChildProcess encoder(ChildProcess::Stream::Pipe);
    if (!encoder.run({lame, "--quiet", "--noreplaygain", "-m", "j", "-b", "192", "-q", "2", "--resample", "44.1", "-",
                      temporary},
                     wav)) {
        std::remove(temporary.c_str());
        throw std::runtime_error("encoding " + path + ": " + encoder.failure());
    }
    if (std::rename(temporary.c_str(), path.c_str()) != 0) {
        std::remove(temporary.c_str());
        throw std::runtime_error("cannot move " + temporary + " to " + path);
    }
}
