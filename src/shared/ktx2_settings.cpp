// VOSTREL_SRGB and VOSTREL_ZSTD, read and checked once per process.
#include "ktx2_settings.h"

#include <cstdlib>
#include <cstring>

#include "diagnostics.h"

namespace {

constexpr int kLowestZstdLevel = 1;
constexpr int kHighestZstdLevel = 22;

// A text of one or two decimal digits from 1 to 22, nothing else.
bool ParseZstdLevel(const char* text, int* level) {
    // At most two digits keeps the value at 99 or less. A leading zero is accepted ("05" gives 5),
    // while "0", "00", "+3" and " 3" are rejected.
    const size_t length = std::strlen(text);
    if (length == 0 || length > 2) {
        return false;
    }
    int value = 0;
    for (size_t i = 0; i < length; ++i) {
        if (text[i] < '0' || text[i] > '9') {
            return false;
        }
        value = value * 10 + (text[i] - '0');
    }
    if (value < kLowestZstdLevel || value > kHighestZstdLevel) {
        return false;
    }
    *level = value;
    return true;
}

}  // namespace

// Only "0" turns sRGB off; "1" keeps the default, and anything else warns and keeps it. An empty
// or bad VOSTREL_ZSTD warns and leaves zstdLevel 0, because ParseZstdLevel writes the level only
// on success.
KTX2Settings ParseKTX2Settings(const char* srgb, const char* zstd, std::string* warnings) {
    KTX2Settings settings;
    if (srgb != nullptr) {
        if (std::strcmp(srgb, "0") == 0) {
            settings.srgb = false;
        } else if (std::strcmp(srgb, "1") != 0) {
            *warnings += kSRGBWarning;
        }
    }
    if (zstd != nullptr && !ParseZstdLevel(zstd, &settings.zstdLevel)) {
        *warnings += kZstdWarning;
    }
    return settings;
}

const KTX2Settings& KTX2SettingsFromEnvironment() {
    // The static local is initialised once, on the first call, so the warnings are written at most
    // once per process.
    static const KTX2Settings settings = [] {
        std::string warnings;
        const KTX2Settings parsed =
            ParseKTX2Settings(std::getenv("VOSTREL_SRGB"), std::getenv("VOSTREL_ZSTD"), &warnings);
        if (!warnings.empty()) {
            diagnostics::Write(warnings.c_str());
        }
        return parsed;
    }();
    return settings;
}
