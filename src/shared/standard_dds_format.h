// Standard DDS files with the DX10 extension header: the DXGI formats and
// legacy FourCCs of the single-channel types, and the flags the DirectX
// documentation gives for a 2-D texture of block-compressed levels. The
// 124-byte header itself is laid out as in dds_format.h.
#pragma once

#include <cstddef>
#include <cstdint>

constexpr size_t kDX10HeaderSize = 20;

enum DX10HeaderOffset : size_t {
    DX10DXGIFormat = 0,
    DX10ResourceDimension = 4,
    DX10MiscFlag = 8,
    DX10ArraySize = 12,
    DX10MiscFlags2 = 16,
};

constexpr uint32_t kDXGIFormatBC4Unorm = 80;
constexpr uint32_t kDXGIFormatBC5Unorm = 83;
constexpr uint32_t kD3D10ResourceDimensionTexture2D = 3;

constexpr uint32_t MakeFourCC(char a, char b, char c, char d) {
    return uint32_t(uint8_t(a)) | uint32_t(uint8_t(b)) << 8 | uint32_t(uint8_t(c)) << 16 |
           uint32_t(uint8_t(d)) << 24;
}

constexpr uint32_t kFourCCDX10 = MakeFourCC('D', 'X', '1', '0');
// Legacy names of BC4 and BC5 blocks, red first as in DXGI's formats.
constexpr uint32_t kFourCCATI1 = MakeFourCC('A', 'T', 'I', '1');
constexpr uint32_t kFourCCATI2 = MakeFourCC('A', 'T', 'I', '2');
constexpr uint32_t kFourCCBC4U = MakeFourCC('B', 'C', '4', 'U');
constexpr uint32_t kFourCCBC5U = MakeFourCC('B', 'C', '5', 'U');

// DDSD_CAPS, DDSD_HEIGHT, DDSD_WIDTH, DDSD_PIXELFORMAT and DDSD_LINEARSIZE;
// DDSD_MIPMAPCOUNT is added for a mip chain.
constexpr uint32_t kDDSDFlagsBlocks = 0x81007;
constexpr uint32_t kDDSDMipMapCount = 0x20000;
constexpr uint32_t kDDSCapsTexture = 0x1000;
// DDSCAPS_COMPLEX and DDSCAPS_MIPMAP, for a file of more than one level.
constexpr uint32_t kDDSCapsMipChain = 0x400008;

// The engine format that a DXGI format or a legacy FourCC holds (3DC X for
// BC4, 3DC XY for BC5), 0 for any other.
uint32_t StandardDDSFormatOfDXGI(uint32_t dxgiFormat);
uint32_t StandardDDSFormatOfFourCC(uint32_t fourCC);

// The DXGI format an engine format is written as, 0 for one without.
uint32_t DXGIFormatOf(uint32_t format);

const char* DXGIFormatName(uint32_t dxgiFormat);
