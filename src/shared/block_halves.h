// 3DC XY blocks keep their green half first; BC5 blocks, in KTX 2 and
// standard DDS files, their red half. The same swap turns one into the other.
#pragma once

#include <cstddef>
#include <cstdint>

// Swaps the two 8-byte halves of every whole 16-byte block in data.
void SwapBlockHalves(uint8_t* data, size_t size);
