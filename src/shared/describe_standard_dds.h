// The standard DDS describer behind DescribeContainerFile: a DDS file with the
// DX10 header or a legacy BC4/BC5 FourCC, field by field.
#pragma once

#include "container_description.h"
#include "input_file.h"

// The file is a DDS file whose FourCC is DX10, ATI1, ATI2, BC4U or BC5U.
bool IsStandardDDSFile(InputFile& file);

// Fills description for a file of which IsStandardDDSFile holds.
void DescribeStandardDDS(InputFile& file, ContainerDescription* description);
