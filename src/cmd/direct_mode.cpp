// The direct mode: the command line's input, output and compression type,
// with the optional mip flag, width and height, converted and saved.
#include <strings.h>

#include <memory>

#include "front_end.h"
#include "shared.h"

// argv[1] to argv[3] are read without a count check, so callers must pass an argc of at least 4.
RunResult RunDirectMode(int argc, const char* const* argv) {
    const char* inputPath = argv[1];
    const char* outputPath = argv[2];

    uint32_t format = 0;
    if (!ParseCompressionType(argv[3], &format)) {
        return RunResult::Usage("INVALID COMPRESSION TYPE.");
    }
    // Mips are made only when the fifth argument is "yes" in any letter case; any other word means
    // no mips.
    bool generateMips = argc >= 5 && strcasecmp(argv[4], "yes") == 0;
    // A missing width or height stays 0, and ConvertAndSave then takes that size from the source.
    uint32_t width = argc >= 6 ? ParseSizeArgument(argv[5]) : 0;
    uint32_t height = argc >= 7 ? ParseSizeArgument(argv[6]) : 0;

    char message[kMessageBufferSize] = {};
    // The output path is checked before the input is read, so a bad output fails without loading
    // the picture.
    if (!ValidateOutputPath(inputPath, outputPath, format, message)) {
        return RunResult::Fatal(message);
    }
    std::unique_ptr<TextureImage, decltype(&FreeTextureImage)> source(CreateTextureImage(),
                                                                      &FreeTextureImage);
    // A failed allocation and a failed load both give the same usage message; the loader's own
    // message is not shown.
    if (!source || !LoadImage(inputPath, source.get(), message)) {
        return RunResult::Usage("ERROR: Input image could not be loaded.");
    }
    return ConvertAndSave(source.get(), format, width, height, generateMips, outputPath);
}
