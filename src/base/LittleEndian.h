// The one reading of little-endian numbers from bytes, for the picture loader, the stand-in's
// DIB conversion and the tools' BMP header reader. The caller has checked that the bytes are
// there (ByteReader does, for the loader).
#pragma once

#include <cstdint>

namespace le {

inline uint16_t u16(const uint8_t* at) { return static_cast<uint16_t>(at[0] | (at[1] << 8)); }

inline uint32_t u32(const uint8_t* at) {
    return static_cast<uint32_t>(at[0]) | (static_cast<uint32_t>(at[1]) << 8) | (static_cast<uint32_t>(at[2]) << 16) |
           (static_cast<uint32_t>(at[3]) << 24);
}

}  // namespace le
