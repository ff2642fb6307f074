// The KTX 2.0 writer and reader: the header, level index, descriptor and
// key/value bytes of written files, round trips of every format with and
// without Zstandard, and hostile files refused with the reader's message.
#include <gtest/gtest.h>
#include <zstd.h>

#include <algorithm>
#include <filesystem>
#include <functional>

#include "byte_order.h"
#include "ktx2_settings.h"
#include "shared_test_support.h"
#include "temp_dir.h"

namespace {

// The loaders' messages are compared whole, and each damage case below expects exactly one of
// them.
constexpr const char* kCorrupted =
    "LoadImageKTX2: File could not be opened for reading (possibly corrupted?).";
constexpr const char* kInvalid = "ValidateKTX2Image: Invalid KTX 2 file format.";
constexpr const char* kContradiction =
    "LoadImageKTX2: The data format descriptor contradicts the vkFormat.";
constexpr const char* kSizeMismatch = "LoadImageKTX2: A level does not decode to its stated size.";

// Level index entries are 64-bit little-endian numbers, so these read and write 8 bytes at offset.
uint64_t Long(const Bytes& bytes, size_t offset) { return LoadLittleEndian64(&bytes[offset]); }
void PutLong(Bytes& bytes, size_t offset, uint64_t value) {
    StoreLittleEndian64(&bytes[offset], value);
}

// A chain of levels of format at width x height, its data numbered per level.
struct Chain {
    // Owns the records, while levels holds their get() pointers in the same order for
    // SaveImageKTX2.
    std::vector<Record> owned;
    std::vector<TextureImage*> levels;
};

Chain MakeChain(uint32_t format, uint32_t width, uint32_t height, uint32_t levelCount) {
    // Format 1 counts 4 bytes per pixel with a block of 1, format 27 uses 16-byte 4 x 4 blocks and
    // the rest 8-byte ones. At 37 x 29, level 0 rounds up to 10 x 8 = 80 blocks: 1280 bytes for
    // format 27, 640 for 25 or 26, and 37 * 29 * 4 = 4292 for format 1. Level 5 is 1 x 1.
    const uint32_t blockBytes = format == 1 ? 4 : format == 27 ? 16 : 8;
    const uint32_t block = format == 1 ? 1 : 4;
    Chain chain;
    for (uint32_t i = 0; i < levelCount; ++i) {
        const uint32_t w = std::max(width >> i, 1u);
        const uint32_t h = std::max(height >> i, 1u);
        const uint32_t size = (w + block - 1) / block * ((h + block - 1) / block) * blockBytes;
        chain.owned.push_back(MakeRecord(format, w, h, size, uint8_t(i * 31 + 1)));
        chain.levels.push_back(chain.owned.back().get());
    }
    return chain;
}

// Writes the chain with SaveImageKTX2 and records a non-fatal failure with its message if the
// write fails. It then returns whatever is on disk at path.
Bytes Written(const TempDir& dir, Chain& chain, const KTX2WriteOptions& options,
              const std::string& name = "written.ktx2") {
    const std::string path = dir.File(name);
    char message[kMessageBufferSize] = "";
    EXPECT_TRUE(SaveImageKTX2(path.c_str(), chain.levels.data(), uint32_t(chain.levels.size()),
                              options, message))
        << message;
    return ReadFileBytes(path);
}

// The writer string becomes the KTXwriter key that is checked byte for byte below.
KTX2WriteOptions Options(bool srgb, int zstdLevel) {
    KTX2WriteOptions options;
    options.srgb = srgb;
    options.zstdLevel = zstdLevel;
    options.writer = "VostrelCmd test";
    return options;
}

// Expects LoadImageKTX2 to fail into an array of arraySize levels and returns the message it left.
// Eight slots cover the files these tests hand it.
std::string LoadMessage(const std::string& path, uint32_t arraySize = 8) {
    LevelArray array(arraySize);
    char message[kMessageBufferSize] = "";
    EXPECT_FALSE(LoadImageKTX2(path.c_str(), array.levels.data(), false, message));
    return message;
}

// Swaps the two 8-byte halves of each whole 16-byte block and leaves a trailing partial block as
// it is. It models the order BC5 levels take in the file compared with the record's order.
Bytes Swapped(Bytes data) {
    for (size_t block = 0; block + 16 <= data.size(); block += 16) {
        std::swap_ranges(data.begin() + block, data.begin() + block + 8, data.begin() + block + 8);
    }
    return data;
}

TEST(KTX2Writer, ThreeDCXYChainHasItsHeaderIndexDescriptorAndKeysByteForByte) {
    TempDir dir;
    Chain chain = MakeChain(27, 8, 6, 4);
    const Bytes file = Written(dir, chain, Options(true, 0));
    const Bytes identifier = {0xAB, 0x4B, 0x54, 0x58, 0x20, 0x32,
                              0x30, 0xBB, 0x0D, 0x0A, 0x1A, 0x0A};
    ASSERT_GE(file.size(), 80u);
    EXPECT_EQ(Bytes(file.begin(), file.begin() + 12), identifier);
    // vkFormat BC5, typeSize 1, 8 x 6, depth 0, no layers, one face, four
    // levels, no supercompression, descriptor right after the level index.
    const uint32_t header[] = {141, 1, 8, 6, 0, 0, 1, 4, 0, 80 + 4 * 24, 60, 80 + 4 * 24 + 60};
    for (size_t i = 0; i < std::size(header); ++i) {
        EXPECT_EQ(Word(file, 12 + 4 * i), header[i]) << "word at offset " << 12 + 4 * i;
    }
    const uint32_t kvdLength = Word(file, 60);
    // These are the supercompression global data offset and length of the KTX 2 layout, both zero
    // without supercompression.
    EXPECT_EQ(Long(file, 64), 0u);
    EXPECT_EQ(Long(file, 72), 0u);

    // Basic block of BC5: model 132, BT.709, linear, 4 x 4 blocks of 16
    // bytes, red at bit 0 and green at bit 64, each 64 bits of full range.
    const Bytes descriptor = {60, 0,  0, 0, 0, 0,  0, 0, 2, 0, 56,  0,   132, 1,   1,
                              0,  3,  3, 0, 0, 16, 0, 0, 0, 0, 0,   0,   0,   0,   0,
                              63, 0,  0, 0, 0, 0,  0, 0, 0, 0, 255, 255, 255, 255, 64,
                              0,  63, 1, 0, 0, 0,  0, 0, 0, 0, 0,   255, 255, 255, 255};
    // The descriptor occupies bytes 176 to 236. Byte 12 holds the colour model and byte 14 the
    // transfer function, which later tests read and damage.
    EXPECT_EQ(Bytes(file.begin() + 176, file.begin() + 236), descriptor);

    const std::string keys(file.begin() + 236, file.begin() + 236 + kvdLength);
    // Each entry is a length word, a key with its NUL, a value, and padding to 4. 0x12 = 18 is 15
    // key bytes plus "rd" and its NUL, and 0x1A = 26 is 10 plus 16. With their length words they
    // pad to 24 and 32 bytes. The explicit lengths are needed because the literals hold NULs.
    const std::string expectedKeys = std::string("\x12\0\0\0KTXorientation\0rd\0\0\0", 24) +
                                     std::string("\x1A\0\0\0KTXwriter\0VostrelCmd test\0\0\0", 32);
    EXPECT_EQ(keys, expectedKeys);

    // Levels from the smallest to the largest, each at a multiple of 16,
    // with its halves in BC5's order, red first.
    uint64_t previousOffset = file.size();
    // Index entry i sits at 80 + 24 * i and holds byteOffset, byteLength and
    // uncompressedByteLength.
    for (uint32_t i = 0; i < 4; ++i) {
        const size_t entry = 80 + 24 * i;
        const uint64_t offset = Long(file, entry);
        const uint64_t length = Long(file, entry + 8);
        EXPECT_EQ(offset % 16, 0u) << i;
        EXPECT_EQ(length, chain.levels[i]->nDataSize) << i;
        EXPECT_EQ(Long(file, entry + 16), length) << i;
        // Offsets must fall as i rises: the smallest level is stored first and level 0 last.
        EXPECT_LT(offset, previousOffset) << i;
        previousOffset = offset;
        EXPECT_EQ(Bytes(file.begin() + offset, file.begin() + offset + length),
                  Swapped(RecordBytes(*chain.levels[i])))
            << i;
    }
    // Level 0 ends exactly at the end of the file.
    EXPECT_EQ(Long(file, 80) + Long(file, 88), file.size());
}

struct FormatCase {
    const char* name;
    uint32_t format;
    bool srgb;
    uint32_t vkFormat;
    uint8_t transfer;
};

// Lets gtest print a case by its name in failure output.
void PrintTo(const FormatCase& c, std::ostream* out) { *out << c.name; }

class KTX2RoundTrip : public ::testing::TestWithParam<FormatCase> {};

TEST_P(KTX2RoundTrip, EveryLevelReadsBackPlainAndSupercompressed) {
    const FormatCase& c = GetParam();
    TempDir dir;
    // Level 0 writes plain data, and 1 and 19 use Zstandard. Every pass overwrites the same file.
    for (const int zstdLevel : {0, 1, 19}) {
        Chain chain = MakeChain(c.format, 37, 29, 6);
        const Bytes file = Written(dir, chain, Options(c.srgb, zstdLevel));
        EXPECT_EQ(Word(file, 12), c.vkFormat) << zstdLevel;
        // supercompressionScheme at 44 is 2 whenever Zstandard is used.
        EXPECT_EQ(Word(file, 44), zstdLevel == 0 ? 0u : 2u) << zstdLevel;
        // Word 48 is dfdByteOffset, and descriptor byte 14 is the transfer function.
        EXPECT_EQ(file[Word(file, 48) + 14], c.transfer) << zstdLevel;
        for (uint32_t i = 0; i < 6; ++i) {
            // uncompressedByteLength equals the level's size in both modes.
            EXPECT_EQ(Long(file, 80 + 24 * i + 16), chain.levels[i]->nDataSize);
        }
        const std::string path = dir.File("written.ktx2");
        uint32_t levelCount = 0;
        // ValidateKTX2Image reports the level count and here needs no message buffer.
        ASSERT_TRUE(ValidateKTX2Image(path.c_str(), &levelCount, nullptr));
        EXPECT_EQ(levelCount, 6u);
        LevelArray read(6);
        char message[kMessageBufferSize] = "";
        ASSERT_TRUE(LoadImageKTX2(path.c_str(), read.levels.data(), false, message)) << message;
        for (uint32_t i = 0; i < 6; ++i) {
            EXPECT_EQ(read.levels[i].nFormat, c.format);
            EXPECT_EQ(read.levels[i].nWidth, chain.levels[i]->nWidth);
            EXPECT_EQ(read.levels[i].nHeight, chain.levels[i]->nHeight);
            EXPECT_EQ(RecordBytes(read.levels[i]), RecordBytes(*chain.levels[i]))
                << "level " << i << ", Zstandard level " << zstdLevel;
        }
    }
}

// The BC4 and BC5 cases keep transfer 1 with srgb on, while ETC1 and RGBA switch both vkFormat and
// transfer with srgb. The lambda swaps hyphens for underscores, since gtest parameter names allow
// only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Formats, KTX2RoundTrip,
                         ::testing::Values(FormatCase{"3dc-x", 26, true, 139, 1},
                                           FormatCase{"3dc-xy", 27, true, 141, 1},
                                           FormatCase{"etc1-srgb", 25, true, 148, 2},
                                           FormatCase{"etc1-linear", 25, false, 147, 1},
                                           FormatCase{"rgba-srgb", 1, true, 43, 2},
                                           FormatCase{"rgba-linear", 1, false, 37, 1}),
                         [](const auto& info) {
                             std::string name = info.param.name;
                             std::replace(name.begin(), name.end(), '-', '_');
                             return name;
                         });

// Each ATC format is refused with its name. Neither the target nor any other file may appear in
// dir afterwards.
TEST(KTX2Writer, ATCTypesAreRefusedWithTheirNameAndNoFile) {
    TempDir dir;
    const std::pair<uint32_t, const char*> cases[] = {
        {22, "ATC_RGBA_EXPLICIT_ALPHA"}, {23, "ATC_RGB"}, {24, "ATC_RGBA_INTERPOLATED_ALPHA"}};
    for (const auto& [format, name] : cases) {
        Chain chain = MakeChain(format, 8, 8, 1);
        const std::string path = dir.File("refused.ktx2");
        char message[kMessageBufferSize] = "";
        EXPECT_FALSE(
            SaveImageKTX2(path.c_str(), chain.levels.data(), 1, Options(true, 0), message));
        EXPECT_EQ(std::string(message),
                  std::string("SaveImageKTX2: ") + name + " cannot be stored in a KTX 2 file.");
        EXPECT_FALSE(std::filesystem::exists(path));
        EXPECT_TRUE(DirectoryEntries(dir.Path()).empty());
    }
}

TEST(KTX2Settings, VariablesParseAndWarnOnceEach) {
    struct Case {
        const char* srgb;
        const char* zstd;
        bool expectedSRGB;
        int expectedLevel;
        std::string warnings;
    };
    const std::string srgbWarning = kSRGBWarning;
    const std::string zstdWarning = kZstdWarning;
    // Unset variables give sRGB on and level 0. sRGB accepts only exactly "0" or "1". The level
    // accepts 1 to 22, leading zeros included, but not 0, spaces, signs or letters. A rejected
    // value falls back to its default and adds its warning once, the sRGB warning before the
    // Zstandard one.
    const Case cases[] = {
        {nullptr, nullptr, true, 0, ""},
        {"0", nullptr, false, 0, ""},
        {"1", "1", true, 1, ""},
        {nullptr, "22", true, 22, ""},
        {nullptr, "07", true, 7, ""},
        {"2", nullptr, true, 0, srgbWarning},
        {"", "", true, 0, srgbWarning + zstdWarning},
        {"yes", "23", true, 0, srgbWarning + zstdWarning},
        {" 0", "0", true, 0, srgbWarning + zstdWarning},
        {"00", "-3", true, 0, srgbWarning + zstdWarning},
        {nullptr, "5 ", true, 0, zstdWarning},
        {nullptr, "100", true, 0, zstdWarning},
        {nullptr, "abc", true, 0, zstdWarning},
    };
    for (const Case& c : cases) {
        std::string warnings;
        const KTX2Settings settings = ParseKTX2Settings(c.srgb, c.zstd, &warnings);
        const std::string label =
            std::string(c.srgb ? c.srgb : "(unset)") + " / " + (c.zstd ? c.zstd : "(unset)");
        EXPECT_EQ(settings.srgb, c.expectedSRGB) << label;
        EXPECT_EQ(settings.zstdLevel, c.expectedLevel) << label;
        EXPECT_EQ(warnings, c.warnings) << label;
    }
}

// A valid one-level 8 x 8 BC4 file, plain or supercompressed, to damage.
Bytes ValidFile(const TempDir& dir, int zstdLevel, uint32_t levels = 1) {
    // An 8 x 8 level of format 26 is 2 x 2 blocks of 8 bytes, 32 in all.
    Chain chain = MakeChain(26, 8, 8, levels);
    return Written(dir, chain, Options(true, zstdLevel), "valid.ktx2");
}

// One damage case: the Zstandard level for the base file, a mutation applied in place, and the
// message expected.
struct Damage {
    const char* name;
    int zstdLevel;
    std::function<void(Bytes&)> apply;
    const char* message;
};

TEST(KTX2Reader, HostileFilesAreRefusedWithTheReadersMessage) {
    TempDir dir;
    const uint64_t huge = uint64_t(1) << 63;
    // Header words at 12 to 44 fail validation, descriptor changes contradict the vkFormat, and
    // bad level offsets or lengths count as corruption. An 8 x 8 texture has four levels, so 5 is
    // too many, and its one level is 32 bytes, so 16 and 64 mismatch. Damaged Zstandard frames
    // fail the decoded size check.
    const Damage damages[] = {
        {"identifier", 0, [](Bytes& f) { f[6] = '1'; }, kInvalid},
        {"unknown vkFormat", 0, [](Bytes& f) { PutWord(f, 12, 140); }, kInvalid},
        {"typeSize 4", 0, [](Bytes& f) { PutWord(f, 16, 4); }, kInvalid},
        {"width 0", 0, [](Bytes& f) { PutWord(f, 20, 0); }, kInvalid},
        {"depth 2", 0, [](Bytes& f) { PutWord(f, 28, 2); }, kInvalid},
        {"array", 0, [](Bytes& f) { PutWord(f, 32, 2); }, kInvalid},
        {"cube", 0, [](Bytes& f) { PutWord(f, 36, 6); }, kInvalid},
        {"more levels than 8 x 8 has", 0, [](Bytes& f) { PutWord(f, 40, 5); }, kInvalid},
        {"BasisLZ", 0, [](Bytes& f) { PutWord(f, 44, 1); }, kInvalid},
        {"unknown scheme", 0, [](Bytes& f) { PutWord(f, 44, 9); }, kInvalid},
        {"short header", 0, [](Bytes& f) { f.erase(f.begin() + 30, f.end()); }, kInvalid},
        {"colour model of BC5", 0, [](Bytes& f) { f[Word(f, 48) + 12] = 132; }, kContradiction},
        {"sRGB transfer", 0, [](Bytes& f) { f[Word(f, 48) + 14] = 2; }, kContradiction},
        {"block of 8 x 4", 0, [](Bytes& f) { f[Word(f, 48) + 16] = 7; }, kContradiction},
        {"bytesPlane0 16", 0, [](Bytes& f) { f[Word(f, 48) + 20] = 16; }, kContradiction},
        {"bytesPlane0 0 unsupercompressed", 0, [](Bytes& f) { f[Word(f, 48) + 20] = 0; },
         kContradiction},
        {"second sample", 0, [](Bytes& f) { PutWord(f, Word(f, 48), 60); }, kContradiction},
        {"descriptor past the end", 0, [](Bytes& f) { PutWord(f, 48, uint32_t(f.size() - 8)); },
         kContradiction},
        {"descriptor of 2 GiB", 0, [](Bytes& f) { PutWord(f, 52, 0x80000000u); }, kContradiction},
        {"level past the end", 0, [](Bytes& f) { PutLong(f, 80, f.size() - 8); }, kCorrupted},
        {"level offset 2^63", 0, [huge](Bytes& f) { PutLong(f, 80, huge); }, kCorrupted},
        {"byteLength too small", 0, [](Bytes& f) { PutLong(f, 88, 16); }, kCorrupted},
        {"uncompressed size wrong", 0, [](Bytes& f) { PutLong(f, 96, 64); }, kCorrupted},
        {"truncated level", 0, [](Bytes& f) { f.pop_back(); }, kCorrupted},
        {"Zstandard length 2^63", 5, [huge](Bytes& f) { PutLong(f, 88, huge); }, kCorrupted},
        {"Zstandard uncompressed size huge", 5, [huge](Bytes& f) { PutLong(f, 96, huge); },
         kCorrupted},
        {"Zstandard frame damaged", 5, [](Bytes& f) { f[Long(f, 80) + 1] ^= 0xFF; }, kSizeMismatch},
        {"Zstandard frame cut short", 5, [](Bytes& f) { PutLong(f, 88, Long(f, 88) - 3); },
         kSizeMismatch},
    };
    // Each damage starts from a freshly written valid file, so damages never add up. All are
    // loaded from the same path.
    for (const Damage& damage : damages) {
        Bytes file = ValidFile(dir, damage.zstdLevel);
        damage.apply(file);
        const std::string path = dir.File("damaged.ktx2");
        WriteFileBytes(path, file);
        EXPECT_EQ(LoadMessage(path), damage.message) << damage.name;
    }
}

// A supercompressed level whose frame holds fewer or more bytes than the
// level index states, though the stated size is right for the level.
TEST(KTX2Reader, ZstandardLevelMustDecodeToExactlyItsStatedSize) {
    TempDir dir;
    // 31 and 33 bytes bracket the 32 that the index states, and 4096 is far above it.
    for (const size_t frameBytes : {size_t(31), size_t(33), size_t(4096)}) {
        Bytes file = ValidFile(dir, 0);
        const Bytes data(frameBytes, 0x5A);
        // ZSTD_compressBound gives the largest output the compression can need. The buffer is then
        // cut to the size ZSTD_compress returned at level 3.
        Bytes frame(ZSTD_compressBound(data.size()));
        frame.resize(ZSTD_compress(frame.data(), frame.size(), data.data(), data.size(), 3));
        const uint64_t offset = Long(file, 80);
        // The single level's data runs from its offset to the end of the file. Cutting there and
        // appending the frame replaces it, and uncompressedByteLength stays at 32.
        file.resize(offset);
        file.insert(file.end(), frame.begin(), frame.end());
        // Scheme 2 marks the level as Zstandard, and byteLength becomes the frame's size.
        PutWord(file, 44, 2);
        PutLong(file, 88, frame.size());
        const std::string path = dir.File("frame.ktx2");
        WriteFileBytes(path, file);
        EXPECT_EQ(LoadMessage(path), kSizeMismatch) << frameBytes;
    }
}

TEST(KTX2Reader, LevelCountZeroHoldsOneLevelAndFirstLevelOnlyReadsOne) {
    TempDir dir;
    Bytes file = ValidFile(dir, 0);
    PutWord(file, 40, 0);
    const std::string path = dir.File("zero.ktx2");
    WriteFileBytes(path, file);
    uint32_t levelCount = 0;
    ASSERT_TRUE(ValidateKTX2Image(path.c_str(), &levelCount, nullptr));
    // A stated level count of 0 still means one level.
    EXPECT_EQ(levelCount, 1u);
    LevelArray one(1);
    ASSERT_TRUE(LoadImageKTX2(path.c_str(), one.levels.data(), false, nullptr));
    EXPECT_EQ(one.levels[0].nDataSize, 32u);

    // A four-level Zstandard file is loaded with the first-level-only flag set into a one-slot
    // array. Only the 8-wide top level comes back.
    const Bytes chain = ValidFile(dir, 3, 4);
    WriteFileBytes(path, chain);
    LevelArray top(1);
    ASSERT_TRUE(LoadImageKTX2(path.c_str(), top.levels.data(), true, nullptr));
    EXPECT_EQ(top.levels[0].nWidth, 8u);
}

TEST(KTX2Reader, StatedSizeAboveThePixelLimitIsRefusedBeforeAnyLevelIsRead) {
    TempDir dir;
    Bytes file = ValidFile(dir, 5);
    // States 65536 x 65536 in the header only, and the level data stays as written.
    PutWord(file, 20, 65536);
    PutWord(file, 24, 65536);
    const std::string path = dir.File("huge.ktx2");
    WriteFileBytes(path, file);
    EXPECT_EQ(LoadMessage(path), "LoadImageKTX2: Image too large.");
}

TEST(KTX2Reader, MissingFileAndOtherContainersAreNotKTX2) {
    TempDir dir;
    char message[kMessageBufferSize] = "";
    EXPECT_FALSE(ValidateKTX2Image(dir.File("missing.ktx2").c_str(), nullptr, message));
    EXPECT_STREQ(message, "ValidateKTX2Image: File could not be opened for reading.");
    // A one-level 4 x 4 format-26 file written as KTX 1 opens but is refused as invalid KTX 2.
    Record ktx = MakeRecord(26, 4, 4, 8);
    TextureImage* levels[] = {ktx.get()};
    const std::string path = dir.File("one.ktx");
    ASSERT_TRUE(SaveImageKTX(path.c_str(), levels, 1, nullptr));
    EXPECT_EQ(LoadMessage(path), kInvalid);
}

}  // namespace
