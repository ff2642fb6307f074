// The container that an output file's name chooses, the checks made before
// anything is loaded or written, and the one call that writes a texture in
// its container.
#include <strings.h>
#include <sys/stat.h>

#include <cstring>

#include "format_message_names.h"
#include "ktx2_format.h"
#include "ktx2_settings.h"
#include "message.h"
#include "standard_dds_format.h"

namespace {

enum class OutputContainer { KTX, KTX2, DDS };

bool EndsWith(const char* path, const char* extension) {
    const size_t length = std::strlen(path);
    const size_t extensionLength = std::strlen(extension);
    return length >= extensionLength && strcasecmp(path + length - extensionLength, extension) == 0;
}

OutputContainer ContainerOf(const char* path) {
    if (EndsWith(path, ".ktx2")) {
        return OutputContainer::KTX2;
    }
    return EndsWith(path, ".dds") ? OutputContainer::DDS : OutputContainer::KTX;
}

// Both names lead to one existing file, through links or other spellings.
bool SameFile(const char* first, const char* second) {
    struct stat a;
    struct stat b;
    return stat(first, &a) == 0 && stat(second, &b) == 0 && a.st_dev == b.st_dev &&
           a.st_ino == b.st_ino;
}

}  // namespace

bool ValidateOutputPath(const char* sourcePath, const char* destinationPath, uint32_t format,
                        char* message) {
    if (destinationPath == nullptr) {
        SetMessage(message, "ValidateOutputPath: No output file given.");
        return false;
    }
    if (sourcePath != nullptr && SameFile(sourcePath, destinationPath)) {
        SetMessage(message, "ValidateOutputPath: The output file is the input file.");
        return false;
    }
    // A code outside the container formats is left to the steps that report it.
    if (IsSupportedFormat(format) && ContainerOf(destinationPath) == OutputContainer::KTX2 &&
        KTX2FormatFor(format, true) == nullptr) {
        SetCannotStoreMessage(message, "SaveImageKTX2", "KTX 2", format);
        return false;
    }
    return true;
}

bool SaveTexture(const char* path, TextureImage** levels, uint32_t levelCount, const char* writer,
                 char* message) {
    if (path == nullptr) {
        return SaveImageKTX(path, levels, levelCount, message);
    }
    switch (ContainerOf(path)) {
        case OutputContainer::KTX2: {
            const KTX2Settings& settings = KTX2SettingsFromEnvironment();
            KTX2WriteOptions options;
            options.srgb = settings.srgb;
            options.zstdLevel = settings.zstdLevel;
            options.writer = writer;
            return SaveImageKTX2(path, levels, levelCount, options, message);
        }
        case OutputContainer::DDS:
            if (levels != nullptr && levels[0] != nullptr &&
                DXGIFormatOf(levels[0]->nFormat) != 0) {
                return SaveImageStandardDDS(path, levels, levelCount, message);
            }
            return SaveImageDDS(path, levels, levelCount, message);
        case OutputContainer::KTX:
            break;
    }
    return SaveImageKTX(path, levels, levelCount, message);
}
