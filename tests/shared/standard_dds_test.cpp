// The standard DDS writer and reader: the DX10 header, flags and caps of
// written files, BC5's red half first, files with the legacy FourCCs, and
// hostile files refused; libsquish decodes the written levels.
#include <gtest/gtest.h>
#include <squish.h>

#include <cstring>
#include <filesystem>
#include <functional>

#include "shared_test_support.h"
#include "temp_dir.h"

namespace {

// The reader's exact text when a level's data runs past the end of the file; the hostile-file test
// compares whole strings, so the wording here must match the reader's character for character.
constexpr const char* kCorrupted =
    "LoadImageStandardDDS: File could not be opened for reading (possibly corrupted?).";
// Reported for every header check the hostile-file test makes, from the magic through the DX10
// fields to level counts that don't fit the size.
constexpr const char* kInvalid = "ValidateStandardDDSImage: Invalid DDS file format.";

// The first character goes in the lowest byte, so "DDS " equals the file's first little-endian
// word; the uint8_t casts stop characters above 0x7F from sign-extending into the high bytes.
uint32_t FourCC(const char* text) {
    return uint32_t(uint8_t(text[0])) | uint32_t(uint8_t(text[1])) << 8 |
           uint32_t(uint8_t(text[2])) << 16 | uint32_t(uint8_t(text[3])) << 24;
}

// owned keeps the records alive; levels holds pointers to the objects they own, in the array form
// SaveImageStandardDDS takes.
struct Chain {
    std::vector<Record> owned;
    std::vector<TextureImage*> levels;
};

// Format 27 (BC5, DXGI 83 below) takes 16 bytes per 4x4 block and any other format 8. Sizes halve
// with a floor of 1: a 10x7 chain of five runs 10x7, 5x3, 2x1, 1x1, 1x1, and 10x7 in format 26
// needs 3x2 blocks, or 48 bytes.
Chain MakeChain(uint32_t format, uint32_t width, uint32_t height, uint32_t levelCount) {
    const uint32_t blockBytes = format == 27 ? 16 : 8;
    Chain chain;
    for (uint32_t i = 0; i < levelCount; ++i) {
        const uint32_t w = std::max(width >> i, 1u);
        const uint32_t h = std::max(height >> i, 1u);
        chain.owned.push_back(
            MakeRecord(format, w, h, (w + 3) / 4 * ((h + 3) / 4) * blockBytes, uint8_t(i * 13)));
        chain.levels.push_back(chain.owned.back().get());
    }
    return chain;
}

// Every call writes to the same "written.dds" in dir, replacing the last one; the chain test
// reopens that name itself. EXPECT rather than ASSERT lets the caller go on and read whatever the
// file holds.
Bytes Written(const TempDir& dir, Chain& chain) {
    const std::string path = dir.File("written.dds");
    char message[kMessageBufferSize] = "";
    EXPECT_TRUE(SaveImageStandardDDS(path.c_str(), chain.levels.data(),
                                     uint32_t(chain.levels.size()), message))
        << message;
    return ReadFileBytes(path);
}

// Exchanges the two 8-byte halves of each 16-byte block and leaves a trailing partial block alone.
// The swap undoes itself, so the same call maps a record's BC5 bytes to the file's order and a
// file's back to the record's.
Bytes Swapped(Bytes data) {
    for (size_t block = 0; block + 16 <= data.size(); block += 16) {
        std::swap_ranges(data.begin() + block, data.begin() + block + 8, data.begin() + block + 8);
    }
    return data;
}

// Expects the load to fail and returns the reader's message; eight slots cover the four-level
// chains the hostile test writes.
std::string LoadMessage(const std::string& path) {
    LevelArray array(8);
    char message[kMessageBufferSize] = "";
    EXPECT_FALSE(LoadImageStandardDDS(path.c_str(), array.levels.data(), false, message));
    return message;
}

TEST(StandardDDSWriter, HeadersFollowTheDirectXDocumentationForOneLevelAndAChain) {
    struct Case {
        uint32_t format;
        uint32_t levels;
        uint32_t flags;
        uint32_t caps;
        uint32_t dxgiFormat;
        uint32_t linearSize;
    };
    // Linear size is level 0's byte count: 10x7 is 3x2 blocks, so 48 for BC4 and 96 for BC5. Flags
    // 0x1007 (caps, height, width, pixel format) gain 0x80000 for linear size, and 0x20000 for the
    // mip count when there is a chain. Caps 0x1000 (texture) gain complex 0x8 and mipmap 0x400000
    // for a chain.
    const Case cases[] = {
        {26, 1, 0x81007, 0x1000, 80, 8 * 3 * 2},
        {26, 5, 0xA1007, 0x401008, 80, 8 * 3 * 2},
        {27, 1, 0x81007, 0x1000, 83, 16 * 3 * 2},
        {27, 5, 0xA1007, 0x401008, 83, 16 * 3 * 2},
    };
    TempDir dir;
    for (const Case& c : cases) {
        Chain chain = MakeChain(c.format, 10, 7, c.levels);
        const Bytes file = Written(dir, chain);
        const std::string label = std::to_string(c.format) + "/" + std::to_string(c.levels);
        // Magic, dwSize, dwFlags, height, width, linear size, depth, count.
        const uint32_t header[] = {FourCC("DDS "), 124, c.flags, 7, 10, c.linearSize, 0, c.levels};
        for (size_t i = 0; i < std::size(header); ++i) {
            EXPECT_EQ(Word(file, 4 * i), header[i]) << label << " word " << i;
        }
        // Offsets 32 to 75 are the eleven reserved words.
        for (size_t offset = 32; offset < 76; offset += 4) {
            EXPECT_EQ(Word(file, offset), 0u) << label << " reserved " << offset;
        }
        // The pixel format block starts here with its own size of 32.
        EXPECT_EQ(Word(file, 76), 32u) << label;
        EXPECT_EQ(Word(file, 80), 4u) << label;  // DDPF_FOURCC
        EXPECT_EQ(Word(file, 84), FourCC("DX10")) << label;
        // The RGB bit count and the four channel masks stay zero, since the format comes from the
        // FourCC.
        for (size_t offset = 88; offset < 108; offset += 4) {
            EXPECT_EQ(Word(file, offset), 0u) << label << " mask " << offset;
        }
        EXPECT_EQ(Word(file, 108), c.caps) << label;
        // Caps2 zero: neither a cube map nor a volume.
        EXPECT_EQ(Word(file, 112), 0u) << label;
        // DX10: the format, a 2-D texture, no flags, one element.
        const uint32_t extension[] = {c.dxgiFormat, 3, 0, 1, 0};
        for (size_t i = 0; i < std::size(extension); ++i) {
            EXPECT_EQ(Word(file, 128 + 4 * i), extension[i]) << label << " DX10 word " << i;
        }
        Bytes expectedData;
        for (TextureImage* level : chain.levels) {
            const Bytes data = RecordBytes(*level);
            // BC5 levels are stored with each block's halves swapped relative to the record; BC4
            // blocks have one half and go out as they are.
            const Bytes stored = c.format == 27 ? Swapped(data) : data;
            expectedData.insert(expectedData.end(), stored.begin(), stored.end());
        }
        EXPECT_EQ(Bytes(file.begin() + 148, file.end()), expectedData) << label;
    }
}

TEST(StandardDDSWriter, OtherTypesAreRefused) {
    TempDir dir;
    for (const uint32_t format : {1u, 22u, 23u, 24u, 25u}) {
        // Format 1 gets 64 bytes, four per pixel of 4x4; the others get one 8-byte block.
        Record image = MakeRecord(format, 4, 4, format == 1 ? 64 : 8);
        TextureImage* levels[] = {image.get()};
        const std::string path = dir.File("refused.dds");
        char message[kMessageBufferSize] = "";
        EXPECT_FALSE(SaveImageStandardDDS(path.c_str(), levels, 1, message));
        EXPECT_NE(std::strstr(message, "cannot be stored in a standard DDS file."), nullptr)
            << message;
        // A refused save must leave no file behind, not even an empty one.
        EXPECT_FALSE(std::filesystem::exists(path));
    }
}

TEST(StandardDDSReader, WrittenChainsReadBackLevelByLevel) {
    TempDir dir;
    for (const uint32_t format : {26u, 27u}) {
        // 37x29 over six levels runs 37x29, 18x14, 9x7, 4x3, 2x1, 1x1, so odd sizes and partial
        // edge blocks appear at each step.
        Chain chain = MakeChain(format, 37, 29, 6);
        Written(dir, chain);
        const std::string path = dir.File("written.dds");
        uint32_t levelCount = 0;
        // Validation reports the level count, so a caller can size the level array before loading.
        ASSERT_TRUE(ValidateStandardDDSImage(path.c_str(), &levelCount, nullptr));
        ASSERT_EQ(levelCount, 6u);
        LevelArray read(6);
        ASSERT_TRUE(LoadImageStandardDDS(path.c_str(), read.levels.data(), false, nullptr));
        for (uint32_t i = 0; i < 6; ++i) {
            EXPECT_EQ(read.levels[i].nFormat, format);
            EXPECT_EQ(read.levels[i].nWidth, chain.levels[i]->nWidth);
            EXPECT_EQ(read.levels[i].nHeight, chain.levels[i]->nHeight);
            EXPECT_EQ(RecordBytes(read.levels[i]), RecordBytes(*chain.levels[i])) << i;
        }
    }
}

// A legacy file: no DX10 header, the format named by the FourCC.
Bytes LegacyFile(const char* fourCC, uint32_t width, uint32_t height, const Bytes& data,
                 uint32_t mipCount = 0) {
    // A bare 128-byte header with no extension: flags 0x1007 omit the linear size, and the mip
    // count defaults to 0. Data follows directly at offset 128.
    Bytes file(128, 0);
    PutWord(file, 0, FourCC("DDS "));
    PutWord(file, 4, 124);
    PutWord(file, 8, 0x1007);
    PutWord(file, 12, height);
    PutWord(file, 16, width);
    PutWord(file, 28, mipCount);
    PutWord(file, 76, 32);
    PutWord(file, 80, 4);
    PutWord(file, 84, FourCC(fourCC));
    PutWord(file, 108, 0x1000);
    file.insert(file.end(), data.begin(), data.end());
    return file;
}

TEST(StandardDDSReader, LegacyFourCCsHoldRedFirstBlocks) {
    TempDir dir;
    // For 8x3, which is 2x1 blocks: two 8-byte BC4 blocks and two 16-byte BC5 blocks, filled with
    // different patterns so each case's bytes can't be mistaken for the other's.
    Bytes single(8 * 2);
    Bytes dual(16 * 2);
    for (size_t i = 0; i < dual.size(); ++i) {
        dual[i] = uint8_t(i * 5 + 1);
        if (i < single.size()) {
            single[i] = uint8_t(i * 3 + 2);
        }
    }
    const struct {
        const char* fourCC;
        const Bytes* data;
        uint32_t format;
    } cases[] = {
        {"ATI1", &single, 26}, {"BC4U", &single, 26}, {"ATI2", &dual, 27}, {"BC5U", &dual, 27}};
    for (const auto& c : cases) {
        const std::string path = dir.File("legacy.dds");
        WriteFileBytes(path, LegacyFile(c.fourCC, 8, 3, *c.data));
        LevelArray read(1);
        char message[kMessageBufferSize] = "";
        ASSERT_TRUE(LoadImageStandardDDS(path.c_str(), read.levels.data(), false, message))
            << c.fourCC << ": " << message;
        EXPECT_EQ(read.levels[0].nFormat, c.format) << c.fourCC;
        // The reader puts legacy BC5 blocks into the record's half order, the same swap the writer
        // undoes.
        EXPECT_EQ(RecordBytes(read.levels[0]), c.format == 27 ? Swapped(*c.data) : *c.data)
            << c.fourCC;
    }
}

TEST(StandardDDSReader, HostileFilesAreRefusedWithTheReadersMessage) {
    TempDir dir;
    struct Damage {
        const char* name;
        std::function<void(Bytes&)> apply;
        const char* message;
    };
    // Each damage hits a fresh 10x7, four-level BC4 file of 148 + 48 + 16 + 8 + 8 = 228 bytes.
    // Constants: DXGI 98 is BC7 and 81 signed BC4; caps2 0xFE00 covers the cube faces and 0x200000
    // a volume; dimension 4 is TEXTURE3D; misc flag 4 marks a cube.
    const Damage damages[] = {
        {"magic", [](Bytes& f) { f[0] = 'X'; }, kInvalid},
        {"header size", [](Bytes& f) { PutWord(f, 4, 120); }, kInvalid},
        {"no FourCC flag", [](Bytes& f) { PutWord(f, 80, 0x40); }, kInvalid},
        {"DXT5", [](Bytes& f) { PutWord(f, 84, FourCC("DXT5")); }, kInvalid},
        {"BC7", [](Bytes& f) { PutWord(f, 128, 98); }, kInvalid},
        {"BC4 signed", [](Bytes& f) { PutWord(f, 128, 81); }, kInvalid},
        {"cube map caps", [](Bytes& f) { PutWord(f, 112, 0xFE00); }, kInvalid},
        {"volume", [](Bytes& f) { PutWord(f, 112, 0x200000); }, kInvalid},
        {"3-D resource", [](Bytes& f) { PutWord(f, 132, 4); }, kInvalid},
        {"cube misc flag", [](Bytes& f) { PutWord(f, 136, 4); }, kInvalid},
        {"array of 2", [](Bytes& f) { PutWord(f, 140, 2); }, kInvalid},
        {"width 0", [](Bytes& f) { PutWord(f, 16, 0); }, kInvalid},
        {"more levels than 10 x 7 has", [](Bytes& f) { PutWord(f, 28, 5); }, kInvalid},
        {"no DX10 header", [](Bytes& f) { f.erase(f.begin() + 140, f.end()); }, kInvalid},
        {"level cut short", [](Bytes& f) { f.pop_back(); }, kCorrupted},
        {"stated size above the limit",
         [](Bytes& f) {
             // A 2^30 by 2^30 image has to be refused for its size before any data is read, or it
             // would be reported as cut short.
             PutWord(f, 12, 0x40000000);
             PutWord(f, 16, 0x40000000);
         },
         "LoadImageStandardDDS: Image too large."},
        {"size without its data", [](Bytes& f) { PutWord(f, 16, 10000); }, kCorrupted},
    };
    for (const Damage& damage : damages) {
        // 10x7 reaches 1x1 after four levels, so this chain is the most the reader accepts, and
        // the count of 5 above is one too many.
        Chain chain = MakeChain(26, 10, 7, 4);
        Bytes file = Written(dir, chain);
        damage.apply(file);
        const std::string path = dir.File("damaged.dds");
        WriteFileBytes(path, file);
        EXPECT_EQ(LoadMessage(path), damage.message) << damage.name;
    }
}

// Each 8-byte half of a BC4 or BC5 block decoded by libsquish as the alpha
// half of a DXT5 block, into red (the first half) and green.
Bytes SquishDecode(const uint8_t* blocks, uint32_t width, uint32_t height, bool twoChannels) {
    // DXT5 puts its alpha block in the first 8 bytes. Each BC half is copied there with the colour
    // half zeroed, and the decoded alpha of half 0 goes to red and of half 1 to green. Pixels of
    // edge blocks that fall outside the image are dropped; 13 wide needs 4 blocks and the last
    // covers x 12 to 15.
    Bytes rgba(size_t(width) * height * 4, 0);
    const size_t blockBytes = twoChannels ? 16 : 8;
    const uint32_t blocksAcross = (width + 3) / 4;
    for (uint32_t by = 0; by < (height + 3) / 4; ++by) {
        for (uint32_t bx = 0; bx < blocksAcross; ++bx) {
            const uint8_t* block = blocks + (size_t(by) * blocksAcross + bx) * blockBytes;
            for (uint32_t half = 0; half < (twoChannels ? 2u : 1u); ++half) {
                uint8_t dxt5[16] = {};
                std::memcpy(dxt5, block + 8 * half, 8);
                uint8_t decoded[64];
                squish::Decompress(decoded, dxt5, squish::kDxt5);
                for (uint32_t i = 0; i < 16; ++i) {
                    const uint32_t x = bx * 4 + i % 4;
                    const uint32_t y = by * 4 + i / 4;
                    if (x < width && y < height) {
                        rgba[(size_t(y) * width + x) * 4 + half] = decoded[4 * i + 3];
                    }
                }
            }
        }
    }
    return rgba;
}

// libsquish, an independent BC4/BC5 decoder, agrees with our decoder on the
// written file's levels: the halves are where BC5 expects them.
TEST(StandardDDSWriter, LibsquishDecodesTheLevelsAsOurDecoderDoes) {
    TempDir dir;
    for (const uint32_t format : {26u, 27u}) {
        // 13x6 is not a multiple of 4 either way, so edge blocks get compared too.
        const uint32_t width = 13;
        const uint32_t height = 6;
        Record source(CreateTextureImage());
        ASSERT_TRUE(LoadBlankImage(source.get(), width, height, nullptr));
        for (uint32_t i = 0; i < width * height * 4; ++i) {
            // Multiplying by 37 and mixing in i>>3 gives varied bytes in every channel, so the
            // blocks don't fall back to flat endpoints.
            source->pData[i] = uint8_t((i * 37) ^ (i >> 3));
        }
        Record level(CreateTextureImage());
        ASSERT_TRUE(Compress(source.get(), level.get(), format, width, height, nullptr));
        TextureImage* levels[] = {level.get()};
        const std::string path = dir.File("decoded.dds");
        ASSERT_TRUE(SaveImageStandardDDS(path.c_str(), levels, 1, nullptr));
        const Bytes file = ReadFileBytes(path);
        // Level data starts right after the 148 bytes of header and extension.
        const Bytes theirs = SquishDecode(&file[148], width, height, format == 27);
        Record ours(CreateTextureImage());
        ASSERT_TRUE(Decompress(level.get(), ours.get(), width, height, nullptr));
        for (uint32_t i = 0; i < width * height; ++i) {
            for (uint32_t channel = 0; channel < (format == 26 ? 1u : 2u); ++channel) {
                // A tolerance of 1 allows for the two decoders rounding the interpolated values
                // differently; BC4 is compared on red only, BC5 on red and green.
                EXPECT_NEAR(int(ours->pData[4 * i + channel]), int(theirs[4 * i + channel]), 1)
                    << "format " << format << " pixel " << i << " channel " << channel;
            }
        }
    }
}

}  // namespace
