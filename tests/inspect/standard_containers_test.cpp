// info, decode and compare on KTX 2 and standard DDS files through the real
// executables: the header, descriptor, key/value data and level index of
// the files VostrelCmd writes, each deviation of a damaged file named, and
// decode and compare giving what they give for the KTX file.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <cstdlib>

#include "inspect_fixtures.h"
#include "temp_dir.h"

namespace {

using Json = nlohmann::json;
using Lines = std::vector<std::string>;

// Reads a little-endian 32-bit word: the bytes 01 02 03 04 give 0x04030201.
uint32_t WordAt(const Bytes& bytes, size_t offset) {
    return uint32_t(bytes[offset]) | uint32_t(bytes[offset + 1]) << 8 |
           uint32_t(bytes[offset + 2]) << 16 | uint32_t(bytes[offset + 3]) << 24;
}

// Writes the low 32 bits at offset and the high 32 bits four bytes later; LongAt reads them back
// in the same order.
void PutLong(Bytes& bytes, size_t offset, uint64_t value) {
    PutWord(bytes, offset, uint32_t(value));
    PutWord(bytes, offset + 4, uint32_t(value >> 32));
}

uint64_t LongAt(const Bytes& bytes, size_t offset) {
    return uint64_t(WordAt(bytes, offset)) | uint64_t(WordAt(bytes, offset + 4)) << 32;
}

// The 37 x 29 picture is not a multiple of 4 in either direction, so edge blocks are partly
// outside the image and level sizes round up.
class StandardInfo : public ::testing::Test {
  protected:
    void SetUp() override { WritePicture(m_dir.File("in.tga"), PatternPicture(37, 29)); }

    // When zstd is given, VOSTREL_ZSTD is set only around MakeTexture. It is unset afterwards in
    // every case, so no later call picks up a value from an earlier one.
    std::string Make(const std::string& name, const std::string& type, const char* zstd = nullptr) {
        if (zstd != nullptr) {
            setenv("VOSTREL_ZSTD", zstd, 1);
        }
        MakeTexture(m_dir.File("in.tga"), m_dir.File(name), type, {"yes"});
        unsetenv("VOSTREL_ZSTD");
        return m_dir.File(name);
    }

    // A wrong exit status is reported without stopping the test, and the output is parsed anyway.
    Json InfoJson(const std::string& path, int expectedStatus) {
        const ProcessResult run = RunVostrelInspect({"info", path, "--json"});
        EXPECT_EQ(run.exitStatus, expectedStatus) << path << run.errorOutput;
        return Json::parse(run.output);
    }

    TempDir m_dir;
};

TEST_F(StandardInfo, KTX2FilesAreDescribedFieldByFieldAndConform) {
    const std::string path = Make("xy.ktx2", "3DC XY", "7");
    const Json info = InfoJson(path, 0);
    EXPECT_EQ(info["container"], "KTX2");
    EXPECT_EQ(info["standard"], "KTX 2.0");
    EXPECT_EQ(info["conforms"], true);
    EXPECT_EQ(info["deviations"], Json::array());
    EXPECT_EQ(info["readable"], true);
    EXPECT_EQ(info["levels_read"], 6);
    EXPECT_EQ(info["format"]["name"], "3DC XY");
    EXPECT_EQ(info["supercompression"], "Zstandard");
    const Json& header = info["header"];
    EXPECT_EQ(header["vkFormat"]["value"], 141);
    EXPECT_EQ(header["vkFormat"]["meaning"], "VK_FORMAT_BC5_UNORM_BLOCK, read as 3DC XY");
    EXPECT_EQ(header["supercompressionScheme"]["value"], 2);
    EXPECT_EQ(header["levelCount"]["value"], 6);
    EXPECT_EQ(header["sgdByteLength"]["size"], 8);
    const Json& descriptor = info["data_format_descriptor"];
    EXPECT_EQ(descriptor["colorModel"]["value"], 132);
    EXPECT_EQ(descriptor["colorModel"]["meaning"], "KHR_DF_MODEL_BC5");
    EXPECT_EQ(descriptor["transferFunction"]["meaning"], "KHR_DF_TRANSFER_LINEAR");
    EXPECT_EQ(descriptor["bytesPlane0"]["value"], 16);
    EXPECT_EQ(descriptor["sample1.bitOffset"]["value"], 64);
    EXPECT_EQ(descriptor["sample1.channelType"]["meaning"], "KHR_DF_CHANNEL_BC5_GREEN");
    EXPECT_EQ(descriptor["sample0.sampleUpper"]["value"], 4294967295u);
    ASSERT_EQ(info["key_values"].size(), 2u);
    EXPECT_EQ(info["key_values"][0]["key"], "KTXorientation");
    EXPECT_EQ(info["key_values"][0]["text"], "rd");
    EXPECT_EQ(info["key_values"][1]["key"], "KTXwriter");
    EXPECT_EQ(info["key_values"][1]["text"], "VostrelCmd v0.01.00");
    ASSERT_EQ(info["levels"].size(), 6u);
    // Levels halve with rounding down: 37 x 29, 18 x 14, 9 x 7, 4 x 3, 2 x 1, 1 x 1. In 16-byte
    // blocks that is 10 x 8, 5 x 4 and 3 x 2 blocks, then one block each for the last three
    // levels.
    const uint64_t sizes[] = {10 * 8 * 16, 5 * 4 * 16, 3 * 2 * 16, 16, 16, 16};
    for (size_t i = 0; i < 6; ++i) {
        EXPECT_EQ(info["levels"][i]["uncompressed_byte_length"], sizes[i]) << i;
        EXPECT_EQ(info["levels"][i]["expected_size"], sizes[i]) << i;
        EXPECT_EQ(info["levels"][i]["complete"], true) << i;
    }

    const ProcessResult text = RunVostrelInspect({"info", Make("etc1.ktx2", "ETC1 RGB8")});
    EXPECT_EQ(text.exitStatus, 0) << text.errorOutput;
    // The second file is ETC1 in KTX2 with no supercompression, checked only through the text
    // report.
    for (const char* expected :
         {"(KTX2, ", "vkFormat                148",
          "VK_FORMAT_ETC2_R8G8B8_SRGB_BLOCK, read as ETC1 RGB8", "Data format descriptor:\n",
          "KHR_DF_TRANSFER_SRGB", "KHR_DF_CHANNEL_ETC2_COLOR", "Supercompression: none\n",
          "byteLength  uncompressed    expected", "Verdict: conforms to KTX 2.0\n",
          "VostrelCmd's reader: reads 6 levels\n"}) {
        EXPECT_NE(text.output.find(expected), std::string::npos) << expected << "\n" << text.output;
    }
}

TEST_F(StandardInfo, DamagedKTX2FilesNameEachDeviation) {
    const Bytes file = ReadBytes(Make("x.ktx2", "3DC X"));
    // dfd is dfdByteOffset, read from header offset 48. level0 is level 0's byteOffset, the first
    // word of the level index at 80, whose entries hold byteOffset, byteLength and
    // uncompressedByteLength as 8 bytes each.
    const uint32_t dfd = WordAt(file, 48);
    const uint64_t level0 = LongAt(file, 80);
    // The deviations a case names first; the level count's case goes on to
    // read the descriptor's bytes as a seventh level index entry.
    struct Case {
        const char* name;
        Bytes bytes;
        Lines deviations;
    };
    // Returns a changed copy of the undamaged file, so each case applies exactly one edit.
    auto with = [&](auto change) {
        Bytes changed = file;
        change(changed);
        return changed;
    };
    // With 7 levels, the index of 24-byte entries runs from 80 to 80 + 7 * 24 = 248, past the
    // descriptor at 224. Byte dfd + 12 is colorModel and dfd + 14 is transferFunction. Offset 96
    // is level 0's uncompressedByteLength, and 72 is sgdByteLength. In the misaligned case the
    // file grows by 4 bytes so the moved data still fits, and cutting 10 bytes shortens level 0,
    // the last data in the file.
    const Case cases[] = {
        {"level count",
         with([](Bytes& f) { PutWord(f, 40, 7); }),
         {"levelCount: 7, more than the 6 levels that a 37 x 29 texture can have",
          "dfdByteOffset: 224, but the descriptor follows the level index, at 248"}},
        {"colour model",
         with([dfd](Bytes& f) { f[dfd + 12] = 131 + 30; }),
         {"data format descriptor: colorModel 161, but VK_FORMAT_BC4_UNORM_BLOCK has 131"}},
        {"transfer",
         with([dfd](Bytes& f) { f[dfd + 14] = 2; }),
         {"data format descriptor: transferFunction 2, but VK_FORMAT_BC4_UNORM_BLOCK has 1"}},
        {"uncompressed length",
         with([](Bytes& f) { PutLong(f, 96, 8); }),
         {"level 0 (37 x 29): uncompressedByteLength 8, but VK_FORMAT_BC4_UNORM_BLOCK data of "
          "that size is 640 bytes",
          "level 0 (37 x 29): byteLength 640 differs from uncompressedByteLength 8 without "
          "supercompression"}},
        {"misaligned level",
         with([level0](Bytes& f) {
             PutLong(f, 80, level0 + 4);
             f.resize(f.size() + 4, 0);
         }),
         {"level 0 (37 x 29): byteOffset " + std::to_string(level0 + 4) +
          " is not a multiple of 8"}},
        {"left over",
         with([](Bytes& f) { f.resize(f.size() + 5, 0); }),
         {"5 bytes are left over after the end of level 0's data"}},
        {"global data",
         with([](Bytes& f) { PutLong(f, 72, 16); }),
         {"sgdByteOffset 0, sgdByteLength 16: only BasisLZ has global data"}},
        {"cut short",
         with([](Bytes& f) { f.erase(f.end() - 10, f.end()); }),
         {"level 0 (37 x 29): its 640 bytes at offset " + std::to_string(level0) +
          " run past the end of the file"}},
    };
    for (const Case& c : cases) {
        const std::string path = m_dir.File("damaged.ktx2");
        WriteBytes(path, c.bytes);
        const Json info = InfoJson(path, 1);
        Lines found = info["deviations"].get<Lines>();
        // Only the first two deviations of the level-count case are compared, so the found list is
        // cut down to that length.
        if (std::string(c.name) == "level count") {
            found.resize(std::min(found.size(), c.deviations.size()));
        }
        EXPECT_EQ(found, c.deviations) << c.name;
        EXPECT_EQ(info["conforms"], false) << c.name;
    }
}

TEST_F(StandardInfo, StandardDDSFilesAreCheckedAgainstTheDirectXLayout) {
    const std::string path = Make("xy.dds", "3DC XY");
    const Json info = InfoJson(path, 0);
    EXPECT_EQ(info["container"], "standard DDS");
    EXPECT_EQ(info["conforms"], true);
    EXPECT_EQ(info["levels_read"], 6);
    EXPECT_EQ(info["header"]["dxgiFormat"]["value"], 83);
    EXPECT_EQ(info["header"]["dxgiFormat"]["meaning"], "DXGI_FORMAT_BC5_UNORM, read as 3DC XY");
    EXPECT_EQ(info["header"]["resourceDimension"]["meaning"], "2-D texture");
    EXPECT_EQ(info["header"]["arraySize"]["value"], 1);
    EXPECT_EQ(info["levels"].size(), 6u);

    // Each of the two edits must produce exactly one deviation, listed in header order.
    Bytes broken = ReadBytes(path);
    PutWord(broken, 8, 0x81007);  // no DDSD_MIPMAPCOUNT
    PutWord(broken, 140, 0);      // no array element
    WriteBytes(m_dir.File("broken.dds"), broken);
    const Json damaged = InfoJson(m_dir.File("broken.dds"), 1);
    EXPECT_EQ(damaged["deviations"].get<Lines>(),
              (Lines{"dwMipMapCount is 6, but dwFlags lacks DDSD_MIPMAPCOUNT",
                     "arraySize: 0, but a texture has at least one element"}));
}

TEST_F(StandardInfo, KTX1FileWithMoreLevelsThanItsSizeAllowsDeviates) {
    const std::string ktx = Make("x.ktx", "3DC X");
    Bytes file = ReadBytes(ktx);
    // A seventh 1 x 1 level, as the tool wrote for a shrunk chain before.
    PutWord(file, 56, 7);
    // Appends a seventh record: an imageSize word of 8 followed by 8 data bytes.
    for (const uint8_t byte : {8, 0, 0, 0, 1, 2, 3, 4, 5, 6, 7, 8}) {
        file.push_back(byte);
    }
    WriteBytes(m_dir.File("seven.ktx"), file);
    const Json info = InfoJson(m_dir.File("seven.ktx"), 1);
    EXPECT_EQ(info["deviations"].get<Lines>(),
              (Lines{"numberOfMipmapLevels: 7, more than the 6 levels that a 37 x 29 texture can "
                     "have"}));
}

// For each type, the KTX file's sheet and compare figures are the reference. A plain KTX2 file, a
// KTX2 file written with VOSTREL_ZSTD set to "4" and, for types other than ETC1, a DDS file must
// decode to byte-identical sheets and give the same levels, chain and type.
TEST_F(StandardInfo, DecodeAndCompareReadKTX2AndDDSAsTheKTXFile) {
    for (const char* type : {"ETC1 RGB8", "3DC X", "3DC XY"}) {
        const std::string ktx = Make("same.ktx", type);
        std::vector<std::string> others = {Make("same.ktx2", type), Make("packed.ktx2", type, "4")};
        if (std::string(type) != "ETC1 RGB8") {
            others.push_back(Make("same.dds", type));
        }
        // Both sheet paths are reused and overwritten on each iteration, so each comparison reads
        // the files just written.
        const std::string sheet = m_dir.File("ktx-sheet.png");
        ASSERT_EQ(RunVostrelInspect({"decode", ktx, sheet, "--sheet"}).exitStatus, 0);
        const ProcessResult reference =
            RunVostrelInspect({"compare", m_dir.File("in.tga"), ktx, "--json"});
        ASSERT_EQ(reference.exitStatus, 0) << reference.errorOutput;
        const Json expected = Json::parse(reference.output);
        for (const std::string& other : others) {
            const std::string otherSheet = m_dir.File("other-sheet.png");
            const ProcessResult decoded =
                RunVostrelInspect({"decode", other, otherSheet, "--sheet"});
            ASSERT_EQ(decoded.exitStatus, 0) << other << decoded.errorOutput;
            EXPECT_EQ(ReadBytes(otherSheet), ReadBytes(sheet)) << other;
            const ProcessResult compared =
                RunVostrelInspect({"compare", m_dir.File("in.tga"), other, "--json"});
            ASSERT_EQ(compared.exitStatus, 0) << other << compared.errorOutput;
            const Json figures = Json::parse(compared.output);
            EXPECT_EQ(figures["levels"], expected["levels"]) << other;
            EXPECT_EQ(figures["chain"], expected["chain"]) << other;
            EXPECT_EQ(figures["texture"]["type"], expected["texture"]["type"]) << other;
        }
    }
}

}  // namespace
