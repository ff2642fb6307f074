// Texture images and container files: the record's life cycle, the
// compression types, image loading, the KTX, DDS, TGA, PNG and raw writers
// and readers, and the driver that hands images to the conversion engine.
//
// Every operation that can fail takes a caller-owned message buffer of
// kMessageBufferSize bytes, which may be null, and writes its failure
// message there ("Operation: What went wrong.").
#pragma once

#include <cstddef>
#include <cstdint>

#include "texture_image.h"

constexpr size_t kMessageBufferSize = 256;

// Record life cycle.
TextureImage* CreateTextureImage();
void FreeTextureImage(TextureImage* image);

// Compression types offered on the command line, and container codes.
uint32_t GetCompressionTypeCount();
const char* GetCompressionTypeName(uint32_t index);
bool ParseCompressionType(const char* name, uint32_t* format);
bool FormatToGLInternalFormat(uint32_t format, uint32_t* glInternalFormat);
bool GLInternalFormatToFormat(uint32_t glInternalFormat, uint32_t* format);
bool FormatToFourCC(uint32_t format, uint32_t* fourCC);
bool FourCCToFormat(uint32_t fourCC, uint32_t* format);
bool IsSupportedFormat(uint32_t format);
uint32_t CountMipLevels(uint32_t width, uint32_t height);

// Image loading.
bool LoadImage(const char* path, TextureImage* image, char* message);
bool LoadBlankImage(TextureImage* image, uint32_t width, uint32_t height, char* message);

// KTX container.
bool SaveImageKTX(const char* path, TextureImage** levels, uint32_t levelCount, char* message);
bool ValidateKTXImage(const char* path, uint32_t* levelCount, char* message);
bool LoadImageKTX(const char* path, TextureImage* levels, bool firstLevelOnly, char* message);

// KTX 2.0 container: 3DC X as BC4, 3DC XY as BC5, ETC1 RGB8 as ETC2 RGB8
// (sRGB or linear), RGBA8888 as R8G8B8A8; levels Zstandard-supercompressed
// at zstdLevel 1 to 22, or plain with 0. writer goes into KTXwriter.
struct KTX2WriteOptions {
    bool srgb = true;
    int zstdLevel = 0;
    const char* writer = nullptr;
};
bool SaveImageKTX2(const char* path, TextureImage** levels, uint32_t levelCount,
                   const KTX2WriteOptions& options, char* message);
bool ValidateKTX2Image(const char* path, uint32_t* levelCount, char* message);
bool LoadImageKTX2(const char* path, TextureImage* levels, bool firstLevelOnly, char* message);

// Standard DDS files with the DX10 header (BC4 and BC5, from 3DC X and XY),
// read also with the legacy FourCCs ATI1, ATI2, BC4U and BC5U.
bool SaveImageStandardDDS(const char* path, TextureImage** levels, uint32_t levelCount,
                          char* message);
bool ValidateStandardDDSImage(const char* path, uint32_t* levelCount, char* message);
bool LoadImageStandardDDS(const char* path, TextureImage* levels, bool firstLevelOnly,
                          char* message);

// The container of an output file, by its name's extension in any letter
// case: ".ktx2" KTX 2.0, ".dds" DDS (standard for 3DC X and XY, the tool's
// own dialect for the others), anything else KTX 1.1.
// ValidateOutputPath fails when the destination is the source file itself
// or its container cannot hold the format; SaveTexture writes the levels in
// the container, KTX 2 files with VOSTREL_SRGB's and VOSTREL_ZSTD's settings
// and writer as their KTXwriter.
bool ValidateOutputPath(const char* sourcePath, const char* destinationPath, uint32_t format,
                        char* message);
bool SaveTexture(const char* path, TextureImage** levels, uint32_t levelCount, const char* writer,
                 char* message);

// DDS container.
bool SaveImageDDS(const char* path, TextureImage** levels, uint32_t levelCount, char* message);
bool ValidateDDSImage(const char* path, uint32_t* levelCount, char* message);
bool LoadImageDDS(const char* path, TextureImage* image, bool firstLevelOnly, char* message);

// Output files are written whole or not at all. Installs, for a program,
// the handler that removes a file being written when SIGINT or SIGTERM ends
// the process, where their action is still the default one: a signal that
// the process was started with ignored stays ignored. The file writers
// themselves leave the process's signal actions alone.
void InstallInterruptCleanup();

// TGA, PNG and raw output.
bool SaveImageTGA(const char* path, const TextureImage* image, char* message);
bool SaveImagePNG(const char* path, const TextureImage* image, char* message);
bool SaveImageRAW(const char* path, const TextureImage* image, char* message);

// Compression and mip-chain driver.
bool Compress(const TextureImage* source, TextureImage* destination, uint32_t format,
              uint32_t width, uint32_t height, char* message);
bool Decompress(const TextureImage* source, TextureImage* destination, uint32_t width,
                uint32_t height, char* message);
// Called before each level of a chain is compressed, level counted from 0.
using LevelStartFunction = void (*)(void* context, uint32_t level, uint32_t levelCount);
bool CompressMipChain(const TextureImage* source, TextureImage** levels, uint32_t format,
                      uint32_t width, uint32_t height, uint32_t levelCount, char* message,
                      LevelStartFunction onLevelStart = nullptr, void* context = nullptr);
