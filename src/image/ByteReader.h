// Little-endian reads from a block of memory that never go past its end.
#pragma once

#include "base/LittleEndian.h"

#include <cstddef>
#include <cstdint>

class ByteReader {
public:
    ByteReader(const uint8_t* data, size_t size) : data_(data), size_(size) {}

    size_t size() const { return size_; }
    // Checks offset first so that size_ - offset cannot wrap, then compares count with the room
    // left rather than adding offset + count, which could overflow; with size 10, offset 8 and
    // count 4, 4 > 2 fails.
    bool has(size_t offset, size_t count) const { return offset <= size_ && count <= size_ - offset; }

    // On failure value is left untouched.
    bool readU16(size_t offset, uint16_t& value) const {
        if (!has(offset, 2)) {
            return false;
        }
        value = le::u16(data_ + offset);
        return true;
    }

    bool readU32(size_t offset, uint32_t& value) const {
        if (!has(offset, 4)) {
            return false;
        }
        value = le::u32(data_ + offset);
        return true;
    }

private:
    const uint8_t* data_;
    size_t size_;
};
