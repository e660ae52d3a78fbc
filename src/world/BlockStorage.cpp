#include "world/BlockStorage.h"

namespace by {

BlockStorage::BlockStorage(int sizeX, int sizeY, int sizeZ) {
    if (sizeX <= 0 || sizeY <= 0 || sizeZ <= 0) return;  // an empty box: every cell is outside
    sizeX_ = sizeX;
    sizeY_ = sizeY;
    sizeZ_ = sizeZ;
    size_t cells = static_cast<size_t>(sizeX) * sizeY * sizeZ;
    ids_.assign(cells, 0);
    unturned_.assign(static_cast<size_t>(sizeY), 0);
    written_ = {0, 0, sizeX - 1, sizeZ - 1};
}

}  // namespace by
