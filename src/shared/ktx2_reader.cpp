// ValidateKTX2Image and LoadImageKTX2: checking a KTX 2.0 file's header and
// reading its levels into records of the engine's formats. Every number is
// hostile until checked: sizes in 64 bits against the file's length and the
// pixel limit, the descriptor against the vkFormat, and a supercompressed
// level must decode to exactly its stated size.
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "block_halves.h"
#include "byte_order.h"
#include "container_layout.h"
#include "input_file.h"
#include "ktx2_format.h"
#include "message.h"
#include "pixel_limit.h"
#include "zstd_codec.h"

namespace {

// Shared by most structural failures, both here and in ReadLevel.
constexpr const char* kCorrupted =
    "LoadImageKTX2: File could not be opened for reading (possibly corrupted?).";
// No descriptor of the formats read is longer; a longer one is not read.
constexpr uint32_t kLongestDescriptor = 4096;

// The header of a plain 2-D texture of a known format and a level count
// that its size allows.
bool IsAcceptableHeader(const uint8_t* header) {
    // The caller's buffer is zero-filled, so a file shorter than the header fails the identifier
    // check. The level count may be 0 but not above the chain length for the size. Depth and layer
    // count must be 0 and face count 1.
    const uint32_t width = LoadLittleEndian32(header + KTX2_PIXEL_WIDTH);
    const uint32_t height = LoadLittleEndian32(header + KTX2_PIXEL_HEIGHT);
    const uint32_t levels = LoadLittleEndian32(header + KTX2_LEVEL_COUNT);
    const uint32_t scheme = LoadLittleEndian32(header + KTX2_SUPERCOMPRESSION_SCHEME);
    return std::memcmp(header, kKTX2Identifier, sizeof(kKTX2Identifier)) == 0 &&
           FindKTX2Format(LoadLittleEndian32(header + KTX2_VK_FORMAT)) != nullptr &&
           LoadLittleEndian32(header + KTX2_TYPE_SIZE) == 1 && width != 0 && height != 0 &&
           LoadLittleEndian32(header + KTX2_PIXEL_DEPTH) == 0 &&
           LoadLittleEndian32(header + KTX2_LAYER_COUNT) == 0 &&
           LoadLittleEndian32(header + KTX2_FACE_COUNT) == 1 &&
           levels <= CountMipLevels(width, height) &&
           (scheme == kKTX2SupercompressionNone || scheme == kKTX2SupercompressionZstd);
}

// The range lies inside a file of fileLength bytes.
bool InFile(uint64_t offset, uint64_t length, uint64_t fileLength) {
    // Compares length with the bytes left after offset instead of adding the two, so 64-bit values
    // cannot overflow. Example: with fileLength 100, offset 90 and length 20, 20 > 10 fails.
    return offset <= fileLength && length <= fileLength - offset;
}

bool DescriptorAgrees(InputFile& file, const uint8_t* header, const KTX2FormatFacts& facts,
                      bool supercompressed) {
    const uint32_t offset = LoadLittleEndian32(header + KTX2_DFD_BYTE_OFFSET);
    const uint32_t length = LoadLittleEndian32(header + KTX2_DFD_BYTE_LENGTH);
    // The cap keeps a forged length from causing a large allocation.
    if (length > kLongestDescriptor || !InFile(offset, length, file.Length())) {
        return false;
    }
    std::vector<uint8_t> bytes(length);
    DFDBasicBlock block;
    // The checks short-circuit: length >= 4 is tested before the dfdTotalSize word is loaded, and
    // that word must equal the header's byte length.
    return file.ReadAt(offset, bytes.data(), length) == length && length >= 4 &&
           LoadLittleEndian32(bytes.data()) == length &&
           DecodeDescriptor(bytes.data(), length, &block) &&
           DescriptorContradictions(block, facts, supercompressed).empty();
}

// Reads level index into image; message receives the reason on failure.
bool ReadLevel(InputFile& file, const uint8_t* entry, const KTX2FormatFacts& facts,
               bool supercompressed, uint32_t pixelWidth, uint32_t pixelHeight, uint32_t index,
               TextureImage* image, char* message) {
    // An index entry holds three 64-bit fields: byteOffset, byteLength and uncompressedByteLength.
    const uint64_t offset = LoadLittleEndian64(entry);
    const uint64_t length = LoadLittleEndian64(entry + 8);
    const uint64_t uncompressedLength = LoadLittleEndian64(entry + 16);
    const uint32_t width = LevelDimension(pixelWidth, index);
    const uint32_t height = LevelDimension(pixelHeight, index);
    uint64_t needed = 0;
    // needed comes from the format and the level's size. It must fit the 32-bit nDataSize and
    // match uncompressedByteLength. A plain level's byteLength must also equal it, and zero-length
    // or out-of-file ranges are rejected.
    if (!LevelByteCount(facts.format, width, height, &needed) || needed > UINT32_MAX ||
        uncompressedLength != needed || (!supercompressed && length != needed) ||
        !InFile(offset, length, file.Length()) || length == 0) {
        SetMessage(message, kCorrupted);
        return false;
    }
    // Every failure path below frees this buffer, so the record keeps its old data unless the read
    // fully succeeds.
    auto* data = static_cast<uint8_t*>(std::malloc(size_t(needed)));
    if (data == nullptr) {
        SetMessage(message, "LoadImageKTX2: Out of memory.");
        return false;
    }
    bool read = false;
    // The compressed bytes are read whole and must decode to exactly needed bytes.
    if (supercompressed) {
        std::vector<uint8_t> compressed(static_cast<size_t>(length));
        read = file.ReadAt(offset, compressed.data(), compressed.size()) == compressed.size();
        if (read &&
            !ZstdDecompressExactly(compressed.data(), compressed.size(), data, size_t(needed))) {
            std::free(data);
            SetMessage(message, "LoadImageKTX2: A level does not decode to its stated size.");
            return false;
        }
    } else {
        read = file.ReadAt(offset, data, size_t(needed)) == needed;
    }
    if (!read) {
        std::free(data);
        SetMessage(message, kCorrupted);
        return false;
    }
    // Puts the halves back in the engine's order, which the writer swapped for this format.
    if (facts.swapHalves) {
        SwapBlockHalves(data, size_t(needed));
    }
    // The previous buffer is released with free, so pData must be null or come from malloc. The
    // record then owns the new buffer.
    std::free(image->pData);
    image->pData = data;
    image->nDataSize = uint32_t(needed);
    image->nFormat = facts.format;
    image->nWidth = width;
    image->nHeight = height;
    return true;
}

}  // namespace

bool ValidateKTX2Image(const char* path, uint32_t* levelCount, char* message) {
    InputFile file;
    if (!file.Open(path)) {
        SetMessage(message, "ValidateKTX2Image: File could not be opened for reading.");
        return false;
    }
    uint8_t header[kKTX2HeaderSize] = {};
    // The read's result is ignored; the zero-filled header makes a short file fail below. The
    // descriptor and the pixel limit are checked only by LoadImageKTX2.
    file.ReadAt(0, header, sizeof(header));
    if (!IsAcceptableHeader(header)) {
        SetMessage(message, "ValidateKTX2Image: Invalid KTX 2 file format.");
        return false;
    }
    if (levelCount != nullptr) {
        // Level count 0 stores one level and asks for the rest to be made.
        *levelCount = std::max(LoadLittleEndian32(header + KTX2_LEVEL_COUNT), uint32_t(1));
    }
    return true;
}

bool LoadImageKTX2(const char* path, TextureImage* levels, bool firstLevelOnly, char* message) {
    uint32_t levelCount = 0;
    // This opens the file once to get the level count. The second open below reads and checks the
    // header again, and this time requires all 80 bytes.
    if (!ValidateKTX2Image(path, &levelCount, message)) {
        return false;
    }
    InputFile file;
    uint8_t header[kKTX2HeaderSize] = {};
    if (levels == nullptr || !file.Open(path) ||
        file.ReadAt(0, header, sizeof(header)) != sizeof(header) || !IsAcceptableHeader(header)) {
        SetMessage(message, kCorrupted);
        return false;
    }
    // Cannot be null here, because IsAcceptableHeader just found the vkFormat in the table.
    const KTX2FormatFacts& facts = *FindKTX2Format(LoadLittleEndian32(header + KTX2_VK_FORMAT));
    const bool supercompressed =
        LoadLittleEndian32(header + KTX2_SUPERCOMPRESSION_SCHEME) == kKTX2SupercompressionZstd;
    const uint32_t pixelWidth = LoadLittleEndian32(header + KTX2_PIXEL_WIDTH);
    const uint32_t pixelHeight = LoadLittleEndian32(header + KTX2_PIXEL_HEIGHT);
    // The product is taken in 64 bits so that, for example, 65536 × 65536 does not wrap to 0.
    if (uint64_t(pixelWidth) * pixelHeight > PixelLimit()) {
        SetMessage(message, "LoadImageKTX2: Image too large.");
        return false;
    }
    if (!DescriptorAgrees(file, header, facts, supercompressed)) {
        SetMessage(message, "LoadImageKTX2: The data format descriptor contradicts the vkFormat.");
        return false;
    }
    // levelCount is at least 1, so a header count of 0 reads one index entry. levels must have
    // room for this many records, or for one when firstLevelOnly is set.
    std::vector<uint8_t> index(kKTX2LevelIndexEntrySize * levelCount);
    if (file.ReadAt(kKTX2HeaderSize, index.data(), index.size()) != index.size()) {
        SetMessage(message, kCorrupted);
        return false;
    }
    // The whole index is read even when only entry 0 is used.
    const uint32_t levelsToRead = firstLevelOnly ? 1 : levelCount;
    for (uint32_t i = 0; i < levelsToRead; ++i) {
        if (!ReadLevel(file, &index[kKTX2LevelIndexEntrySize * i], facts, supercompressed,
                       pixelWidth, pixelHeight, i, &levels[i], message)) {
            return false;
        }
    }
    return true;
}
