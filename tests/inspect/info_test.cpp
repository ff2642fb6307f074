// info through the real executable: files VostrelCmd writes conform, broken
// ones fail with each deviation named, and hostile ones are described
// without harm.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdlib>
#include <sstream>

#include "inspect_fixtures.h"
#include "shared.h"
#include "temp_dir.h"

namespace {

using Json = nlohmann::json;
using Lines = std::vector<std::string>;

// Each test starts with a fresh TempDir holding a 16 x 8 pattern picture and an ETC1 KTX file made
// from it. m_etc1 keeps that file's bytes, and the damaged variants below are built from it. The
// tests expect the file to have a 64-byte header, no key/value data and 5 levels, from 16 x 8 down
// to 1 x 1.
class Info : public ::testing::Test {
  protected:
    void SetUp() override {
        WritePicture(m_dir.File("in.tga"), PatternPicture(16, 8));
        MakeTexture(m_dir.File("in.tga"), m_dir.File("etc1.ktx"), "ETC1 RGB8", {"yes"});
        m_etc1 = ReadBytes(m_dir.File("etc1.ktx"));
    }

    // Writes bytes as a file and runs info on it.
    ProcessResult InfoOn(const Bytes& bytes, bool json = false) {
        // Every call writes to the same broken.ktx path, so each run replaces the file from the
        // run before, and the expected error messages name this path.
        const std::string path = m_dir.File("broken.ktx");
        WriteBytes(path, bytes);
        return json ? RunVostrelInspect({"info", path, "--json"})
                    : RunVostrelInspect({"info", path});
    }

    TempDir m_dir;
    Bytes m_etc1;
};

// Collects the lines indented by two spaces that directly follow the "Verdict: does not conform"
// line, with the indent removed. The result is empty when the report has no such verdict, which is
// how a test can tell that a conforming report lists no deviations.
Lines DeviationLines(const std::string& report) {
    Lines lines;
    const size_t verdict = report.find("Verdict: does not conform");
    if (verdict == std::string::npos) {
        return lines;
    }
    // Starts at the first character after the verdict line.
    size_t start = report.find('\n', verdict) + 1;
    // The list ends at the first line that does not begin with two spaces. At the very end of the
    // report, compare sees an empty tail that differs from "  ", so the loop stops there too.
    while (report.compare(start, 2, "  ") == 0) {
        const size_t end = report.find('\n', start);
        lines.push_back(report.substr(start + 2, end - start - 2));
        start = end + 1;
    }
    return lines;
}

// For each type the tool writes, the JSON report must name the type, conform, and place five
// levels exactly where a packed chain of 4 x 4 blocks puts them. The text report for the same file
// must then show the field name, the type, the verdict and the reader's level count.
TEST_F(Info, EveryTypeTheToolWritesConformsAndIsNamed) {
    for (const TextureType& type : kTextureTypes) {
        SCOPED_TRACE(type.name);
        const std::string path = m_dir.File("typed.ktx");
        MakeTexture(m_dir.File("in.tga"), path, type.name, {"yes"});
        const ProcessResult json = RunVostrelInspect({"info", path, "--json"});
        ASSERT_EQ(json.exitStatus, 0) << json.errorOutput;
        EXPECT_EQ(json.errorOutput, "");
        const Json document = Json::parse(json.output);
        EXPECT_EQ(document["container"], "KTX");
        EXPECT_EQ(document["format"]["code"], type.format);
        EXPECT_EQ(document["format"]["name"], type.name);
        EXPECT_EQ(document["header"]["glInternalFormat"]["meaning"], type.name);
        EXPECT_EQ(document["header"]["pixelWidth"]["value"], 16);
        EXPECT_EQ(document["header"]["numberOfMipmapLevels"]["value"], 5);
        EXPECT_EQ(document["conforms"], true);
        EXPECT_EQ(document["deviations"], Json::array());
        EXPECT_EQ(document["readable"], true);
        EXPECT_EQ(document["levels_read"], 5);
        ASSERT_EQ(document["levels"].size(), 5u);
        // Only format codes 22, 24 and 27 are given 16 bytes per 4 x 4 block; every other type
        // gets 8.
        const uint32_t blockBytes =
            type.format == 22 || type.format == 24 || type.format == 27 ? 16 : 8;
        const uint32_t widths[] = {16, 8, 4, 2, 1};
        const uint32_t heights[] = {8, 4, 2, 1, 1};
        // Level 0 is expected directly after the 64-byte header, so these files carry no key/value
        // data.
        uint64_t offset = 64;
        for (size_t i = 0; i < 5; ++i) {
            const Json& level = document["levels"][i];
            // Each dimension is rounded up to whole blocks, so even a 1 x 1 level takes a full
            // block. For an 8-byte type, level 0 (16 x 8) is 4 x 2 blocks, which is 64 bytes.
            const uint64_t bytes =
                uint64_t((widths[i] + 3) / 4) * ((heights[i] + 3) / 4) * blockBytes;
            EXPECT_EQ(level["width"], widths[i]);
            EXPECT_EQ(level["height"], heights[i]);
            // The reported offset is where the level's 4-byte imageSize word starts. Each level
            // adds that word plus its data, so for 8-byte blocks the offsets are 64, 132, 152, 164
            // and 176.
            EXPECT_EQ(level["offset"], offset);
            EXPECT_EQ(level["image_size"], bytes);
            EXPECT_EQ(level["expected_size"], bytes);
            offset += 4 + bytes;
        }
        // After the loop, offset is one past the last level's data, which must be the whole file:
        // 188 bytes for 8-byte blocks.
        EXPECT_EQ(document["file_size"], offset);

        const ProcessResult text = RunVostrelInspect({"info", path});
        EXPECT_EQ(text.exitStatus, 0);
        EXPECT_NE(text.output.find("  glInternalFormat "), std::string::npos);
        EXPECT_NE(text.output.find(std::string("  ") + type.name + "\n"), std::string::npos);
        EXPECT_NE(text.output.find("Verdict: conforms to KTX 1.1\n"), std::string::npos);
        EXPECT_NE(text.output.find("VostrelCmd's reader: reads 5 levels\n"), std::string::npos);
    }
}

// The line of report that begins with prefix, without its newline; empty
// when there is none.
std::string LineStartingWith(const std::string& report, const std::string& prefix) {
    size_t start = 0;
    while (start < report.size()) {
        const size_t end = report.find('\n', start);
        const std::string line = report.substr(start, end - start);
        if (line.compare(0, prefix.size(), prefix) == 0) {
            return line;
        }
        // A last line without a newline leaves end at npos, so start jumps to the end of the
        // report instead of wrapping back to zero.
        start = end == std::string::npos ? report.size() : end + 1;
    }
    return "";
}

// Splits on any whitespace, so tests can check the contents of report columns without depending on
// their widths or padding.
Lines Tokens(const std::string& line) {
    Lines tokens;
    std::istringstream in(line);
    for (std::string token; in >> token;) {
        tokens.push_back(token);
    }
    return tokens;
}

TEST_F(Info, TextReportListsFieldsKeyValuesAndLevels) {
    // keyAndValueByteSize is 23: "KTXorientation" (14 bytes), NUL, "S=r,T=d" (7 bytes), NUL. The
    // padding byte pushed after the loop brings the entry to 4 + 23 + 1 = 28 bytes, a multiple of
    // 4.
    Bytes entry = {23, 0, 0, 0};
    // The explicit length of 23 keeps both embedded NULs, which the C-string constructor alone
    // would cut off at the first one.
    for (const char c : std::string("KTXorientation\0S=r,T=d\0", 23)) {
        entry.push_back(uint8_t(c));
    }
    entry.push_back(0);
    // The header is copied and bytesOfKeyValueData at offset 60 is set to 28. The entry is then
    // spliced in between the header and the level data, so every level moves 28 bytes later in the
    // file.
    Bytes file(m_etc1.begin(), m_etc1.begin() + 64);
    PutWord(file, 60, uint32_t(entry.size()));
    file.insert(file.end(), entry.begin(), entry.end());
    file.insert(file.end(), m_etc1.begin() + 64, m_etc1.end());
    const ProcessResult run = InfoOn(file);
    EXPECT_EQ(run.exitStatus, 0) << run.output << run.errorOutput;
    EXPECT_EQ(Tokens(LineStartingWith(run.output, "      28  glInternalFormat")),
              (Lines{"28", "glInternalFormat", "0x8D64", "ETC1", "RGB8"}));
    EXPECT_EQ(Tokens(LineStartingWith(run.output, "      60  bytesOfKeyValueData")),
              (Lines{"60", "bytesOfKeyValueData", "28"}));
    EXPECT_NE(run.output.find("Key/value data (1 entry):\n"), std::string::npos) << run.output;
    EXPECT_EQ(Tokens(LineStartingWith(run.output, "      64  KTXorientation")),
              (Lines{"64", "KTXorientation", "\"S=r,T=d\""}));
    EXPECT_NE(run.output.find("Levels (5):\n"), std::string::npos);
    // Level 0's row: 16 x 8, then 92 (64 + 28) where its record starts, then 64 as both its
    // imageSize and its expected size.
    EXPECT_EQ(Tokens(LineStartingWith(run.output, "      0 ")),
              (Lines{"0", "16", "x", "8", "92", "64", "64"}));
    // Level 4 is the last record, so its size word and 8 data bytes are the file's final 12 bytes.
    EXPECT_EQ(Tokens(LineStartingWith(run.output, "      4 ")),
              (Lines{"4", "1", "x", "1", std::to_string(file.size() - 12), "8", "8"}));
}

// A damaged file, paired with the deviation lines that info must print for it, in order.
struct BrokenCase {
    const char* name;
    Bytes file;
    Lines deviations;
};

// Takes the file by value, so each case edits its own copy and m_etc1 is left unchanged.
Bytes With(Bytes file, size_t offset, uint32_t value) {
    PutWord(file, offset, value);
    return file;
}

// Growing the file pads it with 0x77 bytes; shrinking cuts bytes off the end.
Bytes Resized(Bytes file, size_t size) {
    file.resize(size, 0x77);
    return file;
}

TEST_F(Info, BrokenFilesNameEachDeviationAndFail) {
    Bytes badIdentifier = m_etc1;
    // Byte 6 is the second '1' of the version "11", so the identifier reads "10" instead.
    badIdentifier[6] = '0';
    const size_t size = m_etc1.size();
    // The offsets are header words: 12 endianness, 20 glTypeSize, 32 glBaseInternalFormat, 56
    // numberOfMipmapLevels. "level size" rewrites the last level's imageSize word (size - 12) to
    // 12 and grows the file by 4 bytes so the data is still all there, leaving the size mismatch
    // as the only deviation. "levels missing" claims 7 levels while the file ends after 5, which
    // yields two lines.
    const BrokenCase cases[] = {
        {"identifier",
         badIdentifier,
         {"identifier: AB 4B 54 58 20 31 30 BB 0D 0A 1A 0A, but KTX 1.1's is AB 4B 54 58 20 31 31 "
          "BB 0D 0A 1A 0A"}},
        {"endianness",
         With(m_etc1, 12, 0x12345678),
         {"endianness: 0x12345678 is neither 0x04030201 (little-endian) nor 0x01020304 "
          "(big-endian)"}},
        {"glTypeSize", With(m_etc1, 20, 4), {"glTypeSize: 4, but ETC1 RGB8 data needs 1"}},
        {"glBaseInternalFormat",
         With(m_etc1, 32, 0x1908),
         {"glBaseInternalFormat: 0x1908, but ETC1 RGB8 needs 0x1907 (GL_RGB)"}},
        {"level size",
         Resized(With(m_etc1, size - 12, 12), size + 4),
         {"level 4 (1 x 1): imageSize 12, but ETC1 RGB8 data of that size is 8 bytes"}},
        {"bytes missing",
         Resized(m_etc1, size - 3),
         {"level 4 (1 x 1): the file ends 3 bytes before the end of its data"}},
        {"bytes left over",
         Resized(m_etc1, size + 6),
         {"6 bytes are left over after the last level"}},
        {"levels missing",
         With(m_etc1, 56, 7),
         {"numberOfMipmapLevels: 7, more than the 5 levels that a 16 x 8 texture can have",
          "levels 5 to 6 are missing: the file ends at byte " + std::to_string(size)}},
        {"cut inside the header",
         Resized(m_etc1, 30),
         {"the file is 30 bytes long, shorter than the 64-byte KTX header"}},
    };
    for (const BrokenCase& c : cases) {
        SCOPED_TRACE(c.name);
        const ProcessResult run = InfoOn(c.file);
        // Non-conformance gives exit status 1 and one line on stderr with the deviation count,
        // "deviation" singular only for a count of 1.
        EXPECT_EQ(run.exitStatus, 1);
        EXPECT_EQ(DeviationLines(run.output), c.deviations) << run.output;
        EXPECT_EQ(run.errorOutput,
                  "VostrelInspect: " + m_dir.File("broken.ktx") +
                      ": does not conform to KTX 1.1 (" + std::to_string(c.deviations.size()) +
                      (c.deviations.size() == 1 ? " deviation)\n" : " deviations)\n"));
        // The JSON report must carry the same deviation strings as the text one.
        const ProcessResult json = InfoOn(c.file, true);
        EXPECT_EQ(json.exitStatus, 1);
        const Json document = Json::parse(json.output);
        EXPECT_EQ(document["conforms"], false);
        EXPECT_EQ(document["deviations"].get<Lines>(), c.deviations);
    }
}

TEST_F(Info, ConformingFilesTheReaderRefusesFailWithItsMessage) {
    // The whole file byte-swapped, as a big-endian writer makes it.
    Bytes swapped = m_etc1;
    // Reverses every 4-byte group after the 12-byte identifier, including the endianness word. The
    // condition offset + 4 <= size keeps the loop inside the file.
    for (size_t offset = 12; offset + 4 <= swapped.size(); offset += 4) {
        std::swap(swapped[offset], swapped[offset + 3]);
        std::swap(swapped[offset + 1], swapped[offset + 2]);
    }
    const ProcessResult run = InfoOn(swapped);
    EXPECT_EQ(run.exitStatus, 1);
    // Conformance and readability are judged separately: the verdict still says the file conforms
    // and notes that it is big-endian, yet the exit status is 1 and stderr carries the reader's
    // refusal.
    EXPECT_NE(run.output.find("Verdict: conforms to KTX 1.1\n"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("  the file is big-endian"), std::string::npos);
    EXPECT_EQ(run.errorOutput, "VostrelInspect: " + m_dir.File("broken.ktx") +
                                   ": VostrelCmd's reader refuses it: ValidateKTXImage: Invalid "
                                   "KTX file format.\n");
    const Json document = Json::parse(InfoOn(swapped, true).output);
    EXPECT_EQ(document["readable"], false);
    EXPECT_EQ(document["reader_message"], "ValidateKTXImage: Invalid KTX file format.");
    // The levels are still worked out from the byte-swapped header, down to level 4's width of 1.
    EXPECT_EQ(document["levels"][4]["width"], 1);
}

TEST_F(Info, HostileHeadersAreDescribedWithoutHarm) {
    // Claims 0xFFFFFFFC bytes of key/value data, a multiple of 4 just below the 32-bit limit, far
    // beyond the end of the file.
    Bytes entriesPastEverything = With(m_etc1, 60, 0xFFFFFFFC);
    // Header plus 4096 zero bytes declared as key/value data. Each zero size word is an empty
    // 4-byte entry, so info must walk 1024 entries.
    Bytes manyEntries(m_etc1.begin(), m_etc1.begin() + 64);
    PutWord(manyEntries, 60, 4096);
    manyEntries.resize(64 + 4096, 0);  // 1024 entries of no bytes
    // The cases are: 0xFFFFFFFF width and height; internal format 0x1908 with a width of 2^31;
    // 0xFFFFFFFF levels; a 0xFFFFFFFF imageSize for level 0; the two key/value files above; and a
    // file holding only the identifier.
    const Bytes cases[] = {
        With(With(m_etc1, 36, 0xFFFFFFFF), 40, 0xFFFFFFFF),
        With(With(m_etc1, 28, 0x1908), 36, 0x80000000),
        With(m_etc1, 56, 0xFFFFFFFF),
        With(m_etc1, 64, 0xFFFFFFFF),
        entriesPastEverything,
        manyEntries,
        Bytes(m_etc1.begin(), m_etc1.begin() + 12),
    };
    for (const Bytes& file : cases) {
        const ProcessResult run = InfoOn(file, true);
        EXPECT_EQ(run.exitStatus, 1) << run.errorOutput;
        const Json document = Json::parse(run.output);
        EXPECT_EQ(document["conforms"], false);
        // However many levels the header claims, the report lists at most 32.
        EXPECT_LE(document["levels"].size(), 32u);
        // Stderr must hold exactly one line, the summary, whatever the damage.
        EXPECT_EQ(std::count(run.errorOutput.begin(), run.errorOutput.end(), '\n'), 1);
    }
}

TEST_F(Info, DDSFilesAreCheckedAgainstTheDialect) {
    // Each level gets its own PixelLayout to point at before loading, and the layouts vector must
    // outlive the levels until the DDS file is written.
    std::vector<PixelLayout> layouts(5);
    std::vector<TextureImage> levels(5);
    for (size_t i = 0; i < levels.size(); ++i) {
        levels[i].pPixelLayout = &layouts[i];
    }
    ASSERT_TRUE(LoadImageKTX(m_dir.File("etc1.ktx").c_str(), levels.data(), false, nullptr));
    std::vector<TextureImage*> pointers;
    for (TextureImage& level : levels) {
        pointers.push_back(&level);
    }
    const std::string path = m_dir.File("etc1.dds");
    ASSERT_TRUE(SaveImageDDS(path.c_str(), pointers.data(), 5, nullptr));
    for (TextureImage& level : levels) {
        // The level buffers are released with free once the DDS file has been saved.
        std::free(level.pData);
    }
    ProcessResult run = RunVostrelInspect({"info", path, "--json"});
    ASSERT_EQ(run.exitStatus, 0) << run.errorOutput;
    Json document = Json::parse(run.output);
    EXPECT_EQ(document["container"], "DDS");
    EXPECT_EQ(document["standard"], "VostrelCmd's DDS dialect");
    EXPECT_EQ(document["format"]["name"], "ETC1 RGB8");
    EXPECT_EQ(document["header"]["ddspf.dwFourCC"]["meaning"], "'ETC1': ETC1 RGB8");
    EXPECT_EQ(document["levels"].size(), 5u);
    // All five levels are described, but VostrelCmd's reader reads only one of them from this DDS
    // file.
    EXPECT_EQ(document["levels_read"], 1);

    Bytes broken = ReadBytes(path);
    // Offset 20 is dwPitchOrLinearSize, which should be 64, the size of level 0. Writing 65 and
    // dropping the file's last byte produce one deviation each, in that order.
    PutWord(broken, 20, 65);
    broken.pop_back();
    WriteBytes(path, broken);
    run = RunVostrelInspect({"info", path});
    EXPECT_EQ(run.exitStatus, 1);
    EXPECT_EQ(DeviationLines(run.output),
              (Lines{"dwPitchOrLinearSize: 65, but ETC1 RGB8 data of 16 x 8 is 64 bytes",
                     "level 4 (1 x 1): the file ends 1 bytes before the end of its data"}));
    EXPECT_EQ(run.errorOutput,
              "VostrelInspect: " + path +
                  ": does not conform to VostrelCmd's DDS dialect (2 deviations)\n");
}

// A file of another kind, a missing path and a directory must each fail with nothing on stdout and
// a single stderr line that ends with the reason.
TEST_F(Info, FilesOfOtherKindsAndMissingFilesFailOnOneLine) {
    const struct {
        std::string path;
        std::string message;
    } cases[] = {
        {m_dir.File("in.tga"), m_dir.File("in.tga") + ": neither a KTX nor a DDS file"},
        {m_dir.File("missing.ktx"), m_dir.File("missing.ktx") + ": No such file or directory"},
        {m_dir.Path().string(), m_dir.Path().string() + ": Is a directory"},
    };
    for (const auto& c : cases) {
        const ProcessResult run = RunVostrelInspect({"info", c.path});
        EXPECT_EQ(run.exitStatus, 1);
        EXPECT_EQ(run.output, "");
        EXPECT_EQ(run.errorOutput, "VostrelInspect: " + c.message + "\n");
    }
}

}  // namespace
