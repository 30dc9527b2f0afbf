#pragma once

#include "framework/conditions/Condition.hpp"

class StorageSystem;

// Holds in the player's first game: storage found no saved data and migrated nothing.
// With `isNot` it holds in every other game instead. Never holds without a storage system.
class Condition_IsFirstGame : public Condition {
public:
    explicit Condition_IsFirstGame(const StorageSystem* storageSystem = nullptr, bool isNot = false)
        : _storageSystem(storageSystem), _isNot(isNot) {}

    // The storage system is made by the start-up sequence, after the conditions that ask it.
    void SetStorageSystem(const StorageSystem* storageSystem) { _storageSystem = storageSystem; }

    bool IsValid() override;

private:
    const StorageSystem* _storageSystem;
    bool _isNot;
};
