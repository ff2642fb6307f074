// Zstandard, the supercompression of KTX 2 levels, reduced to the two calls
// the containers need. The one place the library is used.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// Compresses size bytes at level (1 to 22) into one frame. False when the
// library fails.
bool ZstdCompress(const uint8_t* data, size_t size, int level, std::vector<uint8_t>* compressed);

// Decodes the frames in size bytes into exactly expectedSize bytes at out.
// False when the data is not Zstandard, is damaged, or decodes to any other
// number of bytes.
bool ZstdDecompressExactly(const uint8_t* data, size_t size, uint8_t* out, size_t expectedSize);
