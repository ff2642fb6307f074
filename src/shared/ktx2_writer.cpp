// SaveImageKTX2: a list of mip levels as one KTX 2.0 file: the header and its
// index, the level index, the data format descriptor, the key/value data
// (orientation and writer), then the levels from the smallest to the
// largest, each aligned as its block size needs, or each one Zstandard
// frame when supercompressed.
#include <algorithm>
#include <cstring>
#include <numeric>
#include <string>
#include <vector>

#include "block_halves.h"
#include "byte_order.h"
#include "container_layout.h"
#include "format_message_names.h"
#include "ktx2_format.h"
#include "message.h"
#include "safe_file.h"
#include "zstd_codec.h"

namespace {

// Example: 101 aligned to 4 gives 104, and 104 stays 104. alignment must not be 0.
uint64_t AlignUp(uint64_t value, uint64_t alignment) {
    return (value + alignment - 1) / alignment * alignment;
}

// All levels must share level 0's format, and a null pointer is allowed only with size 0.
// Dimensions are not checked.
bool LevelsAreWritable(TextureImage* const* levels, uint32_t levelCount) {
    if (levelCount == 0) {
        return false;
    }
    for (uint32_t i = 0; i < levelCount; ++i) {
        if (levels[i] == nullptr || levels[i]->nFormat != levels[0]->nFormat ||
            (levels[i]->pData == nullptr && levels[i]->nDataSize != 0)) {
            return false;
        }
    }
    return true;
}

// One entry: its length, the key and value with their NULs, padding to 4.
void AppendKeyValue(std::vector<uint8_t>* data, const char* key, const std::string& value) {
    // The length counts the key, the value and both NULs but not the padding. Example: 15 + 3 = 18
    // bytes, plus the 4-byte field, is 22, padded to 24.
    const size_t length = std::strlen(key) + 1 + value.size() + 1;
    uint8_t lengthField[4];
    StoreLittleEndian32(lengthField, uint32_t(length));
    data->insert(data->end(), lengthField, lengthField + 4);
    data->insert(data->end(), key, key + std::strlen(key) + 1);
    data->insert(data->end(), value.begin(), value.end());
    data->push_back(0);
    data->resize(AlignUp(data->size(), 4), 0);
}

// The keys in the byte order of their names, as the format requires.
std::vector<uint8_t> KeyValueData(const char* writer) {
    std::vector<uint8_t> data;
    // "KTXo" sorts before "KTXw", so this order keeps the keys sorted.
    AppendKeyValue(&data, "KTXorientation", "rd");
    AppendKeyValue(&data, "KTXwriter", writer != nullptr ? writer : "VostrelCmd");
    return data;
}

// The bytes of a level as the file stores them: its own data, or a copy in
// copy with its halves swapped or supercompressed. False when Zstandard fails.
bool StoredLevel(const TextureImage& level, const KTX2FormatFacts& facts, int zstdLevel,
                 std::vector<uint8_t>* copy, const uint8_t** data, size_t* size) {
    *data = level.pData;
    *size = level.nDataSize;
    // With neither a swap nor compression, the level's own buffer is written and no copy is made.
    if (!facts.swapHalves && zstdLevel == 0) {
        return true;
    }
    // The swap comes before compression, so the decompressed bytes are already in the file's
    // order.
    copy->assign(level.pData, level.pData + level.nDataSize);
    if (facts.swapHalves) {
        SwapBlockHalves(copy->data(), copy->size());
    }
    if (zstdLevel != 0) {
        std::vector<uint8_t> compressed;
        if (!ZstdCompress(copy->data(), copy->size(), zstdLevel, &compressed)) {
            return false;
        }
        *copy = std::move(compressed);
    }
    *data = copy->data();
    *size = copy->size();
    return true;
}

struct LevelPlacement {
    uint64_t offset = 0;
    uint64_t length = 0;
    uint64_t uncompressedLength = 0;
};

}  // namespace

bool SaveImageKTX2(const char* path, TextureImage** levels, uint32_t levelCount,
                   const KTX2WriteOptions& options, char* message) {
    if (levels == nullptr || levels[0] == nullptr) {
        SetMessage(message, "SaveImageKTX2: Unsupported file format.");
        return false;
    }
    const uint32_t format = levels[0]->nFormat;
    const KTX2FormatFacts* facts = KTX2FormatFor(format, options.srgb);
    if (facts == nullptr) {
        SetCannotStoreMessage(message, "SaveImageKTX2", "KTX 2", format);
        return false;
    }
    // zstdLevel 0 means plain, and 1 to 22 is a Zstandard level.
    if (!LevelsAreWritable(levels, levelCount) || options.zstdLevel < 0 || options.zstdLevel > 22) {
        SetMessage(message, "SaveImageKTX2: Writing output file failed.");
        return false;
    }
    const bool supercompressed = options.zstdLevel != 0;
    // The copies keep swapped or compressed bytes alive until they are written; storedData points
    // either into them or into the caller's levels.
    std::vector<std::vector<uint8_t>> copies(levelCount);
    std::vector<const uint8_t*> storedData(levelCount);
    std::vector<size_t> storedSize(levelCount);
    for (uint32_t i = 0; i < levelCount; ++i) {
        if (!StoredLevel(*levels[i], *facts, options.zstdLevel, &copies[i], &storedData[i],
                         &storedSize[i])) {
            SetMessage(message, "SaveImageKTX2: Writing output file failed.");
            return false;
        }
    }

    const std::vector<uint8_t> descriptor = EncodeDescriptor(DescriptorFor(*facts));
    const std::vector<uint8_t> keyValues = KeyValueData(options.writer);
    // The header is followed by 24 bytes of index per level; with three levels, the descriptor
    // starts at 80 + 72 = 152.
    const uint64_t descriptorOffset = kKTX2HeaderSize + kKTX2LevelIndexEntrySize * levelCount;
    const uint64_t keyValueOffset = descriptorOffset + descriptor.size();
    // Uncompressed levels start at a multiple of the block size and of 4;
    // supercompressed ones need no alignment.
    const uint64_t alignment =
        supercompressed ? 1 : std::lcm(uint64_t(facts->bytesPerBlock), uint64_t(4));
    std::vector<LevelPlacement> placements(levelCount);
    uint64_t end = keyValueOffset + keyValues.size();
    // Placement runs from the last level to the first, so the last level comes right after the
    // key/value data and level 0 ends the file. uncompressedLength is the raw size even when the
    // level is supercompressed.
    for (uint32_t i = levelCount; i-- > 0;) {
        placements[i].offset = AlignUp(end, alignment);
        placements[i].length = storedSize[i];
        placements[i].uncompressedLength = levels[i]->nDataSize;
        end = placements[i].offset + placements[i].length;
    }

    // Zero-filled, so the unset fields (depth, layer count and the supercompression global data
    // offset and length) are written as 0.
    std::vector<uint8_t> head(keyValueOffset + keyValues.size(), 0);
    uint8_t* header = head.data();
    std::memcpy(header, kKTX2Identifier, sizeof(kKTX2Identifier));
    StoreLittleEndian32(header + KTX2_VK_FORMAT, facts->vkFormat);
    StoreLittleEndian32(header + KTX2_TYPE_SIZE, 1);
    StoreLittleEndian32(header + KTX2_PIXEL_WIDTH, levels[0]->nWidth);
    StoreLittleEndian32(header + KTX2_PIXEL_HEIGHT, levels[0]->nHeight);
    StoreLittleEndian32(header + KTX2_FACE_COUNT, 1);
    StoreLittleEndian32(header + KTX2_LEVEL_COUNT, levelCount);
    StoreLittleEndian32(header + KTX2_SUPERCOMPRESSION_SCHEME,
                        supercompressed ? kKTX2SupercompressionZstd : kKTX2SupercompressionNone);
    // The header stores these as 32-bit fields.
    StoreLittleEndian32(header + KTX2_DFD_BYTE_OFFSET, uint32_t(descriptorOffset));
    StoreLittleEndian32(header + KTX2_DFD_BYTE_LENGTH, uint32_t(descriptor.size()));
    StoreLittleEndian32(header + KTX2_KVD_BYTE_OFFSET, uint32_t(keyValueOffset));
    StoreLittleEndian32(header + KTX2_KVD_BYTE_LENGTH, uint32_t(keyValues.size()));
    for (uint32_t i = 0; i < levelCount; ++i) {
        uint8_t* entry = header + kKTX2HeaderSize + kKTX2LevelIndexEntrySize * i;
        StoreLittleEndian64(entry, placements[i].offset);
        StoreLittleEndian64(entry + 8, placements[i].length);
        StoreLittleEndian64(entry + 16, placements[i].uncompressedLength);
    }
    std::copy(descriptor.begin(), descriptor.end(),
              head.begin() + std::ptrdiff_t(descriptorOffset));
    std::copy(keyValues.begin(), keyValues.end(), head.begin() + std::ptrdiff_t(keyValueOffset));

    SafeFile file;
    if (!file.Open(path)) {
        SetMessage(message, "SaveImageKTX2: File could not be opened for writing.");
        return false;
    }
    bool written = file.Write(head.data(), head.size());
    uint64_t position = head.size();
    // Each gap is less than the alignment, which is at most 16, so 16 zero bytes cover any gap.
    const uint8_t padding[16] = {};
    // Same order as placement, so each gap is the level's offset minus the bytes already written.
    // Commit is reached only if every write succeeded.
    for (uint32_t i = levelCount; written && i-- > 0;) {
        written = file.Write(padding, size_t(placements[i].offset - position)) &&
                  file.Write(storedData[i], storedSize[i]);
        position = placements[i].offset + placements[i].length;
    }
    if (!written || !file.Commit()) {
        SetMessage(message, "SaveImageKTX2: Writing output file failed.");
        return false;
    }
    return true;
}
