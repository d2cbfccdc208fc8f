// Little-endian reads from a block of memory that never go past its end.
#pragma once

#include <cstddef>
#include <cstdint>

class ByteReader {
public:
    ByteReader(const uint8_t* data, size_t size) : data_(data), size_(size) {}

    size_t size() const { return size_; }
    bool has(size_t offset, size_t count) const { return offset <= size_ && count <= size_ - offset; }

    bool readU16(size_t offset, uint16_t& value) const {
        if (!has(offset, 2)) {
            return false;
        }
        value = static_cast<uint16_t>(data_[offset] | (data_[offset + 1] << 8));
        return true;
    }

    bool readU32(size_t offset, uint32_t& value) const {
        if (!has(offset, 4)) {
            return false;
        }
        value = static_cast<uint32_t>(data_[offset]) | (static_cast<uint32_t>(data_[offset + 1]) << 8) |
                (static_cast<uint32_t>(data_[offset + 2]) << 16) | (static_cast<uint32_t>(data_[offset + 3]) << 24);
        return true;
    }

    bool readI32(size_t offset, int32_t& value) const {
        uint32_t raw = 0;
        if (!readU32(offset, raw)) {
            return false;
        }
        value = static_cast<int32_t>(raw);
        return true;
    }

private:
    const uint8_t* data_;
    size_t size_;
};
