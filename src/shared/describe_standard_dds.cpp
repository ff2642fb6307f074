// A standard DDS file of BC4 or BC5 blocks described field by field and
// checked against the DirectX documentation: the header, the pixel format,
// the DX10 extension header when the FourCC is DX10, and the levels one
// after the other, with sizes derived from the format, down to the last byte.
#include <algorithm>

#include "byte_order.h"
#include "container_layout.h"
#include "dds_format.h"
#include "describe_standard_dds.h"
#include "description_pieces.h"
#include "shared.h"
#include "standard_dds_format.h"

namespace {

// The magic followed by the fixed header; the DX10 extension header comes after these bytes only
// when the FourCC is DX10.
constexpr size_t kPrefixSize = kDDSMagicSize + kDDSHeaderSize;
// Caps the level loop, so a dwMipMapCount of 0xFFFFFFFF still yields at most 32 level entries.
constexpr uint32_t kMostLevels = 32;
// DDSD_CAPS, DDSD_HEIGHT, DDSD_WIDTH and DDSD_PIXELFORMAT: in every file.
constexpr uint32_t kRequiredFlags = 0x1007;
// DDSD_PITCH and DDSD_LINEARSIZE bits of dwFlags, tested in CheckHeader and DescribeLevels.
constexpr uint32_t kDDSDPitch = 0x8;
constexpr uint32_t kDDSDLinearSize = 0x80000;

// Emits the four bytes lowest first, so a word loaded little-endian reads in file order; any byte
// outside printable ASCII, including those at or above 0x80 that come out negative as char,
// becomes '?'.
std::string FourCCText(uint32_t fourCC) {
    std::string text = "'";
    for (int shift = 0; shift < 32; shift += 8) {
        const char c = char(fourCC >> shift);
        text += c >= 0x20 && c < 0x7F ? c : '?';
    }
    return text + "'";
}

// Reads only the FourCC word, straight from the file and without the magic; returns 0 when fewer
// than four bytes can be read there.
uint32_t FourCCOf(InputFile& file) {
    uint8_t word[4] = {};
    return file.ReadAt(kDDSMagicSize + DDSPfFourCC, word, sizeof(word)) == sizeof(word)
               ? LoadLittleEndian32(word)
               : 0;
}

// Single-use: Describe reads the headers once into m_prefix, and every later header value comes
// from that buffer rather than from the file.
class StandardDDSDescriber {
  public:
    StandardDDSDescriber(InputFile& file, ContainerDescription* description)
        : m_file(file), m_d(*description) {}

    void Describe();

  private:
    // The offset counts from the start of the header, just after the magic; bytes past the end of
    // a short file read as zero because m_prefix starts zeroed.
    uint32_t HeaderWord(size_t offset) const {
        return LoadLittleEndian32(m_prefix + kDDSMagicSize + offset);
    }
    void Deviation(std::string text) { m_d.deviations.push_back(std::move(text)); }
    void AddField(const char* name, size_t offset, std::string meaning, bool hex = false);
    void AddFields();
    void CheckHeader();
    void DescribeLevels();

    InputFile& m_file;
    ContainerDescription& m_d;
    // Room for the magic, the header and the DX10 header, zeroed so that what a short file does
    // not supply reads as 0.
    uint8_t m_prefix[kPrefixSize + kDX10HeaderSize] = {};
    // How many bytes ReadAt actually returned; it decides which fields are present.
    size_t m_prefixBytes = 0;
    bool m_dx10 = false;
};

// A field is present only if all four of its bytes were read: with 80 bytes read, a field at file
// offset 80 fails 80 + 4 <= 80. A missing field keeps value 0 from the zeroed buffer, but gets
// empty text and the "missing" meaning.
void StandardDDSDescriber::AddField(const char* name, size_t offset, std::string meaning,
                                    bool hex) {
    ContainerField field;
    field.name = name;
    field.offset = kDDSMagicSize + offset;
    field.present = field.offset + 4 <= m_prefixBytes;
    field.value = HeaderWord(offset);
    field.text = !field.present ? ""
                 : hex          ? HexWord(uint32_t(field.value))
                                : std::to_string(field.value);
    field.meaning = field.present ? std::move(meaning) : "missing: the file ends before it";
    m_d.fields.push_back(std::move(field));
}

// Fields are added in file order; the magic is shown as raw bytes, not as a number, and the DX10
// fields only when m_dx10 is set.
void StandardDDSDescriber::AddFields() {
    ContainerField magic;
    magic.name = "magic";
    magic.present = m_prefixBytes >= kDDSMagicSize;
    magic.numeric = false;
    magic.text = HexBytes(m_prefix, std::min(m_prefixBytes, kDDSMagicSize));
    magic.meaning = "'DDS '";
    m_d.fields.push_back(std::move(magic));
    AddField("dwSize", DDSSize, "");
    AddField("dwFlags", DDSFlags, "", true);
    AddField("dwHeight", DDSHeight, "");
    AddField("dwWidth", DDSWidth, "");
    AddField("dwPitchOrLinearSize", DDSPitchOrLinearSize, "bytes of the top level");
    AddField("dwDepth", DDSDepth, "");
    AddField("dwMipMapCount", DDSMipMapCount, "");
    AddField("ddspf.dwSize", DDSPfSize, "");
    AddField("ddspf.dwFlags", DDSPfFlags, "", true);
    const uint32_t fourCC = HeaderWord(DDSPfFourCC);
    // Relies on Describe having set m_d.format and m_dx10 before this runs.
    const std::string format =
        m_d.format != 0 ? ContainerFormatName(m_d.format) : "not a format VostrelCmd reads";
    AddField("ddspf.dwFourCC", DDSPfFourCC,
             FourCCText(fourCC) + (m_dx10 ? ": the DX10 header follows" : ": " + format), true);
    AddField("ddspf.dwRGBBitCount", DDSPfRGBBitCount, "");
    AddField("ddspf.dwRBitMask", DDSPfRBitMask, "", true);
    AddField("ddspf.dwGBitMask", DDSPfGBitMask, "", true);
    AddField("ddspf.dwBBitMask", DDSPfBBitMask, "", true);
    AddField("ddspf.dwABitMask", DDSPfABitMask, "", true);
    AddField("dwCaps", DDSCaps, "", true);
    AddField("dwCaps2", DDSCaps2, "", true);
    if (!m_dx10) {
        return;
    }
    // ", read as" and the tool's name are added only when the DXGI format maps to a known format.
    const uint32_t dxgiFormat = HeaderWord(kDDSHeaderSize + DX10DXGIFormat);
    AddField("dxgiFormat", kDDSHeaderSize + DX10DXGIFormat,
             std::string(DXGIFormatName(dxgiFormat)) + (m_d.format != 0 ? ", read as " : "") +
                 (m_d.format != 0 ? ContainerFormatName(m_d.format) : ""));
    // Only the values 2, 3 and 4 get a meaning; any other value leaves it blank.
    const uint32_t dimension = HeaderWord(kDDSHeaderSize + DX10ResourceDimension);
    AddField("resourceDimension", kDDSHeaderSize + DX10ResourceDimension,
             dimension == 2   ? "1-D texture"
             : dimension == 3 ? "2-D texture"
             : dimension == 4 ? "3-D texture"
                              : "");
    AddField("miscFlag", kDDSHeaderSize + DX10MiscFlag, "", true);
    AddField("arraySize", kDDSHeaderSize + DX10ArraySize, "");
    AddField("miscFlags2", kDDSHeaderSize + DX10MiscFlags2, "", true);
}

// Runs only after all header bytes, the DX10 header included when announced, were read, so each
// HeaderWord here comes from the file. The checks are independent, and each failing one adds its
// own sentence.
void StandardDDSDescriber::CheckHeader() {
    const uint32_t flags = HeaderWord(DDSFlags);
    const uint32_t caps = HeaderWord(DDSCaps);
    const uint32_t count = HeaderWord(DDSMipMapCount);
    if (HeaderWord(DDSSize) != kDDSHeaderSize) {
        Deviation(FormatText("dwSize: %u, but the header is 124 bytes", HeaderWord(DDSSize)));
    }
    if (HeaderWord(DDSPfSize) != kDDSPixelFormatSize) {
        Deviation(FormatText("ddspf.dwSize: %u, but the pixel format is 32 bytes",
                             HeaderWord(DDSPfSize)));
    }
    if ((flags & kRequiredFlags) != kRequiredFlags) {
        Deviation(
            FormatText("dwFlags: %s lacks DDSD_CAPS, DDSD_HEIGHT, DDSD_WIDTH or "
                       "DDSD_PIXELFORMAT, which every file sets",
                       HexWord(flags).c_str()));
    }
    if ((flags & kDDSDPitch) != 0) {
        Deviation("dwFlags: DDSD_PITCH is set, but block-compressed data has a linear size");
    }
    if ((caps & kDDSCapsTexture) == 0) {
        Deviation(FormatText("dwCaps: %s lacks DDSCAPS_TEXTURE, which every file sets",
                             HexWord(caps).c_str()));
    }
    // Counts 0 and 1 both mean a single level, so only larger counts require DDSD_MIPMAPCOUNT and
    // the mip-chain caps.
    if (count > 1 && (flags & kDDSDMipMapCount) == 0) {
        Deviation(FormatText("dwMipMapCount is %u, but dwFlags lacks DDSD_MIPMAPCOUNT", count));
    }
    if (count > 1 && (caps & kDDSCapsMipChain) != kDDSCapsMipChain) {
        Deviation(
            FormatText("dwMipMapCount is %u, but dwCaps lacks DDSCAPS_COMPLEX or "
                       "DDSCAPS_MIPMAP",
                       count));
    }
    if (HeaderWord(DDSWidth) == 0 || HeaderWord(DDSHeight) == 0) {
        Deviation(FormatText("dwWidth %u, dwHeight %u: a texture is at least 1 x 1 pixels",
                             HeaderWord(DDSWidth), HeaderWord(DDSHeight)));
    }
    // Zero dimensions, already reported above, are clamped to 1 so the level bound can still be
    // computed.
    const uint32_t possible = CountMipLevels(std::max(HeaderWord(DDSWidth), uint32_t(1)),
                                             std::max(HeaderWord(DDSHeight), uint32_t(1)));
    if (count > possible) {
        Deviation(
            FormatText("dwMipMapCount: %u, more than the %u levels that a %u x %u texture "
                       "can have",
                       count, possible, HeaderWord(DDSWidth), HeaderWord(DDSHeight)));
    }
    // The extension fields only exist, and are only checked, in a DX10 file.
    if (m_dx10) {
        if (HeaderWord(kDDSHeaderSize + DX10ResourceDimension) !=
            kD3D10ResourceDimensionTexture2D) {
            m_d.notes.push_back("not a 2-D texture: VostrelCmd reads only those");
        }
        if (HeaderWord(kDDSHeaderSize + DX10ArraySize) == 0) {
            Deviation("arraySize: 0, but a texture has at least one element");
        } else if (HeaderWord(kDDSHeaderSize + DX10ArraySize) > 1) {
            m_d.notes.push_back("an array texture: VostrelCmd reads only its first element");
        }
    }
    if (m_d.format == 0) {
        m_d.notes.push_back("not BC4 or BC5: VostrelCmd reads no other standard DDS format");
    }
}

// Levels are laid end to end after the headers, each sized by SaturatedLevelBytes from its halved
// dimensions. The walk stops at the first level the file cannot hold; any bytes left after the
// last level are reported.
void StandardDDSDescriber::DescribeLevels() {
    const uint32_t announced = HeaderWord(DDSMipMapCount);
    // A count of 0 is treated as 1, and 100 is cut to 32.
    const uint32_t count = std::min(std::max(announced, uint32_t(1)), kMostLevels);
    const uint32_t width = std::max(HeaderWord(DDSWidth), uint32_t(1));
    const uint32_t height = std::max(HeaderWord(DDSHeight), uint32_t(1));
    uint64_t offset = kPrefixSize + (m_dx10 ? kDX10HeaderSize : 0);
    for (uint32_t i = 0; i < count; ++i) {
        ContainerLevel level;
        level.index = i;
        level.width = LevelDimension(width, i);
        level.height = LevelDimension(height, i);
        level.offset = offset;
        level.hasExpectedSize =
            SaturatedLevelBytes(m_d.format, level.width, level.height, 1, &level.expectedSize);
        // dwPitchOrLinearSize is compared only for the top level, and only when DDSD_LINEARSIZE
        // says it holds a linear size.
        if (i == 0 && (HeaderWord(DDSFlags) & kDDSDLinearSize) != 0 &&
            HeaderWord(DDSPitchOrLinearSize) != level.expectedSize) {
            Deviation(FormatText("dwPitchOrLinearSize: %u, but %s data of %u x %u is %llu bytes",
                                 HeaderWord(DDSPitchOrLinearSize),
                                 ContainerFormatName(m_d.format).c_str(), level.width, level.height,
                                 (unsigned long long)level.expectedSize));
        }
        // Guards the subtraction when offset already lies at or past the end of the file, so it
        // cannot wrap around.
        const uint64_t available = offset < m_d.fileSize ? m_d.fileSize - offset : 0;
        // Example: offset 200, fileSize 1000 and expectedSize 1024 give available 800, so the
        // level is incomplete and the deviation reports 224 bytes short.
        level.complete = level.expectedSize <= available;
        m_d.levels.push_back(level);
        if (!level.complete) {
            Deviation(
                FormatText("level %u (%u x %u): the file ends %llu bytes before the end of "
                           "its data",
                           i, level.width, level.height,
                           (unsigned long long)(level.expectedSize - available)));
            // Later levels are neither listed nor checked, and the leftover-bytes check is
            // skipped.
            return;
        }
        offset += level.expectedSize;
    }
    if (offset < m_d.fileSize) {
        Deviation(FormatText("%llu bytes are left over after the last level",
                             (unsigned long long)(m_d.fileSize - offset)));
    }
}

// The format is derived before AddFields because the field meanings use it. A file too short for
// its headers gets its fields listed, present or missing, but no checks and no levels.
void StandardDDSDescriber::Describe() {
    m_d.kind = ContainerKind::StandardDDS;
    m_d.standard = "DDS";
    // On a short file ReadAt returns fewer bytes than asked for; the rest of m_prefix stays zero.
    m_prefixBytes = m_file.ReadAt(0, m_prefix, sizeof(m_prefix));
    m_dx10 = HeaderWord(DDSPfFourCC) == kFourCCDX10;
    // A DX10 file names its format through the DXGI code; any other file names it through the
    // legacy FourCC. Either way 0 means not a format the tool reads.
    m_d.format = m_dx10 ? StandardDDSFormatOfDXGI(HeaderWord(kDDSHeaderSize + DX10DXGIFormat))
                        : StandardDDSFormatOfFourCC(HeaderWord(DDSPfFourCC));
    AddFields();
    const size_t needed = kPrefixSize + (m_dx10 ? kDX10HeaderSize : 0);
    if (m_prefixBytes < needed) {
        Deviation(FormatText("the file is %zu bytes long, shorter than its %zu bytes of headers",
                             m_prefixBytes, needed));
        return;
    }
    CheckHeader();
    // Without a known format no level size can be derived, so no level is described.
    if (m_d.format != 0) {
        DescribeLevels();
    }
}

}  // namespace

// Decides from the FourCC word alone; the magic is not read here.
bool IsStandardDDSFile(InputFile& file) {
    const uint32_t fourCC = FourCCOf(file);
    return fourCC == kFourCCDX10 || StandardDDSFormatOfFourCC(fourCC) != 0;
}

void DescribeStandardDDS(InputFile& file, ContainerDescription* description) {
    StandardDDSDescriber(file, description).Describe();
}
