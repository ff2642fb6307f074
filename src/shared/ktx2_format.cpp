// The table of vkFormats and their data format descriptors, and the
// descriptor's encoding, decoding and comparison with the table.
#include "ktx2_format.h"

#include <iterator>

#include "byte_order.h"
#include "description_pieces.h"

namespace {

// Upper bound of a block sample, which spans the whole 32-bit range rather than a byte's 0 to 255.
constexpr uint32_t kFullRange = 0xFFFFFFFF;
// Alpha's channel id in the RGBSDA model; it sits in the low 4 bits of channelType, so the 0x10
// linear qualifier can be ORed onto it, as the sRGB RGBA entry does.
constexpr uint8_t kAlphaChannel = 15;

// A 64-bit block sample of a compressed format.
constexpr DFDSample BlockSample(uint16_t bitOffset, uint8_t channel) {
    // bitLength 63 is stored less one, so the sample covers 64 bits; BC5's second sample starts at
    // bitOffset 64 and covers the block's second 8-byte half.
    return {bitOffset, 63, channel, {0, 0, 0, 0}, 0, kFullRange};
}

// One byte-wide sample: bitLength 7 means 8 bits, with values from 0 to 255 at position zero.
constexpr DFDSample ByteSample(uint16_t bitOffset, uint8_t channelType) {
    return {bitOffset, 7, channelType, {0, 0, 0, 0}, 0, 255};
}

// Fields in order: vkFormat, name, engine format code, srgb, swapHalves, colour model, block width
// and height, bytes per block, sample count, samples. sampleCount must equal the number of samples
// listed. KTX2FormatFor depends on the order: for an engine code with two entries, the sRGB one
// comes first.
constexpr KTX2FormatFacts kFormats[] = {
    {kVkFormatBC4UnormBlock,
     "VK_FORMAT_BC4_UNORM_BLOCK",
     26,
     false,
     false,
     kDFDModelBC4,
     4,
     4,
     8,
     1,
     {BlockSample(0, 0)}},
    {kVkFormatBC5UnormBlock,
     "VK_FORMAT_BC5_UNORM_BLOCK",
     27,
     false,
     true,
     kDFDModelBC5,
     4,
     4,
     16,
     2,
     {BlockSample(0, 0), BlockSample(64, 1)}},
    {kVkFormatETC2R8G8B8SrgbBlock,
     "VK_FORMAT_ETC2_R8G8B8_SRGB_BLOCK",
     25,
     true,
     false,
     kDFDModelETC2,
     4,
     4,
     8,
     1,
     {BlockSample(0, 2)}},
    {kVkFormatETC2R8G8B8UnormBlock,
     "VK_FORMAT_ETC2_R8G8B8_UNORM_BLOCK",
     25,
     false,
     false,
     kDFDModelETC2,
     4,
     4,
     8,
     1,
     {BlockSample(0, 2)}},
    {kVkFormatR8G8B8A8Srgb,
     "VK_FORMAT_R8G8B8A8_SRGB",
     1,
     true,
     false,
     kDFDModelRGBSDA,
     1,
     1,
     4,
     4,
     {ByteSample(0, 0), ByteSample(8, 1), ByteSample(16, 2),
      ByteSample(24, kAlphaChannel | kDFDSampleLinear)}},
    {kVkFormatR8G8B8A8Unorm,
     "VK_FORMAT_R8G8B8A8_UNORM",
     1,
     false,
     false,
     kDFDModelRGBSDA,
     1,
     1,
     4,
     4,
     {ByteSample(0, 0), ByteSample(8, 1), ByteSample(16, 2), ByteSample(24, kAlphaChannel)}},
};

}  // namespace

// Linear search; each vkFormat appears once in the table, so the first match is the only one.
const KTX2FormatFacts* FindKTX2Format(uint32_t vkFormat) {
    for (const KTX2FormatFacts& facts : kFormats) {
        if (facts.vkFormat == vkFormat) {
            return &facts;
        }
    }
    return nullptr;
}

// The first entry for the engine code is kept as a fallback, and a later one replaces it only when
// its srgb matches. Trace for a code with an sRGB and then a UNORM entry: with srgb false, the
// sRGB entry is taken first and the UNORM entry then replaces it; with srgb true, the sRGB entry
// stays. A code with a single entry returns it whatever srgb is.
const KTX2FormatFacts* KTX2FormatFor(uint32_t format, bool srgb) {
    const KTX2FormatFacts* found = nullptr;
    for (const KTX2FormatFacts& facts : kFormats) {
        if (facts.format == format && (found == nullptr || facts.srgb == srgb)) {
            found = &facts;
        }
    }
    return found;
}

// Returns text in every case, so callers can put the result straight into a message.
const char* VkFormatName(uint32_t vkFormat) {
    const KTX2FormatFacts* facts = FindKTX2Format(vkFormat);
    return facts != nullptr ? facts->vkFormatName : "unknown";
}

// vendorId, descriptorType and flags keep their zero defaults. Primaries are BT.709 for every
// format, and only the transfer function follows srgb. Block size example: BC5 gives 24 + 16 × 2 =
// 56 and RGBA gives 24 + 16 × 4 = 88.
DFDBasicBlock DescriptorFor(const KTX2FormatFacts& facts) {
    DFDBasicBlock block;
    block.versionNumber = kDFDBasicBlockVersion;
    block.descriptorBlockSize = kDFDBasicBlockHeaderSize + kDFDSampleSize * facts.sampleCount;
    block.colorModel = facts.colorModel;
    block.colorPrimaries = kDFDPrimariesBT709;
    block.transferFunction = facts.srgb ? kDFDTransferSRGB : kDFDTransferLinear;
    // Stored less one: a 4×4 block gives 3 and 3, a single texel gives 0 and 0.
    block.texelBlockDimension[0] = uint8_t(facts.blockWidth - 1);
    block.texelBlockDimension[1] = uint8_t(facts.blockHeight - 1);
    block.bytesPlane[0] = facts.bytesPerBlock;
    block.samples.assign(facts.samples, facts.samples + facts.sampleCount);
    return block;
}

// The size is recomputed from the samples and block.descriptorBlockSize is ignored, so the bytes
// always match the samples written. BC4 example: 24 + 16 = 40, plus the 4-byte dfdTotalSize, gives
// 44 bytes.
std::vector<uint8_t> EncodeDescriptor(const DFDBasicBlock& block) {
    const uint32_t blockSize =
        kDFDBasicBlockHeaderSize + kDFDSampleSize * uint32_t(block.samples.size());
    std::vector<uint8_t> bytes(4 + blockSize);
    uint8_t* out = bytes.data();
    StoreLittleEndian32(out, uint32_t(bytes.size()));
    // 17 bits of vendorId, with descriptorType in the 15 bits above them.
    StoreLittleEndian32(out + 4, (block.vendorId & 0x1FFFF) | block.descriptorType << 17);
    // versionNumber in the low 16 bits, the block size in the high 16.
    StoreLittleEndian32(out + 8, (block.versionNumber & 0xFFFF) | blockSize << 16);
    out[12] = block.colorModel;
    out[13] = block.colorPrimaries;
    out[14] = block.transferFunction;
    out[15] = block.flags;
    for (size_t i = 0; i < 4; ++i) {
        out[16 + i] = block.texelBlockDimension[i];
    }
    for (size_t i = 0; i < 8; ++i) {
        out[20 + i] = block.bytesPlane[i];
    }
    // Samples begin after the total-size word and the 24-byte header, at byte 28.
    uint8_t* sample = out + 4 + kDFDBasicBlockHeaderSize;
    for (const DFDSample& s : block.samples) {
        // Each sample's first word holds bitOffset in bits 0–15, bitLength in bits 16–23 and
        // channelType in bits 24–31.
        StoreLittleEndian32(sample, uint32_t(s.bitOffset) | uint32_t(s.bitLength) << 16 |
                                        uint32_t(s.channelType) << 24);
        for (size_t i = 0; i < 4; ++i) {
            sample[4 + i] = s.position[i];
        }
        StoreLittleEndian32(sample + 8, s.lower);
        StoreLittleEndian32(sample + 12, s.upper);
        sample += kDFDSampleSize;
    }
    return bytes;
}

// At least 28 bytes are required before any header field is read. The dfdTotalSize word at byte 0
// is skipped here, and the caller checks it. On a false return, *block may already hold the header
// fields. Any bytes after the first block are ignored.
bool DecodeDescriptor(const uint8_t* bytes, size_t length, DFDBasicBlock* block) {
    if (length < 4 + kDFDBasicBlockHeaderSize) {
        return false;
    }
    const uint32_t word0 = LoadLittleEndian32(bytes + 4);
    const uint32_t word1 = LoadLittleEndian32(bytes + 8);
    *block = DFDBasicBlock{};
    block->vendorId = word0 & 0x1FFFF;
    block->descriptorType = word0 >> 17;
    block->versionNumber = word1 & 0xFFFF;
    block->descriptorBlockSize = word1 >> 16;
    block->colorModel = bytes[12];
    block->colorPrimaries = bytes[13];
    block->transferFunction = bytes[14];
    block->flags = bytes[15];
    for (size_t i = 0; i < 4; ++i) {
        block->texelBlockDimension[i] = bytes[16 + i];
    }
    for (size_t i = 0; i < 8; ++i) {
        block->bytesPlane[i] = bytes[20 + i];
    }
    const uint32_t blockSize = block->descriptorBlockSize;
    // length - 4 cannot wrap because length is at least 28 here. Example: a size of 56 leaves two
    // 16-byte samples, and 50 is rejected because 26 is not a multiple of 16.
    if (blockSize < kDFDBasicBlockHeaderSize || blockSize > length - 4 ||
        (blockSize - kDFDBasicBlockHeaderSize) % kDFDSampleSize != 0) {
        return false;
    }
    const size_t sampleCount = (blockSize - kDFDBasicBlockHeaderSize) / kDFDSampleSize;
    const uint8_t* sample = bytes + 4 + kDFDBasicBlockHeaderSize;
    for (size_t i = 0; i < sampleCount; ++i, sample += kDFDSampleSize) {
        const uint32_t word = LoadLittleEndian32(sample);
        DFDSample s;
        s.bitOffset = uint16_t(word);
        s.bitLength = uint8_t(word >> 16);
        s.channelType = uint8_t(word >> 24);
        for (size_t k = 0; k < 4; ++k) {
            s.position[k] = sample[4 + k];
        }
        s.lower = LoadLittleEndian32(sample + 8);
        s.upper = LoadLittleEndian32(sample + 12);
        block->samples.push_back(s);
    }
    return true;
}

// Everything is compared against what the writer would store. Sample positions, flags and
// bytesPlane1–7 are not checked, and the block size is checked only through the sample count.
std::vector<std::string> DescriptorContradictions(const DFDBasicBlock& block,
                                                  const KTX2FormatFacts& facts,
                                                  bool supercompressed) {
    const DFDBasicBlock expected = DescriptorFor(facts);
    const char* name = facts.vkFormatName;
    std::vector<std::string> found;
    auto differs = [&](const std::string& field, uint32_t value, uint32_t wanted) {
        if (value != wanted) {
            found.push_back(FormatText("data format descriptor: %s %u, but %s has %u",
                                       field.c_str(), value, name, wanted));
        }
    };
    differs("vendorId", block.vendorId, expected.vendorId);
    differs("descriptorType", block.descriptorType, expected.descriptorType);
    differs("versionNumber", block.versionNumber, expected.versionNumber);
    differs("colorModel", block.colorModel, expected.colorModel);
    differs("transferFunction", block.transferFunction, expected.transferFunction);
    for (size_t i = 0; i < 4; ++i) {
        differs(FormatText("texelBlockDimension%zu", i), block.texelBlockDimension[i],
                expected.texelBlockDimension[i]);
    }
    // A zero bytesPlane0 is excused only when supercompressed; a non-zero value must still equal
    // the block size.
    if (!supercompressed || block.bytesPlane[0] != 0) {
        differs("bytesPlane0", block.bytesPlane[0], expected.bytesPlane[0]);
    }
    // The samples are paired by index, so on a count mismatch the method reports only that and
    // stops.
    if (block.samples.size() != expected.samples.size()) {
        differs("sample count", uint32_t(block.samples.size()), uint32_t(expected.samples.size()));
        return found;
    }
    for (size_t i = 0; i < block.samples.size(); ++i) {
        const DFDSample& s = block.samples[i];
        const DFDSample& e = expected.samples[i];
        if (s.bitOffset != e.bitOffset || s.bitLength != e.bitLength ||
            s.channelType != e.channelType || s.lower != e.lower || s.upper != e.upper) {
            found.push_back(FormatText(
                "data format descriptor: sample %zu (bitOffset %u, bitLength %u, channelType "
                "0x%02X, lower %u, upper %u), but %s has (%u, %u, 0x%02X, %u, %u)",
                i, s.bitOffset, s.bitLength, s.channelType, s.lower, s.upper, name, e.bitOffset,
                e.bitLength, e.channelType, e.lower, e.upper));
        }
    }
    return found;
}
