// ValidateStandardDDSImage and LoadImageStandardDDS: standard DDS files of
// BC4 and BC5 blocks, named by the DX10 header or by a legacy FourCC, read
// into 3DC X and 3DC XY records (BC5's halves put back green first). Every
// level's size follows from the format and the header's size; all of them
// must lie inside the file.
#include <algorithm>
#include <cstdlib>
#include <vector>

#include "block_halves.h"
#include "byte_order.h"
#include "container_layout.h"
#include "dds_format.h"
#include "input_file.h"
#include "message.h"
#include "pixel_limit.h"
#include "standard_dds_format.h"

namespace {

// Reported for every failure after ValidateStandardDDSImage has accepted the header, including a
// level that runs past the end of the file or an allocation that fails.
constexpr const char* kCorrupted =
    "LoadImageStandardDDS: File could not be opened for reading (possibly corrupted?).";
// The magic plus the 124-byte header; a DX10 extension, when there is one, starts at this offset.
constexpr size_t kPrefixSize = kDDSMagicSize + kDDSHeaderSize;
// Cube maps and volumes are refused because the loader returns a single chain of 2-D levels.
constexpr uint32_t kDDSCaps2CubeMap = 0x200;
constexpr uint32_t kDDSCaps2Volume = 0x200000;
constexpr uint32_t kDDSDDepth = 0x800000;
constexpr uint32_t kDX10MiscTextureCube = 0x4;

// dataOffset is where the top level's blocks start: kPrefixSize, or 20 bytes later when a DX10
// header is present.
struct StandardDDSHeader {
    uint32_t format = 0;  // 26 or 27
    uint32_t width = 0;
    uint32_t height = 0;
    uint32_t levelCount = 0;
    uint64_t dataOffset = 0;
};

// The header of a 2-D BC4 or BC5 texture, or false.
bool ReadHeader(InputFile& file, StandardDDSHeader* parsed) {
    // Sized for the extension as well, but the first read fills only the legacy prefix; the
    // extension is read into the tail only when the FourCC asks for it.
    uint8_t prefix[kPrefixSize + kDX10HeaderSize] = {};
    if (file.ReadAt(0, prefix, kPrefixSize) != kPrefixSize ||
        LoadLittleEndian32(prefix) != kDDSMagic) {
        return false;
    }
    const uint8_t* header = prefix + kDDSMagicSize;
    const uint32_t flags = LoadLittleEndian32(header + DDSFlags);
    const uint32_t fourCC = LoadLittleEndian32(header + DDSPfFourCC);
    // Depth is checked only when DDSD_DEPTH is set, so a file that leaves a stray depth value
    // without that flag still reads as 2-D.
    if (LoadLittleEndian32(header + DDSSize) != kDDSHeaderSize ||
        (LoadLittleEndian32(header + DDSPfFlags) & kDDPFFourCC) == 0 ||
        (LoadLittleEndian32(header + DDSCaps2) & (kDDSCaps2CubeMap | kDDSCaps2Volume)) != 0 ||
        ((flags & kDDSDDepth) != 0 && LoadLittleEndian32(header + DDSDepth) > 1)) {
        return false;
    }
    parsed->dataOffset = kPrefixSize;
    if (fourCC == kFourCCDX10) {
        const uint8_t* extension = prefix + kPrefixSize;
        if (file.ReadAt(kPrefixSize, prefix + kPrefixSize, kDX10HeaderSize) != kDX10HeaderSize ||
            LoadLittleEndian32(extension + DX10ResourceDimension) !=
                kD3D10ResourceDimensionTexture2D ||
            (LoadLittleEndian32(extension + DX10MiscFlag) & kDX10MiscTextureCube) != 0 ||
            LoadLittleEndian32(extension + DX10ArraySize) > 1) {
            return false;
        }
        // An unknown DXGI code leaves format at 0; that is refused by the final check rather than
        // here.
        parsed->format = StandardDDSFormatOfDXGI(LoadLittleEndian32(extension + DX10DXGIFormat));
        parsed->dataOffset += kDX10HeaderSize;
    } else {
        parsed->format = StandardDDSFormatOfFourCC(fourCC);
    }
    parsed->width = LoadLittleEndian32(header + DDSWidth);
    parsed->height = LoadLittleEndian32(header + DDSHeight);
    // Writers that store one level leave the count 0 as often as 1.
    parsed->levelCount = std::max(LoadLittleEndian32(header + DDSMipMapCount), uint32_t(1));
    // A count above CountMipLevels for the top size is refused, which keeps LevelDimension within
    // the chain in LoadImageStandardDDS.
    return parsed->format != 0 && parsed->width != 0 && parsed->height != 0 &&
           parsed->levelCount <= CountMipLevels(parsed->width, parsed->height);
}

}  // namespace

// Only the header is examined; the pixel limit and the level data are checked by
// LoadImageStandardDDS. levelCount may be null.
bool ValidateStandardDDSImage(const char* path, uint32_t* levelCount, char* message) {
    InputFile file;
    if (!file.Open(path)) {
        SetMessage(message, "ValidateStandardDDSImage: File could not be opened for reading.");
        return false;
    }
    StandardDDSHeader header;
    if (!ReadHeader(file, &header)) {
        SetMessage(message, "ValidateStandardDDSImage: Invalid DDS file format.");
        return false;
    }
    if (levelCount != nullptr) {
        *levelCount = header.levelCount;
    }
    return true;
}

bool LoadImageStandardDDS(const char* path, TextureImage* levels, bool firstLevelOnly,
                          char* message) {
    // Validation runs first so a bad header gets its own message; the file is then opened again
    // and the header read a second time.
    if (!ValidateStandardDDSImage(path, nullptr, message)) {
        return false;
    }
    InputFile file;
    StandardDDSHeader header;
    if (levels == nullptr || !file.Open(path) || !ReadHeader(file, &header)) {
        SetMessage(message, kCorrupted);
        return false;
    }
    // The product is taken in 64 bits so width times height cannot wrap before it is compared with
    // PixelLimit.
    if (uint64_t(header.width) * header.height > PixelLimit()) {
        SetMessage(message, "LoadImageStandardDDS: Image too large.");
        return false;
    }
    // levels must have room for levelsToRead entries; with firstLevelOnly only the top level is
    // read, even from a chain.
    const uint32_t levelsToRead = firstLevelOnly ? 1 : header.levelCount;
    uint64_t offset = header.dataOffset;
    for (uint32_t i = 0; i < levelsToRead; ++i) {
        const uint32_t width = LevelDimension(header.width, i);
        const uint32_t height = LevelDimension(header.height, i);
        uint64_t size = 0;
        // offset is compared with the length before the subtraction, so Length() - offset cannot
        // wrap; the UINT32_MAX bound keeps the size_t and nDataSize casts exact.
        if (!LevelByteCount(header.format, width, height, &size) || size > UINT32_MAX ||
            offset > file.Length() || size > file.Length() - offset) {
            SetMessage(message, kCorrupted);
            return false;
        }
        // The buffer comes from malloc because the level owns it and it is released with free, as
        // the line that replaces pData shows.
        auto* data = static_cast<uint8_t*>(std::malloc(size_t(size)));
        if (data == nullptr || file.ReadAt(offset, data, size_t(size)) != size) {
            std::free(data);
            SetMessage(message, kCorrupted);
            return false;
        }
        // BC5 blocks are stored red half first, so the halves are swapped here into the engine's
        // order; SaveImageStandardDDS swaps them back when writing.
        if (header.format == 27) {
            SwapBlockHalves(data, size_t(size));
        }
        TextureImage& level = levels[i];
        // Any earlier buffer in the slot is freed. If a later level fails, the levels already
        // filled keep their new data.
        std::free(level.pData);
        level.pData = data;
        level.nDataSize = uint32_t(size);
        level.nFormat = header.format;
        level.nWidth = width;
        level.nHeight = height;
        // The levels lie back to back, largest first, so each one starts where the one before it
        // ended.
        offset += size;
    }
    return true;
}
