// Which DXGI formats and FourCCs hold the single-channel types.
#include "standard_dds_format.h"

// Only these two exact codes are accepted; every other DXGI value, including other variants of BC4
// and BC5, gives 0, which ReadHeader rejects.
uint32_t StandardDDSFormatOfDXGI(uint32_t dxgiFormat) {
    return dxgiFormat == kDXGIFormatBC4Unorm ? 26 : dxgiFormat == kDXGIFormatBC5Unorm ? 27 : 0;
}

// Both legacy names of each block type map to the same format, so files from either naming read
// alike.
uint32_t StandardDDSFormatOfFourCC(uint32_t fourCC) {
    if (fourCC == kFourCCATI1 || fourCC == kFourCCBC4U) {
        return 26;
    }
    return fourCC == kFourCCATI2 || fourCC == kFourCCBC5U ? 27 : 0;
}

// A 0 result is how SaveImageStandardDDS spots a format it cannot store.
uint32_t DXGIFormatOf(uint32_t format) {
    return format == 26 ? kDXGIFormatBC4Unorm : format == 27 ? kDXGIFormatBC5Unorm : 0;
}

const char* DXGIFormatName(uint32_t dxgiFormat) {
    return dxgiFormat == kDXGIFormatBC4Unorm   ? "DXGI_FORMAT_BC4_UNORM"
           : dxgiFormat == kDXGIFormatBC5Unorm ? "DXGI_FORMAT_BC5_UNORM"
                                               : "unknown";
}
