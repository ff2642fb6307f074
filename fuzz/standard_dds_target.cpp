// The standard DDS reader on the fuzzer's bytes as a file:
// ValidateStandardDDSImage, LoadImageStandardDDS for the top level and for
// every level, and LoadImage, which tries it on .dds files after the tool's
// own dialect and before the picture library.
#include <algorithm>
#include <cstdlib>
#include <vector>

#include "fuzz_check.h"
#include "fuzz_input.h"
#include "load_as_image.h"
#include "scratch_dir.h"
#include "shared.h"

namespace {

constexpr uint32_t kMaxLevelCount = 32;

void LoadLevels(const char* path, uint32_t count, bool firstLevelOnly) {
    std::vector<PixelLayout> layouts(count);
    std::vector<TextureImage> levels(count);
    for (uint32_t i = 0; i < count; ++i) {
        levels[i].pPixelLayout = &layouts[i];
    }
    char message[kMessageBufferSize] = {};
    if (LoadImageStandardDDS(path, levels.data(), firstLevelOnly, message)) {
        const uint32_t read = firstLevelOnly ? 1 : count;
        for (uint32_t i = 0; i < read; ++i) {
            const TextureImage& level = levels[i];
            FUZZ_CHECK(level.pData != nullptr && level.nDataSize > 0);
            FUZZ_CHECK(level.nFormat == 26 || level.nFormat == 27);
            FUZZ_CHECK(i == 0 || level.nHeight == std::max(levels[0].nHeight >> i, 1u));
        }
    } else {
        CheckFailureMessage(message, sizeof(message),
                            {"ValidateStandardDDSImage", "LoadImageStandardDDS"});
    }
    for (uint32_t i = 0; i < count; ++i) {
        FUZZ_CHECK(levels[i].pPixelLayout == &layouts[i]);
        std::free(levels[i].pData);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string path = WriteScratchFile("input.dds", data, size);

    uint32_t levelCount = 0;
    char message[kMessageBufferSize] = {};
    if (!ValidateStandardDDSImage(path.c_str(), &levelCount, message)) {
        CheckFailureMessage(message, sizeof(message), {"ValidateStandardDDSImage"});
    } else {
        FUZZ_CHECK(levelCount >= 1 && levelCount <= kMaxLevelCount);
        LoadLevels(path.c_str(), levelCount, false);
    }
    LoadLevels(path.c_str(), 1, true);
    CheckLoadImage(path.c_str(), true);
    return 0;
}
