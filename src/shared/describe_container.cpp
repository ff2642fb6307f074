// DescribeContainerFile and SniffContainer: which container a file's first
// bytes name, and the description of a file by its container's describer.
#include <cstring>

#include "byte_order.h"
#include "container_description.h"
#include "dds_format.h"
#include "describe_dds.h"
#include "describe_ktx.h"
#include "describe_ktx2.h"
#include "describe_standard_dds.h"
#include "input_file.h"
#include "ktx_format.h"
#include "message.h"

namespace {

ContainerKind SniffOpenFile(InputFile& file) {
    uint8_t start[4] = {};
    // A file shorter than 4 bytes is Unknown before any container test runs.
    if (file.ReadAt(0, start, sizeof(start)) != sizeof(start)) {
        return ContainerKind::Unknown;
    }
    // KTX 2 is tested before the KTX identifier, so a file that passes IsKTX2File is never classed
    // as KTX.
    if (IsKTX2File(file)) {
        return ContainerKind::KTX2;
    }
    if (std::memcmp(start, kKTXIdentifier, sizeof(start)) == 0) {
        return ContainerKind::KTX;
    }
    if (LoadLittleEndian32(start) != kDDSMagic) {
        return ContainerKind::Unknown;
    }
    // After the DDS magic, IsStandardDDSFile decides between the standard layout and the tool's
    // own dialect.
    return IsStandardDDSFile(file) ? ContainerKind::StandardDDS : ContainerKind::DDS;
}

}  // namespace

ContainerKind SniffContainer(const char* path) {
    InputFile file;
    return file.Open(path) ? SniffOpenFile(file) : ContainerKind::Unknown;
}

bool DescribeContainerFile(const char* path, ContainerDescription* description, char* message) {
    InputFile file;
    // A null description and a file that will not open give the same message and false.
    if (description == nullptr || !file.Open(path)) {
        SetMessage(message, "DescribeContainerFile: File could not be opened for reading.");
        return false;
    }
    *description = ContainerDescription{};
    description->fileSize = file.Length();
    switch (SniffOpenFile(file)) {
        case ContainerKind::KTX:
            DescribeKTX(file, description);
            break;
        case ContainerKind::DDS:
            DescribeDDS(file, description);
            break;
        case ContainerKind::KTX2:
            DescribeKTX2(file, description);
            break;
        case ContainerKind::StandardDDS:
            DescribeStandardDDS(file, description);
            break;
        // An unrecognised file still returns true, with a freshly reset description and only its
        // size filled in.
        case ContainerKind::Unknown:
            break;
    }
    return true;
}
