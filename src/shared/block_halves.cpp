// The half swap between 3DC XY and BC5 blocks.
#include "block_halves.h"

#include <algorithm>

void SwapBlockHalves(uint8_t* data, size_t size) {
    for (size_t block = 0; block + 16 <= size; block += 16) {
        std::swap_ranges(data + block, data + block + 8, data + block + 8);
    }
}
