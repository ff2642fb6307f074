// SaveImageStandardDDS: 3DC X and 3DC XY levels as a standard DDS file that
// DirectX and engine loaders read: the DX10 extension header with
// DXGI_FORMAT_BC4_UNORM or DXGI_FORMAT_BC5_UNORM (red half first), a 2-D
// texture of one array element, every level after the top one.
#include <cstring>
#include <vector>

#include "block_halves.h"
#include "byte_order.h"
#include "container_layout.h"
#include "dds_format.h"
#include "format_message_names.h"
#include "message.h"
#include "safe_file.h"
#include "standard_dds_format.h"

namespace {

// An empty list fails, and so does a null entry or a level whose format differs from the first. A
// level with a size but no data also fails; a zero-size level with null data passes and writes
// nothing.
bool LevelsAreWritable(TextureImage* const* levels, uint32_t levelCount) {
    if (levelCount == 0) {
        return false;
    }
    for (uint32_t i = 0; i < levelCount; ++i) {
        if (levels[i] == nullptr || levels[i]->nFormat != levels[0]->nFormat ||
            (levels[i]->pData == nullptr && levels[i]->nDataSize != 0)) {
            return false;
        }
    }
    return true;
}

// prefix must hold the magic, the 124-byte header and the 20-byte extension; the memset leaves
// every field that is not set here at zero.
void FillHeaders(uint8_t* prefix, const TextureImage& top, uint32_t dxgiFormat,
                 uint32_t levelCount) {
    std::memset(prefix, 0, kDDSMagicSize + kDDSHeaderSize + kDX10HeaderSize);
    StoreLittleEndian32(prefix, kDDSMagic);
    uint8_t* header = prefix + kDDSMagicSize;
    const bool chain = levelCount > 1;
    StoreLittleEndian32(header + DDSSize, kDDSHeaderSize);
    // The mip-count flag and the chain caps are set only for more than one level, so a
    // single-level file carries the plain flags.
    StoreLittleEndian32(header + DDSFlags, kDDSDFlagsBlocks | (chain ? kDDSDMipMapCount : 0));
    StoreLittleEndian32(header + DDSHeight, top.nHeight);
    StoreLittleEndian32(header + DDSWidth, top.nWidth);
    // The linear size is the top level's byte count as held in the image, not a value recomputed
    // from its size.
    StoreLittleEndian32(header + DDSPitchOrLinearSize, top.nDataSize);
    // The count is written even for one level, where DDSD_MIPMAPCOUNT stays clear.
    StoreLittleEndian32(header + DDSMipMapCount, levelCount);
    StoreLittleEndian32(header + DDSPfSize, kDDSPixelFormatSize);
    StoreLittleEndian32(header + DDSPfFlags, kDDPFFourCC);
    StoreLittleEndian32(header + DDSPfFourCC, kFourCCDX10);
    StoreLittleEndian32(header + DDSCaps, kDDSCapsTexture | (chain ? kDDSCapsMipChain : 0));
    uint8_t* extension = header + kDDSHeaderSize;
    StoreLittleEndian32(extension + DX10DXGIFormat, dxgiFormat);
    StoreLittleEndian32(extension + DX10ResourceDimension, kD3D10ResourceDimensionTexture2D);
    StoreLittleEndian32(extension + DX10ArraySize, 1);
}

}  // namespace

bool SaveImageStandardDDS(const char* path, TextureImage** levels, uint32_t levelCount,
                          char* message) {
    // The format is read before the levels are validated; null levels give format 0 and so the
    // cannot-store message.
    const uint32_t format = levels != nullptr && levels[0] != nullptr ? levels[0]->nFormat : 0;
    const uint32_t dxgiFormat = DXGIFormatOf(format);
    if (dxgiFormat == 0) {
        SetCannotStoreMessage(message, "SaveImageStandardDDS", "standard DDS", format);
        return false;
    }
    // This runs after the format check, so a zero levelCount or a mixed list reports a write
    // failure rather than an unsupported format.
    if (!LevelsAreWritable(levels, levelCount)) {
        SetMessage(message, "SaveImageStandardDDS: Writing output file failed.");
        return false;
    }
    SafeFile file;
    if (!file.Open(path)) {
        SetMessage(message, "SaveImageStandardDDS: File could not be opened for writing.");
        return false;
    }
    uint8_t prefix[kDDSMagicSize + kDDSHeaderSize + kDX10HeaderSize];
    FillHeaders(prefix, *levels[0], dxgiFormat, levelCount);
    // From here on, a failed Write ends the loop and Commit is skipped.
    bool written = file.Write(prefix, sizeof(prefix));
    // The copy is reused from level to level, so the swap never touches the caller's BC5 data,
    // which stays green first.
    std::vector<uint8_t> swapped;
    for (uint32_t i = 0; written && i < levelCount; ++i) {
        const TextureImage& level = *levels[i];
        if (format == 27) {
            swapped.assign(level.pData, level.pData + level.nDataSize);
            SwapBlockHalves(swapped.data(), swapped.size());
            written = file.Write(swapped.data(), swapped.size());
        } else {
            written = file.Write(level.pData, level.nDataSize);
        }
    }
    if (!written || !file.Commit()) {
        SetMessage(message, "SaveImageStandardDDS: Writing output file failed.");
        return false;
    }
    return true;
}
