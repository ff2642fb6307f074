// Zstandard through libzstd's one-shot calls: no streaming, no threads.
#include "zstd_codec.h"

#include <zstd.h>

bool ZstdCompress(const uint8_t* data, size_t size, int level, std::vector<uint8_t>* compressed) {
    const size_t bound = ZSTD_compressBound(size);
    if (ZSTD_isError(bound)) {
        return false;
    }
    compressed->resize(bound);
    const size_t written = ZSTD_compress(compressed->data(), bound, data, size, level);
    if (ZSTD_isError(written)) {
        compressed->clear();
        return false;
    }
    compressed->resize(written);
    return true;
}

bool ZstdDecompressExactly(const uint8_t* data, size_t size, uint8_t* out, size_t expectedSize) {
    // Decoding into a buffer of exactly the stated size: a stream that would
    // write more fails inside the library instead of writing past it.
    const size_t written = ZSTD_decompress(out, expectedSize, data, size);
    return !ZSTD_isError(written) && written == expectedSize;
}
