/*
 * Derives the answer from the storage system's loaded flag, inverted by _isNot.
 */
#include "framework/storage/Condition_IsFirstGame.hpp"

#include "framework/storage/StorageSystem.hpp"

bool Condition_IsFirstGame::IsValid() {
    return _storageSystem != nullptr && (!_storageSystem->loaded() != _isNot);
}
