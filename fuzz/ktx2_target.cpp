// The KTX 2 reader on the fuzzer's bytes as a file: ValidateKTX2Image,
// LoadImageKTX2 for the first level only and for every level (plain and
// Zstandard levels), and LoadImage, which recognises KTX 2 files by content.
#include <algorithm>
#include <cstdlib>
#include <vector>

#include "fuzz_check.h"
#include "fuzz_input.h"
#include "load_as_image.h"
#include "scratch_dir.h"
#include "shared.h"

namespace {

// The reader refuses more levels than a texture's size allows, at most 32.
constexpr uint32_t kMaxLevelCount = 32;

void LoadLevels(const char* path, uint32_t count, bool firstLevelOnly) {
    std::vector<PixelLayout> layouts(count);
    std::vector<TextureImage> levels(count);
    for (uint32_t i = 0; i < count; ++i) {
        levels[i].pPixelLayout = &layouts[i];
    }
    char message[kMessageBufferSize] = {};
    if (LoadImageKTX2(path, levels.data(), firstLevelOnly, message)) {
        const uint32_t read = firstLevelOnly ? 1 : count;
        for (uint32_t i = 0; i < read; ++i) {
            const TextureImage& level = levels[i];
            FUZZ_CHECK(level.pData != nullptr && level.nDataSize > 0);
            FUZZ_CHECK(level.nWidth > 0 && level.nHeight > 0);
            FUZZ_CHECK(IsSupportedFormat(level.nFormat));
            FUZZ_CHECK(i == 0 || level.nWidth == std::max(levels[0].nWidth >> i, 1u));
        }
    } else {
        CheckFailureMessage(message, sizeof(message), {"ValidateKTX2Image", "LoadImageKTX2"});
    }
    for (uint32_t i = 0; i < count; ++i) {
        FUZZ_CHECK(levels[i].pPixelLayout == &layouts[i]);
        std::free(levels[i].pData);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string path = WriteScratchFile("input.ktx2", data, size);

    uint32_t levelCount = 0;
    char message[kMessageBufferSize] = {};
    if (!ValidateKTX2Image(path.c_str(), &levelCount, message)) {
        CheckFailureMessage(message, sizeof(message), {"ValidateKTX2Image"});
    } else {
        FUZZ_CHECK(levelCount >= 1 && levelCount <= kMaxLevelCount);
        LoadLevels(path.c_str(), levelCount, false);
    }
    LoadLevels(path.c_str(), 1, true);
    CheckLoadImage(path.c_str(), false);
    return 0;
}
