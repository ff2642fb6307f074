// A KTX 2.0 file described field by field and checked against KTX 2.0: the
// header and its index, the data format descriptor decoded field by field
// and compared with the vkFormat, the key/value data, the supercompression
// and every level of the level index, down to the last byte of the file.
#include <algorithm>
#include <cstring>
#include <numeric>
#include <vector>

#include "byte_order.h"
#include "container_layout.h"
#include "describe_ktx2.h"
#include "description_pieces.h"
#include "ktx2_format.h"
#include "shared.h"

namespace {

// CountMipLevels of the largest 32-bit size: no texture has more levels.
constexpr uint32_t kMostLevels = 32;
// Descriptors longer than this many bytes are not read, so a huge dfdByteLength never causes a
// huge allocation; only a note is added.
constexpr uint32_t kLongestDescriptor = 4096;
// 1 << 20 bytes, the 1 MiB cap named in the note that DescribeKeyValues adds when the key/value
// data is longer.
constexpr uint64_t kKeyValueBytesExamined = 1 << 20;
// The key/value walk stops once this many deviations have been added since the walk began.
constexpr size_t kFaultyEntriesExamined = 8;

// Maps supercompressionScheme values 0 to 3 to their names; any other value gives "unknown". The
// same name goes into the description and the header field.
const char* SchemeName(uint32_t scheme) {
    switch (scheme) {
        case 0:
            return "none";
        case 1:
            return "BasisLZ";
        case 2:
            return "Zstandard";
        case 3:
            return "ZLIB";
        default:
            return "unknown";
    }
}

// Returns "" for any colour model outside the four the descriptor checks know, so the meaning
// column stays empty rather than wrong.
const char* ModelName(uint8_t model) {
    switch (model) {
        case kDFDModelRGBSDA:
            return "KHR_DF_MODEL_RGBSDA";
        case kDFDModelBC4:
            return "KHR_DF_MODEL_BC4";
        case kDFDModelBC5:
            return "KHR_DF_MODEL_BC5";
        case kDFDModelETC2:
            return "KHR_DF_MODEL_ETC2";
        default:
            return "";
    }
}

// The channel's name in the colour model, or "".
const char* ChannelName(uint8_t model, uint8_t channel) {
    // Only the channel ids named for each model get a name. For example, RGBSDA channel 15 is
    // alpha, but ETC2 names only channel 2. Any other id, or an unknown model, gives "".
    switch (model) {
        case kDFDModelRGBSDA:
            return channel == 0    ? "KHR_DF_CHANNEL_RGBSDA_RED"
                   : channel == 1  ? "KHR_DF_CHANNEL_RGBSDA_GREEN"
                   : channel == 2  ? "KHR_DF_CHANNEL_RGBSDA_BLUE"
                   : channel == 15 ? "KHR_DF_CHANNEL_RGBSDA_ALPHA"
                                   : "";
        case kDFDModelBC4:
            return channel == 0 ? "KHR_DF_CHANNEL_BC4_DATA" : "";
        case kDFDModelBC5:
            return channel == 0   ? "KHR_DF_CHANNEL_BC5_RED"
                   : channel == 1 ? "KHR_DF_CHANNEL_BC5_GREEN"
                                  : "";
        case kDFDModelETC2:
            return channel == 2 ? "KHR_DF_CHANNEL_ETC2_COLOR" : "";
        default:
            return "";
    }
}

// Only linear and sRGB have names here; any other transfer function leaves the meaning empty.
const char* TransferName(uint8_t transfer) {
    return transfer == kDFDTransferLinear ? "KHR_DF_TRANSFER_LINEAR"
           : transfer == kDFDTransferSRGB ? "KHR_DF_TRANSFER_SRGB"
                                          : "";
}

// Rounds up to the next multiple. For example, AlignUp(13, 4) = (13 + 3) / 4 * 4 = 16. The
// alignment must not be 0; every caller here passes 4.
uint64_t AlignUp(uint64_t value, uint64_t alignment) {
    return (value + alignment - 1) / alignment * alignment;
}

// Checks only the shape of each sequence: the lead byte's high bits give its length, and each
// following byte must begin with the bits 10. For example, 0xC3 0xA9 gives (0xC3 >> 5) == 0x6, so
// length 2, and 0xA9 & 0xC0 == 0x80 passes. Sequence values are not checked any further. An empty
// string passes.
bool IsUTF8(const std::string& text) {
    size_t i = 0;
    while (i < text.size()) {
        const auto lead = uint8_t(text[i]);
        const size_t length = lead < 0x80           ? 1
                              : (lead >> 5) == 0x6  ? 2
                              : (lead >> 4) == 0xE  ? 3
                              : (lead >> 3) == 0x1E ? 4
                                                    : 0;
        // A byte that fits no lead pattern, such as a lone continuation byte, or a sequence cut
        // off by the end of the text, makes the key fail.
        if (length == 0 || i + length > text.size()) {
            return false;
        }
        for (size_t k = 1; k < length; ++k) {
            if ((uint8_t(text[i + k]) & 0xC0) != 0x80) {
                return false;
            }
        }
        i += length;
    }
    return true;
}

class KTX2Describer {
  public:
    KTX2Describer(InputFile& file, ContainerDescription* description)
        : m_file(file), m_d(*description) {}

    void Describe();

  private:
    // Reads inside the fixed-size header buffer. Bytes past a short read stay zero from the
    // initializer, so a missing word reads as 0.
    uint32_t Word(size_t offset) const { return LoadLittleEndian32(m_header + offset); }
    uint64_t Long(size_t offset) const { return LoadLittleEndian64(m_header + offset); }
    void Deviation(std::string text) { m_d.deviations.push_back(std::move(text)); }
    void Note(std::string text) { m_d.notes.push_back(std::move(text)); }
    // Header fields default to 4-byte words shown in decimal; the two sgd fields pass size 8.
    void AddField(const char* name, size_t offset, std::string meaning, bool hex = false,
                  uint32_t size = 4);
    void AddHeaderFields();
    void CheckHeader();
    void DescribeDescriptor();
    void AddDescriptorField(std::string name, uint64_t offset, uint32_t size, uint64_t value,
                            std::string meaning = "");
    void DescribeKeyValues();
    void DescribeLevels();

    InputFile& m_file;
    // A reference into the caller's description; the describer does not own it, and it must
    // outlive Describe.
    ContainerDescription& m_d;
    uint8_t m_header[kKTX2HeaderSize] = {};
    // The number of bytes ReadAt actually returned. It can be less than the header size for short
    // files, and AddField uses it to mark fields as missing.
    size_t m_headerBytes = 0;
    // Null when the vkFormat is not in the format table. Every check that needs block sizes or the
    // format name tests for null first.
    const KTX2FormatFacts* m_facts = nullptr;
};

void KTX2Describer::AddField(const char* name, size_t offset, std::string meaning, bool hex,
                             uint32_t size) {
    ContainerField field;
    field.name = name;
    field.offset = offset;
    field.size = size;
    // A field counts as present only if all of its bytes were read. Its value is still taken from
    // the zero-filled buffer, but its text is left empty and its meaning says the file ends early.
    field.present = offset + size <= m_headerBytes;
    field.value = size == 8 ? Long(offset) : Word(offset);
    field.text = !field.present ? ""
                 : hex          ? HexWord(uint32_t(field.value))
                                : std::to_string(field.value);
    field.meaning = field.present ? std::move(meaning) : "missing: the file ends before it";
    m_d.fields.push_back(std::move(field));
}

void KTX2Describer::AddHeaderFields() {
    ContainerField identifier;
    identifier.name = "identifier";
    identifier.size = sizeof(kKTX2Identifier);
    // The identifier is compared over its full size even when the file is shorter. The buffer is
    // zero-filled, so the comparison stays in bounds and simply fails.
    identifier.present = m_headerBytes >= sizeof(kKTX2Identifier);
    identifier.numeric = false;
    identifier.text = HexBytes(m_header, std::min(m_headerBytes, sizeof(kKTX2Identifier)));
    identifier.meaning = std::memcmp(m_header, kKTX2Identifier, sizeof(kKTX2Identifier)) == 0
                             ? "KTX 2.0"
                             : "not the KTX 2.0 identifier";
    m_d.fields.push_back(std::move(identifier));
    const uint32_t vkFormat = Word(KTX2_VK_FORMAT);
    // A known vkFormat is shown with its name and the format it is read as. A value of 0 is named
    // as undefined, and any other value is marked as a format that is not read.
    AddField("vkFormat", KTX2_VK_FORMAT,
             m_facts != nullptr ? std::string(m_facts->vkFormatName) + ", read as " +
                                      ContainerFormatName(m_facts->format)
             : vkFormat == 0 ? "VK_FORMAT_UNDEFINED"
                             : "not a format VostrelCmd reads");
    AddField("typeSize", KTX2_TYPE_SIZE, "");
    AddField("pixelWidth", KTX2_PIXEL_WIDTH, "");
    AddField("pixelHeight", KTX2_PIXEL_HEIGHT, Word(KTX2_PIXEL_HEIGHT) == 0 ? "1-D texture" : "");
    AddField("pixelDepth", KTX2_PIXEL_DEPTH,
             Word(KTX2_PIXEL_DEPTH) == 0 ? "not a 3-D texture" : "3-D texture");
    AddField("layerCount", KTX2_LAYER_COUNT,
             Word(KTX2_LAYER_COUNT) == 0 ? "not an array texture" : "array texture");
    AddField("faceCount", KTX2_FACE_COUNT, Word(KTX2_FACE_COUNT) == 6 ? "cube map" : "");
    // A levelCount of 0 means only the base level is stored, and the other levels are to be made
    // at load time.
    AddField("levelCount", KTX2_LEVEL_COUNT,
             Word(KTX2_LEVEL_COUNT) == 0
                 ? "one level stored, the others to be made when the texture is loaded"
                 : "");
    AddField("supercompressionScheme", KTX2_SUPERCOMPRESSION_SCHEME,
             SchemeName(Word(KTX2_SUPERCOMPRESSION_SCHEME)));
    AddField("dfdByteOffset", KTX2_DFD_BYTE_OFFSET, "");
    AddField("dfdByteLength", KTX2_DFD_BYTE_LENGTH, "");
    AddField("kvdByteOffset", KTX2_KVD_BYTE_OFFSET, "");
    AddField("kvdByteLength", KTX2_KVD_BYTE_LENGTH, "");
    AddField("sgdByteOffset", KTX2_SGD_BYTE_OFFSET, "", false, 8);
    AddField("sgdByteLength", KTX2_SGD_BYTE_LENGTH, "", false, 8);
}

void KTX2Describer::CheckHeader() {
    const uint32_t width = Word(KTX2_PIXEL_WIDTH);
    const uint32_t height = Word(KTX2_PIXEL_HEIGHT);
    const uint32_t depth = Word(KTX2_PIXEL_DEPTH);
    const uint32_t faces = Word(KTX2_FACE_COUNT);
    const uint32_t levels = Word(KTX2_LEVEL_COUNT);
    const uint32_t scheme = Word(KTX2_SUPERCOMPRESSION_SCHEME);
    // typeSize is checked only for a known format, since the expected value 1 is stated against
    // that format's name.
    if (m_facts == nullptr) {
        Note(
            FormatText("vkFormat %u is not a format VostrelCmd reads: its descriptor and level "
                       "sizes are not checked",
                       Word(KTX2_VK_FORMAT)));
    } else if (Word(KTX2_TYPE_SIZE) != 1) {
        Deviation(
            FormatText("typeSize: %u, but %s has 1", Word(KTX2_TYPE_SIZE), m_facts->vkFormatName));
    }
    if (width == 0) {
        Deviation("pixelWidth: 0, but a texture is at least one pixel wide");
    }
    if (depth != 0 && height == 0) {
        Deviation("pixelDepth is set while pixelHeight is 0: a 3-D texture needs a height");
    }
    // Only 1 or 6 faces are valid. The square check is made only once the count is valid, so each
    // file gets at most one face deviation.
    if (faces != 1 && faces != 6) {
        Deviation(FormatText("faceCount: %u, but a texture has 1 face, a cube map 6", faces));
    } else if (faces == 6 && width != height) {
        Deviation(
            FormatText("faceCount is 6, but cube map faces are square and this one is %u x %u",
                       width, height));
    }
    // The largest of width, height and depth sets the level limit. A height of 0 for a 1-D texture
    // is passed as 1.
    const uint32_t possible =
        CountMipLevels(std::max({width, height, depth}), std::max(height, uint32_t(1)));
    if (levels > possible) {
        Deviation(
            FormatText("levelCount: %u, more than the %u levels that a %u x %u texture can have",
                       levels, possible, width, height));
    }
    if (scheme > 3) {
        Deviation(FormatText("supercompressionScheme: %u is not a scheme of KTX 2.0", scheme));
    } else if (scheme == 1 || scheme == 3) {
        Note(
            FormatText("the levels are supercompressed with %s: VostrelCmd reads only plain "
                       "and Zstandard levels",
                       SchemeName(scheme)));
    }
    // Any nonzero supercompression global data offset or length is a deviation unless the scheme
    // is 1.
    if (scheme != 1 && (Long(KTX2_SGD_BYTE_LENGTH) != 0 || Long(KTX2_SGD_BYTE_OFFSET) != 0)) {
        Deviation(FormatText("sgdByteOffset %llu, sgdByteLength %llu: only BasisLZ has global data",
                             (unsigned long long)Long(KTX2_SGD_BYTE_OFFSET),
                             (unsigned long long)Long(KTX2_SGD_BYTE_LENGTH)));
    }
    // A 1-D, 3-D, array or cube texture gets a note. These are not deviations, since KTX 2.0
    // allows them all.
    if (height == 0 || depth != 0 || Word(KTX2_LAYER_COUNT) != 0 || faces != 1) {
        Note("not a plain 2-D texture: VostrelCmd reads only those");
    }
}

// Descriptor fields come from bytes already read in full, so each one is always present and shown
// in decimal.
void KTX2Describer::AddDescriptorField(std::string name, uint64_t offset, uint32_t size,
                                       uint64_t value, std::string meaning) {
    ContainerField field;
    field.name = std::move(name);
    field.offset = offset;
    field.size = size;
    field.present = true;
    field.value = value;
    field.text = std::to_string(value);
    field.meaning = std::move(meaning);
    m_d.descriptorFields.push_back(std::move(field));
}

void KTX2Describer::DescribeDescriptor() {
    // A levelCount of 0 still has one index entry, so the expected descriptor offset is the header
    // size plus one entry per level, with a minimum of one.
    const uint64_t levels = std::max(Word(KTX2_LEVEL_COUNT), uint32_t(1));
    const uint64_t expectedOffset = kKTX2HeaderSize + kKTX2LevelIndexEntrySize * levels;
    const uint32_t offset = Word(KTX2_DFD_BYTE_OFFSET);
    const uint32_t length = Word(KTX2_DFD_BYTE_LENGTH);
    if (offset != expectedOffset) {
        Deviation(
            FormatText("dfdByteOffset: %u, but the descriptor follows the level index, at "
                       "%llu",
                       offset, (unsigned long long)expectedOffset));
    }
    // The test is written as length > fileSize - offset, and offset is checked first, so offset +
    // length can never overflow. If the descriptor does not fit, nothing is read from it.
    if (offset > m_d.fileSize || length > m_d.fileSize - offset) {
        Deviation(
            FormatText("the data format descriptor (%u bytes at %u) runs past the end of "
                       "the file",
                       length, offset));
        return;
    }
    if (length > kLongestDescriptor) {
        Note(FormatText("the data format descriptor of %u bytes is not examined", length));
        return;
    }
    std::vector<uint8_t> bytes(length);
    if (m_file.ReadAt(offset, bytes.data(), length) != length) {
        Deviation("data format descriptor: the file could not be read");
        return;
    }
    DFDBasicBlock block;
    // A dfdTotalSize that disagrees with dfdByteLength is reported, but decoding goes on with
    // dfdByteLength bytes. For fewer than 4 bytes, the reported total is 0.
    if (length < 4 || LoadLittleEndian32(bytes.data()) != length) {
        Deviation(FormatText("data format descriptor: dfdTotalSize %u, but dfdByteLength is %u",
                             length < 4 ? 0 : LoadLittleEndian32(bytes.data()), length));
    }
    // DecodeDescriptor fills the basic block and its samples. If it fails, no descriptor fields
    // are listed.
    if (!DecodeDescriptor(bytes.data(), length, &block)) {
        Deviation("data format descriptor: too short for the basic block it announces");
        return;
    }
    const uint64_t at = offset;
    AddDescriptorField("dfdTotalSize", at, 4, LoadLittleEndian32(bytes.data()));
    AddDescriptorField("vendorId", at + 4, 4, block.vendorId,
                       block.vendorId == 0 ? "KHR_DF_VENDORID_KHRONOS" : "");
    AddDescriptorField("descriptorType", at + 4, 4, block.descriptorType,
                       block.descriptorType == 0 ? "KHR_DF_KHR_DESCRIPTORTYPE_BASICFORMAT" : "");
    AddDescriptorField("versionNumber", at + 8, 2, block.versionNumber,
                       block.versionNumber == 2 ? "KHR_DF_VERSIONNUMBER_1_3" : "");
    AddDescriptorField("descriptorBlockSize", at + 10, 2, block.descriptorBlockSize);
    AddDescriptorField("colorModel", at + 12, 1, block.colorModel, ModelName(block.colorModel));
    AddDescriptorField("colorPrimaries", at + 13, 1, block.colorPrimaries,
                       block.colorPrimaries == 1 ? "KHR_DF_PRIMARIES_BT709" : "");
    AddDescriptorField("transferFunction", at + 14, 1, block.transferFunction,
                       TransferName(block.transferFunction));
    // Only bit 0 of flags is tested: when set, alpha is premultiplied, otherwise straight.
    AddDescriptorField(
        "flags", at + 15, 1, block.flags,
        block.flags & 1 ? "KHR_DF_FLAG_ALPHA_PREMULTIPLIED" : "KHR_DF_FLAG_ALPHA_STRAIGHT");
    // Each dimension is stored as one less than the texel count. For example, a stored 3 reads as
    // "4 texels", and a stored 0 as "1 texel".
    for (uint32_t i = 0; i < 4; ++i) {
        AddDescriptorField(FormatText("texelBlockDimension%u", i), at + 16 + i, 1,
                           block.texelBlockDimension[i],
                           FormatText(block.texelBlockDimension[i] == 0 ? "%u texel" : "%u texels",
                                      block.texelBlockDimension[i] + 1));
    }
    for (uint32_t i = 0; i < 8; ++i) {
        AddDescriptorField(FormatText("bytesPlane%u", i), at + 20 + i, 1, block.bytesPlane[i]);
    }
    for (size_t i = 0; i < block.samples.size(); ++i) {
        const DFDSample& s = block.samples[i];
        // The first 4 bytes hold dfdTotalSize, then comes the basic block header, then fixed-size
        // samples. So sample i starts at at + 4 + header size + i * sample size.
        const uint64_t sampleAt = at + 4 + kDFDBasicBlockHeaderSize + kDFDSampleSize * i;
        AddDescriptorField(FormatText("sample%zu.bitOffset", i), sampleAt, 2, s.bitOffset);
        AddDescriptorField(FormatText("sample%zu.bitLength", i), sampleAt + 2, 1, s.bitLength,
                           FormatText("%u bits", s.bitLength + 1));
        AddDescriptorField(FormatText("sample%zu.channelType", i), sampleAt + 3, 1, s.channelType,
                           FormatText("%s%s", ChannelName(block.colorModel, s.channelType & 0xF),
                                      s.channelType & kDFDSampleLinear ? ", linear" : ""));
        for (uint32_t k = 0; k < 4; ++k) {
            AddDescriptorField(FormatText("sample%zu.samplePosition%u", i, k), sampleAt + 4 + k, 1,
                               s.position[k]);
        }
        AddDescriptorField(FormatText("sample%zu.sampleLower", i), sampleAt + 8, 4, s.lower);
        AddDescriptorField(FormatText("sample%zu.sampleUpper", i), sampleAt + 12, 4, s.upper);
    }
    // The decoded block is compared with what the known format requires. The comparison is told
    // about supercompression, and it is skipped when the format is unknown.
    if (m_facts != nullptr) {
        const bool supercompressed = Word(KTX2_SUPERCOMPRESSION_SCHEME) != 0;
        for (std::string& contradiction :
             DescriptorContradictions(block, *m_facts, supercompressed)) {
            Deviation(std::move(contradiction));
        }
    }
}

void KTX2Describer::DescribeKeyValues() {
    const uint32_t offset = Word(KTX2_KVD_BYTE_OFFSET);
    const uint32_t length = Word(KTX2_KVD_BYTE_LENGTH);
    // With no key/value data the offset must be 0. The missing-writer note is added here too,
    // since the walk below never runs.
    if (length == 0) {
        if (offset != 0) {
            Deviation(FormatText("kvdByteOffset: %u, but it is 0 when there is no key/value data",
                                 offset));
        }
        Note("no KTXwriter key: the file does not say which program wrote it");
        return;
    }
    // Summed in 64 bits, so a large offset plus a large length does not wrap around 32 bits.
    const uint64_t expectedOffset =
        uint64_t(Word(KTX2_DFD_BYTE_OFFSET)) + Word(KTX2_DFD_BYTE_LENGTH);
    if (offset != expectedOffset) {
        Deviation(
            FormatText("kvdByteOffset: %u, but the key/value data follows the descriptor, at %llu",
                       offset, (unsigned long long)expectedOffset));
    }
    // This is the same overflow-free end-of-file test as for the descriptor.
    if (offset > m_d.fileSize || length > m_d.fileSize - offset) {
        Deviation(FormatText("the key/value data (%u bytes at %u) runs past the end of the file",
                             length, offset));
        return;
    }
    const uint64_t examined = std::min(uint64_t(length), kKeyValueBytesExamined);
    if (examined < length) {
        Note("key/value data past its first 1 MiB is not examined");
    }
    std::vector<uint8_t> block(examined);
    if (m_file.ReadAt(offset, block.data(), block.size()) != block.size()) {
        Deviation("key/value data: the file could not be read");
        return;
    }
    // Only deviations added from this point count toward the stop after kFaultyEntriesExamined
    // faults.
    const size_t deviationsBefore = m_d.deviations.size();
    bool writer = false;
    std::string previousKey;
    uint64_t position = 0;
    // Each entry is a 4-byte keyAndValueByteLength, then the key, a NUL and the value, padded to 4
    // bytes. For example, an entry at position 0 with size 13 ends at 17, and the next entry
    // starts at 20.
    while (position < block.size()) {
        const uint64_t at = offset + position;
        if (m_d.deviations.size() - deviationsBefore >= kFaultyEntriesExamined) {
            Note(
                FormatText("key/value entries from offset %llu on are not examined after %zu "
                           "faulty ones",
                           (unsigned long long)at, kFaultyEntriesExamined));
            return;
        }
        if (block.size() - position < 4) {
            Deviation(
                FormatText("key/value data: the %llu bytes at offset %llu are too few for "
                           "an entry",
                           (unsigned long long)(block.size() - position), (unsigned long long)at));
            return;
        }
        const uint32_t size = LoadLittleEndian32(&block[position]);
        const uint64_t end = position + 4 + uint64_t(size);
        // This is checked against the full announced length, so a length that overruns the whole
        // key/value data is a deviation even past the examined window.
        if (end > length) {
            Deviation(
                FormatText("key/value entry at offset %llu: keyAndValueByteLength %u runs "
                           "past the end of the key/value data",
                           (unsigned long long)at, size));
            return;
        }
        // The entry fits the data but extends past the 1 MiB window, so the walk stops quietly;
        // the note about the window was already added.
        if (end > block.size()) {
            return;
        }
        ContainerKeyValue entry;
        entry.offset = at;
        const auto first = block.begin() + std::ptrdiff_t(position + 4);
        const auto last = block.begin() + std::ptrdiff_t(end);
        // The key runs up to the first NUL and the value is everything after it. Without a NUL the
        // whole entry becomes the key and the value stays empty.
        const auto nul = std::find(first, last, uint8_t(0));
        entry.key.assign(first, nul);
        if (nul != last) {
            entry.value.assign(nul + 1, last);
        }
        if (nul == last) {
            Deviation(FormatText("key/value entry at offset %llu: its key has no terminating NUL",
                                 (unsigned long long)at));
        } else if (!IsUTF8(entry.key)) {
            Deviation(FormatText("key/value entry at offset %llu: its key is not UTF-8 text",
                                 (unsigned long long)at));
        } else if (!previousKey.empty() && entry.key <= previousKey) {
            Deviation(
                FormatText("key/value entry at offset %llu: key \"%s\" is not after \"%s\": "
                           "keys are sorted and unique",
                           (unsigned long long)at, entry.key.c_str(), previousKey.c_str()));
        }
        writer = writer || entry.key == "KTXwriter";
        // The key is remembered even when the entry was faulty, so the next entry is compared with
        // it.
        previousKey = entry.key;
        m_d.keyValues.push_back(std::move(entry));
        position = AlignUp(end, 4);
        // Padding is allowed to reach the end of the key/value data but not to pass it.
        if (position > length) {
            Deviation(
                FormatText("key/value entry at offset %llu: its padding runs past the end "
                           "of the key/value data",
                           (unsigned long long)at));
            return;
        }
    }
    if (!writer) {
        Note("no KTXwriter key: the file does not say which program wrote it");
    }
}

void KTX2Describer::DescribeLevels() {
    const uint32_t announced = Word(KTX2_LEVEL_COUNT);
    // A levelCount of 0 still has one stored level, and more than kMostLevels entries are never
    // read. For example, 0 gives 1, and 40 gives 32.
    const uint32_t stored = std::min(std::max(announced, uint32_t(1)), kMostLevels);
    const bool supercompressed = Word(KTX2_SUPERCOMPRESSION_SCHEME) != 0;
    const uint32_t width = Word(KTX2_PIXEL_WIDTH);
    const uint32_t height = Word(KTX2_PIXEL_HEIGHT);
    // Layers count as 1 when the layer count is 0, and a cube map multiplies by 6. The product is
    // formed in 64 bits.
    const uint64_t planes = std::max(Word(KTX2_LAYER_COUNT), uint32_t(1)) *
                            uint64_t(Word(KTX2_FACE_COUNT) == 6 ? 6 : 1);
    // Unsupercompressed levels of a known format must start on a multiple of both the block size
    // and 4. For example, 16-byte blocks give 16, 8-byte blocks give 8, and 6-byte blocks give 12.
    // Otherwise the alignment is 1, and every offset passes.
    const uint64_t alignment = m_facts == nullptr || supercompressed
                                   ? 1
                                   : std::lcm(uint64_t(m_facts->bytesPerBlock), uint64_t(4));
    std::vector<uint8_t> index(kKTX2LevelIndexEntrySize * stored);
    // The level index lies right after the header. If it cannot be read in full, no levels are
    // listed.
    if (m_file.ReadAt(kKTX2HeaderSize, index.data(), index.size()) != index.size()) {
        Deviation(FormatText("the level index of %u levels runs past the end of the file", stored));
        return;
    }
    uint64_t end = 0;
    bool allComplete = true;
    for (uint32_t i = 0; i < stored; ++i) {
        const uint8_t* entry = &index[kKTX2LevelIndexEntrySize * i];
        ContainerLevel level;
        level.index = i;
        level.width = LevelDimension(width, i);
        // A 1-D texture (height 0) has height 1 at every level.
        level.height = height == 0 ? 1 : LevelDimension(height, i);
        level.offset = LoadLittleEndian64(entry);
        level.hasIndexLengths = true;
        level.byteLength = LoadLittleEndian64(entry + 8);
        level.uncompressedByteLength = LoadLittleEndian64(entry + 16);
        level.hasExpectedSize =
            m_facts != nullptr && SaturatedLevelBytes(m_facts->format, level.width, level.height,
                                                      planes, &level.expectedSize);
        // A level is complete when its bytes lie within the file. The test subtracts instead of
        // adding, so a huge offset or length cannot wrap around.
        level.complete =
            level.offset <= m_d.fileSize && level.byteLength <= m_d.fileSize - level.offset;
        const std::string name = FormatText("level %u (%u x %u)", i, level.width, level.height);
        if (level.hasExpectedSize && level.uncompressedByteLength != level.expectedSize) {
            Deviation(
                FormatText("%s: uncompressedByteLength %llu, but %s data of that size is "
                           "%llu bytes",
                           name.c_str(), (unsigned long long)level.uncompressedByteLength,
                           m_facts->vkFormatName, (unsigned long long)level.expectedSize));
        }
        if (!supercompressed && level.byteLength != level.uncompressedByteLength) {
            Deviation(
                FormatText("%s: byteLength %llu differs from uncompressedByteLength %llu "
                           "without supercompression",
                           name.c_str(), (unsigned long long)level.byteLength,
                           (unsigned long long)level.uncompressedByteLength));
        }
        if (level.offset % alignment != 0) {
            Deviation(FormatText("%s: byteOffset %llu is not a multiple of %llu", name.c_str(),
                                 (unsigned long long)level.offset, (unsigned long long)alignment));
        }
        // Level i is the smaller one and must end at or before level i - 1 begins. The check is
        // made only when both levels lie within the file.
        if (i > 0 && level.complete && m_d.levels.back().complete &&
            level.offset + level.byteLength > m_d.levels.back().offset) {
            Deviation(
                FormatText("%s: stored after or over level %u; levels are stored from the "
                           "smallest to the largest",
                           name.c_str(), i - 1));
        }
        allComplete = allComplete && level.complete;
        if (!level.complete) {
            Deviation(FormatText("%s: its %llu bytes at offset %llu run past the end of the file",
                                 name.c_str(), (unsigned long long)level.byteLength,
                                 (unsigned long long)level.offset));
        } else {
            // end tracks the farthest byte used by any complete level, which is normally the end
            // of level 0.
            end = std::max(end, level.offset + level.byteLength);
        }
        m_d.levels.push_back(level);
    }
    // Leftover bytes are reported only when every index entry was read and every level fits in the
    // file. Otherwise end would not mark the true end of the data.
    if (announced <= kMostLevels && allComplete && end < m_d.fileSize) {
        Deviation(FormatText("%llu bytes are left over after the end of level 0's data",
                             (unsigned long long)(m_d.fileSize - end)));
    }
}

void KTX2Describer::Describe() {
    m_d.kind = ContainerKind::KTX2;
    m_d.standard = "KTX 2.0";
    // The header buffer and m_headerBytes must be set, and m_facts looked up, before any field is
    // added or any check runs, because every later step reads them.
    m_headerBytes = m_file.ReadAt(0, m_header, sizeof(m_header));
    m_facts = FindKTX2Format(Word(KTX2_VK_FORMAT));
    if (m_facts != nullptr) {
        m_d.format = m_facts->format;
    }
    m_d.supercompression = SchemeName(Word(KTX2_SUPERCOMPRESSION_SCHEME));
    AddHeaderFields();
    // After a short header only the header fields are listed. The other steps would judge
    // zero-filled words as if they had been read.
    if (m_headerBytes < kKTX2HeaderSize) {
        Deviation(FormatText("the file is %zu bytes long, shorter than the %zu-byte KTX 2 header",
                             m_headerBytes, kKTX2HeaderSize));
        return;
    }
    CheckHeader();
    DescribeDescriptor();
    DescribeKeyValues();
    DescribeLevels();
}

}  // namespace

// False both for a file shorter than the identifier and for one whose first bytes differ from it.
bool IsKTX2File(InputFile& file) {
    uint8_t identifier[sizeof(kKTX2Identifier)] = {};
    return file.ReadAt(0, identifier, sizeof(identifier)) == sizeof(identifier) &&
           std::memcmp(identifier, kKTX2Identifier, sizeof(identifier)) == 0;
}

// Each call uses a fresh describer that writes into the given description.
void DescribeKTX2(InputFile& file, ContainerDescription* description) {
    KTX2Describer(file, description).Describe();
}
