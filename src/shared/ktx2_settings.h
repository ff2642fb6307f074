// How KTX 2 files are written, from the environment: VOSTREL_SRGB (ETC1 RGB8
// as sRGB colour, the default, or as linear data) and VOSTREL_ZSTD (the
// Zstandard level that supercompresses each level, none when unset).
#pragma once

#include <string>

struct KTX2Settings {
    bool srgb = true;
    int zstdLevel = 0;  // 0: no supercompression; otherwise 1 to 22
};

// The settings that the two texts give (null: the variable is not set),
// with the warning line for each value that is ignored.
KTX2Settings ParseKTX2Settings(const char* srgb, const char* zstd, std::string* warnings);

// The settings of this process, read once; the warnings are written to
// standard error the first time.
const KTX2Settings& KTX2SettingsFromEnvironment();

constexpr const char* kSRGBWarning =
    "Warning: VOSTREL_SRGB is not 0 or 1; writing ETC1 RGB8 as sRGB.\n";
constexpr const char* kZstdWarning =
    "Warning: VOSTREL_ZSTD is not a number from 1 to 22; writing without supercompression.\n";
