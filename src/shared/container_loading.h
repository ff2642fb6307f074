// Loading the top level of a KTX, KTX 2 or DDS file (the tool's own dialect
// or a standard one) and decoding it through the conversion engine into
// format 1. None writes a message.
#pragma once

#include "shared.h"

bool LoadKTXAsRGBA(const char* path, TextureImage* destination);
bool LoadDDSAsRGBA(const char* path, TextureImage* destination);
bool LoadKTX2AsRGBA(const char* path, TextureImage* destination);
bool LoadStandardDDSAsRGBA(const char* path, TextureImage* destination);
