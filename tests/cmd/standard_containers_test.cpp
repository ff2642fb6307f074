// The container chosen by the output name, through the real executable: KTX 2
// and standard DDS files holding the KTX file's levels, their settings from
// the environment, the refusals made before the input is loaded, chains
// that stop at the output's 1 x 1 level, and KTX 2 and DDS inputs.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>

#include "fixture_images.h"
#include "process.h"
#include "shared.h"
#include "temp_dir.h"
#include "usage_text.h"

namespace {

using Bytes = std::vector<uint8_t>;

// Copies the whole file into a byte vector, so the offset helpers below can index it as unsigned
// bytes.
Bytes FileBytes(const std::string& path) {
    const std::string text = ReadFileBytes(path);
    return Bytes(text.begin(), text.end());
}

// Reads a 32-bit value least significant byte first, as the KTX, KTX 2 and DDS headers store them;
// bytes 06 00 00 00 give 6.
uint32_t Word(const Bytes& bytes, size_t offset) {
    return uint32_t(bytes[offset]) | uint32_t(bytes[offset + 1]) << 8 |
           uint32_t(bytes[offset + 2]) << 16 | uint32_t(bytes[offset + 3]) << 24;
}

// Joins two little-endian words into a 64-bit value, low word first, for the 64-bit offsets and
// lengths in the KTX 2 level index.
uint64_t Long(const Bytes& bytes, size_t offset) {
    return uint64_t(Word(bytes, offset)) | uint64_t(Word(bytes, offset + 4)) << 32;
}

// Walks a KTX 1 file. The fixed header is 64 bytes, the word at 60 is the key/value data length
// skipped after it, and the word at 56 is the level count. Each level is a 4-byte size followed by
// that many bytes.
std::vector<Bytes> KtxLevels(const std::string& path) {
    const Bytes file = FileBytes(path);
    std::vector<Bytes> levels;
    size_t offset = 64 + Word(file, 60);
    for (uint32_t i = 0; i < Word(file, 56); ++i) {
        const uint32_t size = Word(file, offset);
        levels.emplace_back(file.begin() + offset + 4, file.begin() + offset + 4 + size);
        offset += 4 + size;
    }
    return levels;
}

// Exchanges the two 8-byte halves of each full 16-byte block, and leaves any trailing partial
// block as it is. Applying it twice gives back the input, so it converts in either direction
// between the two half orders that 3DC XY and BC5 use.
Bytes SwappedHalves(Bytes data) {
    for (size_t block = 0; block + 16 <= data.size(); block += 16) {
        std::swap_ranges(data.begin() + block, data.begin() + block + 8, data.begin() + block + 8);
    }
    return data;
}

// The levels that a KTX 2 file's reader gives, in the engine's formats.
std::vector<Bytes> KTX2Levels(const std::string& path) {
    // The first call only counts the records; the second fills a vector of that size.
    uint32_t count = 0;
    EXPECT_TRUE(ValidateKTX2Image(path.c_str(), &count, nullptr)) << path;
    std::vector<TextureImage> records(count, TextureImage{});
    char message[kMessageBufferSize] = "";
    EXPECT_TRUE(LoadImageKTX2(path.c_str(), records.data(), false, message)) << message;
    std::vector<Bytes> levels;
    for (TextureImage& record : records) {
        // The level bytes are copied out before each reader buffer is released with std::free, so
        // the returned levels own their data.
        levels.emplace_back(record.pData, record.pData + record.nDataSize);
        std::free(record.pData);
    }
    return levels;
}

// A standard DDS file's levels as the file stores them, one after the other.
std::vector<Bytes> DDSLevels(const std::string& path, const std::vector<Bytes>& sizes) {
    // Only the sizes of the given levels are used. Each DDS level is taken at the same length, one
    // after another.
    const Bytes file = FileBytes(path);
    std::vector<Bytes> levels;
    // 148 bytes is the 4-byte magic, the 124-byte header and the 20-byte DX10 extension that come
    // before the first level.
    size_t offset = 148;
    for (const Bytes& level : sizes) {
        levels.emplace_back(file.begin() + offset, file.begin() + offset + level.size());
        offset += level.size();
    }
    // The levels must end exactly at the end of the file, so a level of the wrong size or trailing
    // bytes fail here.
    EXPECT_EQ(offset, file.size()) << path;
    return levels;
}

// The top level of a KTX file, read by the tool's own reader.
struct LevelArrayForTest {
    // Loads the top level only, through the engine's KTX reader; a failed load is reported but the
    // object is still built, with an empty level.
    explicit LevelArrayForTest(const std::string& path) {
        EXPECT_TRUE(LoadImageKTX(path.c_str(), &level, true, nullptr)) << path;
    }
    ~LevelArrayForTest() { std::free(level.pData); }
    // Copying is deleted so the buffer is freed by exactly one destructor.
    LevelArrayForTest(const LevelArrayForTest&) = delete;
    LevelArrayForTest& operator=(const LevelArrayForTest&) = delete;
    TextureImage level{};
};

// Sets an environment variable for a scope, so the VostrelCmd processes started inside it see it.
// The destructor removes the variable rather than restoring an earlier value.
class ScopedVariable {
  public:
    ScopedVariable(const char* name, const char* value) : m_name(name) { setenv(name, value, 1); }
    ~ScopedVariable() { unsetenv(m_name); }
    ScopedVariable(const ScopedVariable&) = delete;
    ScopedVariable& operator=(const ScopedVariable&) = delete;

  private:
    // Only the pointer is kept, so the name must outlive the object; the callers pass string
    // literals.
    const char* m_name;
};

const Bytes kKTX2Identifier = {0xAB, 0x4B, 0x54, 0x58, 0x20, 0x32,
                               0x30, 0xBB, 0x0D, 0x0A, 0x1A, 0x0A};

class StandardContainers : public ::testing::Test {
  protected:
    void SetUp() override {
        // Each test starts from a 37 x 29 pattern image. Its mip chain is 37, 18, 9, 4, 2, 1,
        // which gives the six levels the tests expect.
        ASSERT_TRUE(WriteTga(m_dir.File("in.tga"), 37, 29, PatternPixels(37, 29)));
    }

    // Runs VostrelCmd on the fixture image with the given type and extra arguments. The output
    // name alone picks the container. A successful run must print nothing after the banner.
    std::string Make(const std::string& name, const std::string& type,
                     const std::vector<std::string>& extra = {}) {
        const std::string output = m_dir.File(name);
        std::vector<std::string> arguments = {m_dir.File("in.tga"), output, type};
        arguments.insert(arguments.end(), extra.begin(), extra.end());
        const ProcessResult run = RunVostrelCmd(arguments);
        EXPECT_EQ(run.exitStatus, 0) << name << ": " << run.errorOutput;
        EXPECT_EQ(AfterBanner(run.errorOutput), "") << name;
        return output;
    }

    TempDir m_dir;
};

TEST_F(StandardContainers, KTX2AndDDSHoldTheKTXFilesLevelsForEveryTypeAndSetting) {
    // The vkFormat expected in each KTX 2 header, and whether the KTX 2 and DDS block stores the
    // two halves in the other order from the KTX file's blocks.
    const struct {
        const char* type;
        bool swapped;
        uint32_t vkFormat;
    } types[] = {{"ETC1 RGB8", false, 148}, {"3DC X", false, 139}, {"3DC XY", true, 141}};
    for (const auto& type : types) {
        for (const char* mips : {"no", "yes"}) {
            const std::string label = std::string(type.type) + ", mips " + mips;
            const std::vector<Bytes> levels = KtxLevels(Make("ref.ktx", type.type, {mips}));
            // With mips the 37 x 29 source gives 6 levels; without mips it gives only the top
            // level.
            ASSERT_EQ(levels.size(), std::strcmp(mips, "yes") == 0 ? 6u : 1u) << label;

            const std::string plain = Make("plain.ktx2", type.type, {mips});
            const Bytes file = FileBytes(plain);
            EXPECT_EQ(Bytes(file.begin(), file.begin() + 12), kKTX2Identifier) << label;
            EXPECT_EQ(Word(file, 12), type.vkFormat) << label;
            // A supercompression scheme of 0 in the KTX 2 header means the level data is stored as
            // is. This is what allows the bytes to be compared directly below.
            EXPECT_EQ(Word(file, 44), 0u) << label;
            for (size_t i = 0; i < levels.size(); ++i) {
                // Each KTX 2 level index entry is 24 bytes starting at offset 80: the byte offset
                // at +0, then the byte length at +8.
                const size_t entry = 80 + 24 * i;
                const Bytes stored(file.begin() + Long(file, entry),
                                   file.begin() + Long(file, entry) + Long(file, entry + 8));
                EXPECT_EQ(type.swapped ? SwappedHalves(stored) : stored, levels[i])
                    << label << ", level " << i;
            }
            {
                // Zstandard is scheme 2 in KTX 2. Compressed bytes can't be compared directly, so
                // the levels are checked through the engine's KTX 2 reader instead.
                ScopedVariable zstd("VOSTREL_ZSTD", "19");
                const std::string packed = Make("packed.ktx2", type.type, {mips});
                EXPECT_EQ(Word(FileBytes(packed), 44), 2u) << label;
                EXPECT_EQ(KTX2Levels(packed), levels) << label;
            }
            // A standard DDS file is made only for the two 3DC types; ETC1 has no DXGI format and
            // goes to the tool's own DDS layout, which the next test covers.
            if (type.swapped || type.vkFormat == 139) {
                const std::string dds = Make("out.dds", type.type, {mips});
                std::vector<Bytes> stored = DDSLevels(dds, levels);
                for (size_t i = 0; i < levels.size(); ++i) {
                    EXPECT_EQ(type.swapped ? SwappedHalves(stored[i]) : stored[i], levels[i])
                        << label << ", level " << i;
                }
            }
        }
    }
}

TEST_F(StandardContainers, ExtensionIsMatchedInAnyCaseAndOtherNamesStayKTX) {
    const Bytes ktx = FileBytes(Make("ref.ktx", "ETC1 RGB8", {"yes"}));
    // None of these names end in .ktx2 or .dds. Only the last extension counts, and a bare "ktx2"
    // has no extension, so each file must be byte for byte the KTX file.
    for (const char* name : {"out.bin", "out.png", "out.ktx2.old", "ktx2", "out.dds.ktx"}) {
        EXPECT_EQ(FileBytes(Make(name, "ETC1 RGB8", {"yes"})), ktx) << name;
    }
    for (const char* name : {"upper.KTX2", "mixed.Ktx2"}) {
        const Bytes file = FileBytes(Make(name, "ETC1 RGB8"));
        EXPECT_EQ(Bytes(file.begin(), file.begin() + 12), kKTX2Identifier) << name;
    }
    const Bytes upper = FileBytes(Make("upper.DDS", "3DC XY"));
    // Offset 84 is the DDS pixel format's fourCC. "DX10" there means the DXGI extension header
    // follows, so an upper-case .DDS still gives a standard file.
    EXPECT_EQ(std::string(upper.begin() + 84, upper.begin() + 88), "DX10");
    // ETC1 and ATC have no DXGI format: the tool's own DDS files, every level.
    const struct {
        const char* type;
        const char* fourCC;
    } own[] = {{"ETC1 RGB8", "ETC1"},
               {"ATC RGB", "ATC "},
               {"ATC RGBA Explicit", "ATCI"},
               {"ATC RGBA Interpolated", "ATCA"}};
    for (const auto& c : own) {
        const Bytes file = FileBytes(Make("own.Dds", c.type, {"yes"}));
        EXPECT_EQ(std::string(file.begin() + 84, file.begin() + 88), c.fourCC) << c.type;
        // The DDS header's mip count, at offset 28, must hold all six levels of the 37 x 29 chain
        // in the tool's own files too.
        EXPECT_EQ(Word(file, 28), 6u) << c.type;
    }
}

TEST_F(StandardContainers, ATCInKTX2IsRefusedBeforeTheInputIsLoaded) {
    const std::pair<const char*, const char*> types[] = {
        {"ATC RGB", "ATC_RGB"},
        {"ATC RGBA Explicit", "ATC_RGBA_EXPLICIT_ALPHA"},
        {"ATC RGBA Interpolated", "ATC_RGBA_INTERPOLATED_ALPHA"}};
    for (const auto& [type, name] : types) {
        const std::string expected = std::string("ERROR: SaveImageKTX2: ") + name +
                                     " cannot be stored in a KTX 2 file.\n\n<press a key>\n";
        // The input does not exist: the container is refused first.
        const std::string output = m_dir.File("atc.ktx2");
        // The input file doesn't exist. An ATC error rather than a load error, with no output file
        // created, shows the container is checked first.
        ProcessResult run = RunVostrelCmd({m_dir.File("missing.png"), output, type});
        EXPECT_EQ(run.exitStatus, 1) << type;
        EXPECT_EQ(AfterBanner(run.errorOutput), expected) << type;
        EXPECT_FALSE(std::filesystem::exists(output)) << type;

        const std::string workspace = m_dir.File("atc.xml");
        // The same refusal must come from a workspace run, given one entry that names the same
        // missing source and output.
        std::ofstream(workspace) << "<Header tool=\"Vostrel\" version=\"0.01.00\" "
                                    "guid=\"72659ff8-aa3f-4b50-95ad-176be895b937\">"
                                 << "<Entry source=\"" << m_dir.File("missing.png")
                                 << "\" destination=\"" << output << "\" compression=\"" << type
                                 << "\"/></Header>";
        run = RunVostrelCmd({"-ws", workspace});
        EXPECT_EQ(run.exitStatus, 1) << type;
        EXPECT_EQ(AfterBanner(run.errorOutput), expected) << type;
        EXPECT_FALSE(std::filesystem::exists(output)) << type;
    }
}

TEST_F(StandardContainers, ADestinationThatIsTheSourceIsRefusedAndTheSourceKept) {
    const std::string source = m_dir.File("in.tga");
    const std::string before = ReadFileBytes(source);
    // The source is reached through a symlink, a hard link, a path with "..", and a path with ".";
    // each must be found to be the same file.
    std::filesystem::create_symlink(source, m_dir.File("link.tga"));
    std::filesystem::create_hard_link(source, m_dir.File("hard.tga"));
    std::filesystem::create_directory(m_dir.File("sub"));
    const std::string expected =
        "ERROR: ValidateOutputPath: The output file is the input file.\n\n<press a key>\n";
    for (const std::string& destination :
         {source, m_dir.File("sub/../in.tga"), m_dir.File("./in.tga"), m_dir.File("link.tga"),
          m_dir.File("hard.tga")}) {
        for (const char* type : {"ETC1 RGB8", "3DC X"}) {
            ProcessResult run = RunVostrelCmd({source, destination, type});
            EXPECT_EQ(run.exitStatus, 1) << destination;
            EXPECT_EQ(AfterBanner(run.errorOutput), expected) << destination;
            // The source must be byte for byte unchanged after each refused run, which shows it
            // was never opened for writing.
            EXPECT_EQ(ReadFileBytes(source), before) << destination;
        }
    }
    const std::string workspace = m_dir.File("same.xml");
    std::ofstream(workspace) << "<Header tool=\"Vostrel\" version=\"0.01.00\" "
                                "guid=\"72659ff8-aa3f-4b50-95ad-176be895b937\">"
                             << "<Entry source=\"" << source << "\" destination=\""
                             << m_dir.File("link.tga") << "\" compression=\"ETC1 RGB8\"/></Header>";
    const ProcessResult run = RunVostrelCmd({"-ws", workspace});
    EXPECT_EQ(run.exitStatus, 1);
    EXPECT_EQ(AfterBanner(run.errorOutput), expected);
    EXPECT_EQ(ReadFileBytes(source), before);
    // A refused workspace run must also leave the symlink itself in place, not replaced by a file.
    EXPECT_TRUE(std::filesystem::is_symlink(m_dir.File("link.tga")));
}

TEST_F(StandardContainers, SettingsComeFromTheEnvironmentWithOneWarningForABadValue) {
    const std::string zstdWarning =
        "Warning: VOSTREL_ZSTD is not a number from 1 to 22; writing without supercompression.\n";
    const std::string srgbWarning =
        "Warning: VOSTREL_SRGB is not 0 or 1; writing ETC1 RGB8 as sRGB.\n";
    struct Case {
        const char* srgb;
        const char* zstd;
        uint32_t vkFormat;
        uint32_t scheme;
        std::string warnings;
    };
    // Each case gives VOSTREL_SRGB, VOSTREL_ZSTD (null leaves a variable unset), the vkFormat and
    // supercompression scheme expected, and the exact warning text. "0" for sRGB is the only
    // setting here that writes 147; the default and every rejected value write 148. ZSTD levels
    // from 1 to 22 give scheme 2, and 0 and 23 fall outside that range.
    const Case cases[] = {
        {"1", "1", 148, 2, ""},
        {"0", nullptr, 147, 0, ""},
        {nullptr, "22", 148, 2, ""},
        {"2", nullptr, 148, 0, srgbWarning},
        {nullptr, "0", 148, 0, zstdWarning},
        {"on", "23", 148, 0, srgbWarning + zstdWarning},
    };
    for (const Case& c : cases) {
        if (c.srgb != nullptr) {
            // The variables are set directly instead of through ScopedVariable, so the same
            // process environment covers both runs in the iteration.
            setenv("VOSTREL_SRGB", c.srgb, 1);
        }
        if (c.zstd != nullptr) {
            setenv("VOSTREL_ZSTD", c.zstd, 1);
        }
        const std::string label =
            std::string(c.srgb ? c.srgb : "-") + "/" + (c.zstd ? c.zstd : "-");
        const std::string output = m_dir.File("set.ktx2");
        ProcessResult run = RunVostrelCmd({m_dir.File("in.tga"), output, "ETC1 RGB8", "yes"});
        EXPECT_EQ(run.exitStatus, 0) << label;
        // With both values bad, the sRGB warning comes before the ZSTD warning, and each is
        // printed once.
        EXPECT_EQ(AfterBanner(run.errorOutput), c.warnings) << label;
        const Bytes file = FileBytes(output);
        EXPECT_EQ(Word(file, 12), c.vkFormat) << label;
        EXPECT_EQ(Word(file, 44), c.scheme) << label;
        // A KTX 1 file is not touched by either setting, and no warning is given.
        run = RunVostrelCmd({m_dir.File("in.tga"), m_dir.File("set.ktx"), "ETC1 RGB8", "yes"});
        EXPECT_EQ(AfterBanner(run.errorOutput), "") << label;
        // Both variables are cleared at the end of each case, so a value from one case can't carry
        // into a case that leaves it unset.
        unsetenv("VOSTREL_SRGB");
        unsetenv("VOSTREL_ZSTD");
    }
}

TEST_F(StandardContainers, ChainsStopAtTheOutputsOneByOneLevelInEveryContainer) {
    ASSERT_TRUE(WriteTga(m_dir.File("wide.tga"), 40, 24, PatternPixels(40, 24)));
    ASSERT_TRUE(WriteTga(m_dir.File("small.tga"), 8, 8, PatternPixels(8, 8)));
    // The expected level count depends on the output size, not the source's. A 40 x 24 source at 8
    // x 8 stops at 8, 4, 2, 1. At 40 x 2 the height stays at 1 while the width halves from 40 to
    // 1, so 40, 20, 10, 5, 2, 1 gives six levels.
    const struct {
        const char* source;
        const char* width;
        const char* height;
        uint32_t levels;
    } cases[] = {
        {"wide.tga", "8", "8", 4},     // smaller: 8, 4, 2, 1 instead of six levels
        {"wide.tga", "40", "2", 6},    // the height stays at 1 for the last levels
        {"small.tga", "40", "24", 4},  // enlarged: the source's shorter chain
    };
    for (const auto& c : cases) {
        const std::string label = std::string(c.source) + " at " + c.width + " x " + c.height;
        const std::vector<std::string> arguments = {
            m_dir.File(c.source), "", "3DC XY", "yes", c.width, c.height};
        std::vector<std::string> run = arguments;
        run[1] = m_dir.File("chain.ktx");
        ASSERT_EQ(RunVostrelCmd(run).exitStatus, 0) << label;
        EXPECT_EQ(ReadKtxShape(run[1]).levels, c.levels) << label;
        run[1] = m_dir.File("chain.ktx2");
        ASSERT_EQ(RunVostrelCmd(run).exitStatus, 0) << label;
        // Offset 40 in a KTX 2 header is the level count, and offset 28 in a DDS header is the mip
        // count.
        EXPECT_EQ(Word(FileBytes(run[1]), 40), c.levels) << label;
        run[1] = m_dir.File("chain.dds");
        ASSERT_EQ(RunVostrelCmd(run).exitStatus, 0) << label;
        EXPECT_EQ(Word(FileBytes(run[1]), 28), c.levels) << label;
    }
}

TEST_F(StandardContainers, KTX2AndDDSInputsGiveTheSameOutputAsTheirKTXFile) {
    for (const char* type : {"ETC1 RGB8", "3DC X", "3DC XY"}) {
        const std::string ktx = Make("made.ktx", type, {"yes"});
        const std::string ktx2 = Make("made.ktx2", type, {"yes"});
        std::string packed;
        {
            // The scope closes before the DDS file is made, so only packed.ktx2 is
            // supercompressed.
            ScopedVariable zstd("VOSTREL_ZSTD", "3");
            packed = Make("packed.ktx2", type, {"yes"});
        }
        std::vector<std::string> inputs = {ktx2, packed};
        // There is no standard DDS input for ETC1 RGB8, so only the two 3DC types add one.
        if (std::strcmp(type, "ETC1 RGB8") != 0) {
            inputs.push_back(Make("made.dds", type, {"yes"}));
        }
        for (const char* target : {"3DC XY", "ETC1 RGB8"}) {
            const std::string reference = m_dir.File("from-ktx.ktx");
            // Each input is converted to 20 x 12 with mips in both target types. Every KTX 2 or
            // DDS input must then give exactly the bytes converted from the KTX file.
            ASSERT_EQ(RunVostrelCmd({ktx, reference, target, "yes", "20", "12"}).exitStatus, 0);
            for (const std::string& input : inputs) {
                const std::string output = m_dir.File("from-other.ktx");
                const ProcessResult run = RunVostrelCmd({input, output, target, "yes", "20", "12"});
                ASSERT_EQ(run.exitStatus, 0) << input << run.errorOutput;
                EXPECT_EQ(ReadFileBytes(output), ReadFileBytes(reference))
                    << type << " from " << input << " to " << target;
            }
        }
    }
}

// The Khronos tool, where it is installed, validates every KTX 2 file and
// extracts the same level data as the KTX file holds.
std::string KtxToolPath() {
    // The environment variable overrides the path built into the test.
    const char* configured = std::getenv("VOSTREL_KTX_TOOL");
    return configured != nullptr ? configured : VOSTREL_KTX_TOOL;
}

TEST_F(StandardContainers, KhronosToolValidatesAndExtractsEveryKTX2File) {
    const std::string tool = KtxToolPath();
    // The test is skipped, not failed, when the ktx tool is missing or not executable.
    if (access(tool.c_str(), X_OK) != 0) {
        GTEST_SKIP() << "the ktx tool is not at " << tool;
    }
    ASSERT_TRUE(WriteTga(m_dir.File("square.tga"), 64, 64, PatternPixels(64, 64)));
    for (const char* source : {"in.tga", "square.tga"}) {
        for (const char* type : {"ETC1 RGB8", "3DC X", "3DC XY"}) {
            for (const char* mips : {"no", "yes"}) {
                for (const char* srgb : {"1", "0"}) {
                    if (std::strcmp(srgb, "0") == 0 && std::strcmp(type, "ETC1 RGB8") != 0) {
                        // Every other source, type and mips combination is tried with no
                        // supercompression (an empty string) and with ZSTD levels 1 and 12.
                        continue;  // only ETC1 RGB8 has a linear and an sRGB form
                    }
                    for (const char* zstd : {"", "1", "12"}) {
                        const std::string label = std::string(source) + ", " + type + ", mips " +
                                                  mips + ", sRGB " + srgb + ", zstd " + zstd;
                        const std::vector<std::string> base = {m_dir.File(source), "", type, mips};
                        std::vector<std::string> arguments = base;
                        arguments[1] = m_dir.File("check.ktx");
                        ASSERT_EQ(RunVostrelCmd(arguments).exitStatus, 0) << label;
                        const std::vector<Bytes> levels = KtxLevels(arguments[1]);
                        setenv("VOSTREL_SRGB", srgb, 1);
                        if (*zstd != '\0') {
                            setenv("VOSTREL_ZSTD", zstd, 1);
                        }
                        arguments[1] = m_dir.File("check.ktx2");
                        const ProcessResult made = RunVostrelCmd(arguments);
                        // The variables are cleared before the assertion, so a failed ASSERT that
                        // ends the test can't leave them set for later tests.
                        unsetenv("VOSTREL_SRGB");
                        unsetenv("VOSTREL_ZSTD");
                        ASSERT_EQ(made.exitStatus, 0) << label << made.errorOutput;
                        const ProcessResult validated =
                            RunProcess(tool, {"validate", "-e", arguments[1]});
                        EXPECT_EQ(validated.exitStatus, 0)
                            << label << "\n"
                            << validated.output << validated.errorOutput;
                        const std::string extracted = m_dir.File("extracted");
                        // Removing the directory first stops files left from an earlier case from
                        // satisfying the checks below.
                        std::filesystem::remove_all(extracted);
                        const ProcessResult extract = RunProcess(
                            tool, {"extract", "--raw", "--level", "all", arguments[1], extracted});
                        ASSERT_EQ(extract.exitStatus, 0) << label << extract.errorOutput;
                        // One file per level, output.raw for a single level.
                        for (size_t i = 0; i < levels.size(); ++i) {
                            const Bytes data = FileBytes(
                                extracted + (levels.size() == 1
                                                 ? std::string("/output.raw")
                                                 : "/output_level" + std::to_string(i) + ".raw"));
                            // The 3DC XY blocks come back in the other half order from the KTX
                            // file and are swapped back before the comparison.
                            EXPECT_EQ(std::strcmp(type, "3DC XY") == 0 ? SwappedHalves(data) : data,
                                      levels[i])
                                << label << ", level " << i;
                        }
                        // A file one past the last level must not exist, so the tool found no
                        // extra levels in the file.
                        EXPECT_FALSE(std::filesystem::exists(
                            extracted + "/output_level" + std::to_string(levels.size()) + ".raw"))
                            << label;
                    }
                }
            }
        }
    }
}

// Files that the Khronos tool builds from the KTX file's raw levels: our
// descriptor is byte for byte the one it writes, our reader gives back the
// levels, and VostrelCmd makes the same texture from them.
TEST_F(StandardContainers, KhronosToolFilesHaveOurDescriptorAndReadBack) {
    const std::string tool = KtxToolPath();
    if (access(tool.c_str(), X_OK) != 0) {
        GTEST_SKIP() << "the ktx tool is not at " << tool;
    }
    const struct {
        const char* type;
        const char* format;
        const char* srgb;
    } cases[] = {{"3DC X", "BC4_UNORM_BLOCK", "1"},
                 {"3DC XY", "BC5_UNORM_BLOCK", "1"},
                 {"ETC1 RGB8", "ETC2_R8G8B8_SRGB_BLOCK", "1"},
                 {"ETC1 RGB8", "ETC2_R8G8B8_UNORM_BLOCK", "0"}};
    for (const auto& c : cases) {
        for (const bool zstd : {false, true}) {
            const std::string label = std::string(c.format) + (zstd ? ", zstd" : "");
            const std::string ktx = Make("made.ktx", c.type, {"yes"});
            const std::vector<Bytes> levels = KtxLevels(ktx);
            std::vector<std::string> arguments = {
                "create", "--raw",    "--format", c.format,   "--width",
                "37",     "--height", "29",       "--levels", std::to_string(levels.size())};
            if (zstd) {
                arguments.insert(arguments.end(), {"--zstd", "5"});
            }
            for (size_t i = 0; i < levels.size(); ++i) {
                const std::string raw = m_dir.File("level" + std::to_string(i) + ".raw");
                const Bytes stored =
                    std::strcmp(c.type, "3DC XY") == 0 ? SwappedHalves(levels[i]) : levels[i];
                std::ofstream(raw, std::ios::binary)
                    .write(reinterpret_cast<const char*>(stored.data()),
                           std::streamsize(stored.size()));
                arguments.push_back(raw);
            }
            const std::string reference = m_dir.File("reference.ktx2");
            // An earlier case's file is removed, so it can't be mistaken for this case's output.
            std::filesystem::remove(reference);
            arguments.push_back(reference);
            const ProcessResult created = RunProcess(tool, arguments);
            ASSERT_EQ(created.exitStatus, 0) << label << created.errorOutput;

            setenv("VOSTREL_SRGB", c.srgb, 1);
            if (zstd) {
                setenv("VOSTREL_ZSTD", "5", 1);
            }
            const std::string ours = Make("ours.ktx2", c.type, {"yes"});
            unsetenv("VOSTREL_SRGB");
            unsetenv("VOSTREL_ZSTD");
            const Bytes theirFile = FileBytes(reference);
            const Bytes ourFile = FileBytes(ours);
            // The header words at 12, 16, 40 and 44 are vkFormat, typeSize, levelCount and the
            // supercompression scheme; all must match the tool's.
            for (const size_t offset : {size_t(12), size_t(16), size_t(40), size_t(44)}) {
                EXPECT_EQ(Word(ourFile, offset), Word(theirFile, offset)) << label << " " << offset;
            }
            // The data format descriptor's byte offset is at 48 and its length at 52 in the KTX 2
            // header.
            const auto descriptor = [](const Bytes& file) {
                return Bytes(file.begin() + Word(file, 48),
                             file.begin() + Word(file, 48) + Word(file, 52));
            };
            EXPECT_EQ(descriptor(ourFile), descriptor(theirFile)) << label;
            EXPECT_EQ(KTX2Levels(reference), levels) << label;

            const std::string fromKtx = m_dir.File("from-ktx.ktx");
            const std::string fromReference = m_dir.File("from-reference.ktx");
            // The tool's file, fed back into VostrelCmd, must give the same 20 x 12 texture as the
            // KTX file does.
            ASSERT_EQ(RunVostrelCmd({ktx, fromKtx, "3DC XY", "yes", "20", "12"}).exitStatus, 0);
            ASSERT_EQ(
                RunVostrelCmd({reference, fromReference, "3DC XY", "yes", "20", "12"}).exitStatus,
                0);
            EXPECT_EQ(ReadFileBytes(fromReference), ReadFileBytes(fromKtx)) << label;
        }
    }
}

// Independent DDS readers, where they are installed: NVIDIA's texture
// tools name the DXGI format and the level count; Pillow decodes BC5 level
// 0 as our decoder decodes the KTX file's (Debian 12's Pillow reads no BC4
// with the DX10 header).
TEST_F(StandardContainers, IndependentReadersReadTheStandardDDSFiles) {
    // Both paths are fixed when the tests are built. An empty path, or one that isn't executable,
    // turns that reader off.
    const std::string info = VOSTREL_NVDDSINFO;
    const std::string python = VOSTREL_PYTHON;
    const bool haveInfo = !info.empty() && access(info.c_str(), X_OK) == 0;
    // Pillow counts only if Python runs and its DDS plugin can be imported.
    const bool havePillow = !python.empty() && access(python.c_str(), X_OK) == 0 &&
                            RunProcess(python, {"-c", "import PIL.DdsImagePlugin"}).exitStatus == 0;
    if (!haveInfo && !havePillow) {
        GTEST_SKIP() << "neither nvddsinfo nor Python's Pillow is installed";
    }
    const struct {
        const char* type;
        const char* format;
        uint32_t formatCode;
    } types[] = {{"3DC X", "DXGI Format: 80 (BC4_UNORM)", 26},
                 {"3DC XY", "DXGI Format: 83 (BC5_UNORM)", 27}};
    for (const auto& type : types) {
        for (const char* mips : {"no", "yes"}) {
            const std::string label = std::string(type.type) + ", mips " + mips;
            const std::string dds = Make("read.dds", type.type, {mips});
            const std::string count = std::strcmp(mips, "yes") == 0 ? "6" : "1";
            if (haveInfo) {
                const ProcessResult run = RunProcess(info, {dds});
                EXPECT_EQ(run.exitStatus, 0) << label << run.errorOutput;
                EXPECT_NE(run.output.find(type.format), std::string::npos) << label << run.output;
                EXPECT_NE(run.output.find("Mipmap count: " + count + "\n"), std::string::npos)
                    << label << run.output;
                EXPECT_NE(run.output.find("Resource dimension: 3 (TEXTURE2D)"), std::string::npos)
                    << label;
            }
            // Pillow is asked only about BC5, the 3DC XY entry, in line with the comment above
            // this test.
            if (!havePillow || type.formatCode != 27) {
                continue;
            }
            // Pillow's red and green of every pixel of level 0, as hexadecimal text.
            const ProcessResult run = RunProcess(
                python,
                {"-c",
                 "import sys\nfrom PIL import Image\nim = Image.open(sys.argv[1])\n"
                 "print(im.format, im.size[0], im.size[1])\n"
                 "print(bytes(v for p in im.convert('RGB').getdata() for v in p[:2]).hex())",
                 dds});
            ASSERT_EQ(run.exitStatus, 0) << label << run.errorOutput;
            const size_t newline = run.output.find('\n');
            EXPECT_EQ(run.output.substr(0, newline), "DDS 37 29") << label;
            // The second line is two hexadecimal digits for each of red and green per pixel, so 4
            // characters for each of the 37 x 29 pixels.
            const std::string hex = run.output.substr(newline + 1, 37 * 29 * 4);

            const std::string ktx = Make("read.ktx", type.type, {mips});
            // Only level 0 is compared: Pillow reads the top level, and the engine decodes the KTX
            // file's top level to four bytes per pixel.
            LevelArrayForTest top(ktx);
            TextureImage decoded{};
            ASSERT_TRUE(Decompress(&top.level, &decoded, 37, 29, nullptr)) << label;
            for (uint32_t i = 0; i < 37 * 29; ++i) {
                for (uint32_t channel = 0; channel < 2; ++channel) {
                    // Pixel i's red is at hex characters 4i to 4i+1 and its green at 4i+2 to 4i+3;
                    // each must be within 1 of the engine's decoding.
                    const int theirs = std::stoi(hex.substr(4 * i + 2 * channel, 2), nullptr, 16);
                    EXPECT_NEAR(int(decoded.pData[4 * i + channel]), theirs, 1)
                        << label << ", pixel " << i << ", channel " << channel;
                }
            }
            std::free(decoded.pData);
        }
    }
}

}  // namespace
