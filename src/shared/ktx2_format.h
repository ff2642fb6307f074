// KTX 2.0 files: the header's layout, and for each format the tool stores in
// them its vkFormat and the data format descriptor that goes with it, in one
// table that the writer, the reader and the describer share.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

constexpr uint8_t kKTX2Identifier[12] = {0xAB, 0x4B, 0x54, 0x58, 0x20, 0x32,
                                         0x30, 0xBB, 0x0D, 0x0A, 0x1A, 0x0A};
// The fixed header and its index, before the level index.
constexpr size_t kKTX2HeaderSize = 80;
// byteOffset, byteLength and uncompressedByteLength of one level.
constexpr size_t kKTX2LevelIndexEntrySize = 24;

enum KTX2HeaderOffset : size_t {
    KTX2_VK_FORMAT = 12,
    KTX2_TYPE_SIZE = 16,
    KTX2_PIXEL_WIDTH = 20,
    KTX2_PIXEL_HEIGHT = 24,
    KTX2_PIXEL_DEPTH = 28,
    KTX2_LAYER_COUNT = 32,
    KTX2_FACE_COUNT = 36,
    KTX2_LEVEL_COUNT = 40,
    KTX2_SUPERCOMPRESSION_SCHEME = 44,
    KTX2_DFD_BYTE_OFFSET = 48,
    KTX2_DFD_BYTE_LENGTH = 52,
    KTX2_KVD_BYTE_OFFSET = 56,
    KTX2_KVD_BYTE_LENGTH = 60,
    KTX2_SGD_BYTE_OFFSET = 64,  // 64 bits
    KTX2_SGD_BYTE_LENGTH = 72,  // 64 bits
};

constexpr uint32_t kKTX2SupercompressionNone = 0;
constexpr uint32_t kKTX2SupercompressionZstd = 2;

// vkFormat values of the formats the tool reads and writes.
constexpr uint32_t kVkFormatR8G8B8A8Unorm = 37;
constexpr uint32_t kVkFormatR8G8B8A8Srgb = 43;
constexpr uint32_t kVkFormatBC4UnormBlock = 139;
constexpr uint32_t kVkFormatBC5UnormBlock = 141;
constexpr uint32_t kVkFormatETC2R8G8B8UnormBlock = 147;
constexpr uint32_t kVkFormatETC2R8G8B8SrgbBlock = 148;

// Data format descriptor values (Khronos Data Format Specification 1.3).
constexpr uint32_t kDFDBasicBlockVersion = 2;
constexpr uint32_t kDFDBasicBlockHeaderSize = 24;
constexpr uint32_t kDFDSampleSize = 16;
constexpr uint8_t kDFDModelRGBSDA = 1;
constexpr uint8_t kDFDModelBC4 = 131;
constexpr uint8_t kDFDModelBC5 = 132;
constexpr uint8_t kDFDModelETC2 = 161;
constexpr uint8_t kDFDPrimariesBT709 = 1;
constexpr uint8_t kDFDTransferLinear = 1;
constexpr uint8_t kDFDTransferSRGB = 2;
// Qualifier bit of a sample's channelType: the channel is linear even when
// the transfer function is not (alpha of an sRGB format).
constexpr uint8_t kDFDSampleLinear = 0x10;

// One sample of a basic descriptor block.
struct DFDSample {
    uint16_t bitOffset = 0;
    uint8_t bitLength = 0;    // bits less one
    uint8_t channelType = 0;  // channel id in the low 4 bits, qualifiers above
    uint8_t position[4] = {};
    uint32_t lower = 0;
    uint32_t upper = 0;
};

// The basic descriptor block, field by field.
struct DFDBasicBlock {
    uint32_t vendorId = 0;        // 17 bits
    uint32_t descriptorType = 0;  // 15 bits
    uint32_t versionNumber = 0;   // 16 bits
    uint32_t descriptorBlockSize = 0;
    uint8_t colorModel = 0;
    uint8_t colorPrimaries = 0;
    uint8_t transferFunction = 0;
    uint8_t flags = 0;
    uint8_t texelBlockDimension[4] = {};  // each dimension less one
    uint8_t bytesPlane[8] = {};
    std::vector<DFDSample> samples;
};

// What the tool knows of one vkFormat.
struct KTX2FormatFacts {
    uint32_t vkFormat;
    const char* vkFormatName;  // "VK_FORMAT_BC4_UNORM_BLOCK"
    uint32_t format;           // the engine's format code
    bool srgb;
    // The two 8-byte halves of each block are stored the other way round
    // than in the engine's format (3DC XY keeps green first, BC5 red).
    bool swapHalves;
    uint8_t colorModel;
    uint8_t blockWidth;
    uint8_t blockHeight;
    uint8_t bytesPerBlock;
    uint8_t sampleCount;
    DFDSample samples[4];
};

// The facts of a vkFormat, or null for one the tool does not read.
const KTX2FormatFacts* FindKTX2Format(uint32_t vkFormat);

// The facts with which an engine format is written, sRGB or linear (only
// ETC1 RGB8 and RGBA8888 have both); null for a format with no vkFormat.
const KTX2FormatFacts* KTX2FormatFor(uint32_t format, bool srgb);

// The name of a vkFormat the tool knows, or "unknown".
const char* VkFormatName(uint32_t vkFormat);

// The descriptor that the writer stores for the format, supercompressed or
// not (bytesPlane0 keeps the block's size, as other writers do).
DFDBasicBlock DescriptorFor(const KTX2FormatFacts& facts);

// The descriptor as the file stores it, dfdTotalSize first.
std::vector<uint8_t> EncodeDescriptor(const DFDBasicBlock& block);

// Reads the first descriptor block of a descriptor of length bytes
// (dfdTotalSize included). False when the bytes cannot hold the block they
// announce.
bool DecodeDescriptor(const uint8_t* bytes, size_t length, DFDBasicBlock* block);

// Each way in which a descriptor read from a file contradicts the vkFormat,
// one sentence each; empty when it agrees. Colour primaries and the alpha
// flag are not compared; bytesPlane0 may be 0 in a supercompressed file.
std::vector<std::string> DescriptorContradictions(const DFDBasicBlock& block,
                                                  const KTX2FormatFacts& facts,
                                                  bool supercompressed);
