// TextureFile: a KTX or DDS file's levels read by the tool's readers, and
// each level decoded through Decompress.
#include "texture_file.h"

#include <cstdlib>

#include "failure.h"
#include "file_access.h"
#include "morlune.h"
#include "record.h"

namespace {

// CountMipLevels of the largest 32-bit size: no texture has more levels.
constexpr uint32_t kMostLevels = 32;

}  // namespace

// Each level's pPixelLayout points into m_layouts. Both vectors are sized once here and never
// resized, and the defaulted move keeps their buffers, so the pointers stay valid; move assignment
// is deleted.
TextureFile::TextureFile(std::string path, ContainerKind kind, uint32_t levelCount)
    : m_path(std::move(path)), m_kind(kind), m_layouts(levelCount), m_levels(levelCount) {
    for (uint32_t i = 0; i < levelCount; ++i) {
        m_levels[i].pPixelLayout = &m_layouts[i];
    }
}

// Frees each level's pixel buffer. A moved-from object has empty vectors, so the loop does nothing
// and no buffer is freed twice.
TextureFile::~TextureFile() {
    for (TextureImage& level : m_levels) {
        std::free(level.pData);
    }
}

TextureFile TextureFile::Load(const std::string& path) {
    char message[kMessageBufferSize] = {};
    RequireReadableFile(path);
    const ContainerKind kind = SniffContainer(path.c_str());
    if (kind == ContainerKind::Unknown) {
        throw Failure(path, "neither a KTX nor a DDS file");
    }
    // KTX 2 and standard DDS files go through LoadStandard, which reads every level.
    if (kind == ContainerKind::KTX2 || kind == ContainerKind::StandardDDS) {
        return LoadStandard(path, kind);
    }
    if (kind == ContainerKind::DDS) {
        // A DDS file of the tool's dialect gets exactly one level slot.
        TextureFile texture(path, kind, 1);
        if (!LoadImageDDS(path.c_str(), &texture.m_levels[0], true, message)) {
            throw Failure(path, message);
        }
        return texture;
    }
    uint32_t announced = 0;
    if (!ValidateKTXImage(path.c_str(), &announced, message)) {
        throw Failure(path, message);
    }
    // The announced count is capped before any vector is sized from it, so a huge count in the
    // header cannot drive the allocation.
    if (announced > kMostLevels) {
        throw Failure(path, "announces " + std::to_string(announced) +
                                " levels, more than the 32 a texture can have");
    }
    // A file that announces no levels holds one and leaves the rest to be made.
    TextureFile texture(path, kind, announced == 0 ? 1 : announced);
    if (!LoadImageKTX(path.c_str(), texture.m_levels.data(), announced == 0, message)) {
        throw Failure(path, message);
    }
    return texture;
}

TextureFile TextureFile::LoadStandard(const std::string& path, ContainerKind kind) {
    char message[kMessageBufferSize] = {};
    const bool ktx2 = kind == ContainerKind::KTX2;
    uint32_t levelCount = 0;
    if (!(ktx2 ? ValidateKTX2Image(path.c_str(), &levelCount, message)
               : ValidateStandardDDSImage(path.c_str(), &levelCount, message))) {
        throw Failure(path, message);
    }
    // The level count from validation sizes the vectors before the reader fills them.
    TextureFile texture(path, kind, levelCount);
    if (!(ktx2 ? LoadImageKTX2(path.c_str(), texture.m_levels.data(), false, message)
               : LoadImageStandardDDS(path.c_str(), texture.m_levels.data(), false, message))) {
        throw Failure(path, message);
    }
    return texture;
}

RGBAPicture TextureFile::Decode(uint32_t index) const {
    // The index is not checked here; callers keep it below LevelCount.
    const TextureImage& level = m_levels[index];
    Record decoded = NewRecord();
    // The failure is reported on one line here, not by the engine as well.
    decoded->pPixelLayout->nControl = kControlQuiet;
    char message[kMessageBufferSize] = {};
    if (!Decompress(&level, decoded.get(), level.nWidth, level.nHeight, message)) {
        throw Failure(m_path, "level " + std::to_string(index) + ": " + message);
    }
    RGBAPicture picture;
    picture.width = decoded->nWidth;
    picture.height = decoded->nHeight;
    // Copies nDataSize bytes into the picture's own vector.
    picture.pixels.assign(decoded->pData, decoded->pData + decoded->nDataSize);
    return picture;
}
