/*
 * Keeps one slot per material, holding the material in use and, once a caller asks to write to it,
 * the instance this renderer owns. A slot counts as owned when both references name the same
 * object. Instance() brings a slot to that state and Release() destroys the owned copy through the
 * world.
 */
#include "platform/render/MeshRenderer.h"

#include "platform/object/World.h"

namespace engine {

Material* MeshRenderer::SharedMaterial(size_t index) const {
    return index < slots_.size() ? slots_[index].shared.Get() : nullptr;
}

std::vector<Material*> MeshRenderer::SharedMaterials() const {
    std::vector<Material*> materials;
    materials.reserve(slots_.size());
    for (const Slot& slot : slots_) materials.push_back(slot.shared.Get());
    return materials;
}

void MeshRenderer::SetSharedMaterials(const std::vector<Material*>& materials) {
    std::vector<Slot> slots;
    slots.reserve(materials.size());
    for (Material* material : materials) slots.push_back({material, {}});
    // Instances handed back keep their ownership; the rest are destroyed.
    for (Slot& old : slots_) {
        bool kept = false;
        for (Slot& slot : slots) {
            // Ownership follows the material, not the index, so instances passed back in another
            // order survive.
            if (old.Owned() && slot.shared == old.owned) {
                slot.owned = old.owned;
                kept = true;
            }
        }
        if (!kept) Release(old);
    }
    slots_ = std::move(slots);
}

Material& MeshRenderer::GetMaterial() {
    if (slots_.empty()) slots_.emplace_back();
    return Instance(slots_.front());
}

std::vector<Material*> MeshRenderer::GetMaterials() {
    std::vector<Material*> materials;
    materials.reserve(slots_.size());
    for (Slot& slot : slots_) materials.push_back(&Instance(slot));
    return materials;
}

void MeshRenderer::OnDestroy() {
    for (Slot& slot : slots_) Release(slot);
}

Material& MeshRenderer::Instance(Slot& slot) {
    if (slot.Owned()) return *slot.owned;
    Release(slot);
    const Material* shared = slot.shared.Get();
    // A shared material named rock gives a copy named rock (Instance); an empty slot falls back to
    // this component's own name.
    Material& copy = GetWorld().CreateAsset<Material>((shared != nullptr ? shared->Name() : Name()) + " (Instance)");
    if (shared != nullptr) copy.CopyFrom(*shared);
    slot.owned = copy;
    // Pointing both references at the copy makes Owned() true, so the next call returns it instead
    // of making another.
    slot.shared = copy;
    return copy;
}

void MeshRenderer::Release(Slot& slot) {
    if (Material* owned = slot.owned.Get()) GetWorld().Destroy(*owned);
    slot.owned.Reset();
}

}  // namespace engine
