#pragma once

namespace EntitySaveSystem {

class SavedEntityData;

/// A component whose state persists in the record of the saved entity on its object or its nearest ancestor. The
/// record is the one the document holds: write and read keys in it, never replace it.
class ISavedEntityListener {
public:
    virtual ~ISavedEntityListener() = default;
    /// Writes the component's state into the record.
    virtual void SaveState(SavedEntityData& data) = 0;
    /// Reads the component's state from the record.
    virtual void LoadSavedState(SavedEntityData& data) = 0;
};

}  // namespace EntitySaveSystem
