// The KTX 2.0 describer behind DescribeContainerFile: a KTX 2.0 file field by
// field, its data format descriptor decoded, checked against KTX 2.0.
#pragma once

#include "container_description.h"
#include "input_file.h"

// The file starts with the KTX 2.0 identifier.
bool IsKTX2File(InputFile& file);

// Fills description for a file of which IsKTX2File holds.
void DescribeKTX2(InputFile& file, ContainerDescription* description);
