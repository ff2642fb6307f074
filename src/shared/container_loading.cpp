// The top level of a KTX or DDS file read by the container's reader and
// decoded through the conversion engine into format 1.
#include "container_loading.h"

#include <cstdlib>

#include "morlune.h"

namespace {

using TopLevelReader = bool (*)(const char*, TextureImage*, bool, char*);

// Decodes source into destination at the source's size, as format 1.
bool DecodeToRGBA(const TextureImage& source, TextureImage* destination) {
    // Any earlier buffer in destination is released first, so one destination can be decoded into
    // again.
    std::free(destination->pData);
    destination->pData = nullptr;
    destination->nDataSize = 0;
    destination->nWidth = source.nWidth;
    destination->nHeight = source.nHeight;
    destination->nFormat = 1;
    // The product is taken in 64 bits so large sizes do not overflow; 4 bytes a pixel, so 256 x
    // 256 expects 262144 bytes.
    const uint64_t expected = uint64_t(source.nWidth) * source.nHeight * 4;
    // The first call runs with no buffer and must report nDataSize; a size of 0 or anything other
    // than width x height x 4 is refused before any allocation.
    if (MorluneConvert(&source, destination) != 0 || destination->nDataSize == 0 ||
        destination->nDataSize != expected) {
        destination->nDataSize = 0;
        return false;
    }
    destination->pData = static_cast<uint8_t*>(std::malloc(destination->nDataSize));
    if (destination->pData == nullptr) {
        destination->nDataSize = 0;
        return false;
    }
    // The second call writes the pixels into the buffer; if it fails, the buffer stays with
    // destination.
    return MorluneConvert(&source, destination) == 0;
}

bool LoadAsRGBA(TopLevelReader reader, const char* path, TextureImage* destination) {
    TextureImage* topLevel = CreateTextureImage();
    if (topLevel == nullptr) {
        return false;
    }
    // The reader gets no message buffer, so its text is dropped. destination is checked only after
    // reading, and topLevel is freed on every path after it is created.
    const bool loaded = reader(path, topLevel, true, nullptr) && destination != nullptr &&
                        IsSupportedFormat(topLevel->nFormat) &&
                        DecodeToRGBA(*topLevel, destination);
    FreeTextureImage(topLevel);
    return loaded;
}

}  // namespace

bool LoadKTXAsRGBA(const char* path, TextureImage* destination) {
    return LoadAsRGBA(LoadImageKTX, path, destination);
}

bool LoadDDSAsRGBA(const char* path, TextureImage* destination) {
    return LoadAsRGBA(LoadImageDDS, path, destination);
}

bool LoadKTX2AsRGBA(const char* path, TextureImage* destination) {
    return LoadAsRGBA(LoadImageKTX2, path, destination);
}

bool LoadStandardDDSAsRGBA(const char* path, TextureImage* destination) {
    return LoadAsRGBA(LoadImageStandardDDS, path, destination);
}
