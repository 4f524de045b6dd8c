#pragma once

#include "platform/data/Reflection.h"

#include <vector>

#include "platform/object/Component.h"
#include "platform/object/Ref.h"
#include "platform/render/Material.h"

namespace engine {

/// Draws the object's MeshFilter mesh, sub-mesh i with material i. Materials are shared until written: the write
/// accessors give this renderer instances of its own, so a change to one never leaks into the shared material or
/// the other renderers that use it.
class MeshRenderer : public Component {
public:
    /// The authored fields, for scene and asset files.
    static void Reflect(TypeBuilder<MeshRenderer>& type);

    /// Draws into the sun's shadow map. Off for wide surfaces that only receive shadows (the ground), whose
    /// depth would cost the most to draw and shadow nothing.
    bool castShadows = true;

    /// A material as assigned (possibly shared); null when none is there.
    Material* SharedMaterial(size_t index = 0) const;
    void SetSharedMaterial(Material* material) { SetSharedMaterials({material}); }
    std::vector<Material*> SharedMaterials() const;
    /// Assigns materials to share; instances this renderer owned and no longer uses are let go.
    void SetSharedMaterials(const std::vector<Material*>& materials);
    size_t MaterialCount() const { return slots_.size(); }

    /// This renderer's own copy of the first material, made on first use (a default material when none is set).
    Material& GetMaterial();
    /// Own copies of every material, made where missing.
    std::vector<Material*> GetMaterials();

protected:
    void OnDestroy() override;

private:
    struct Slot {
        Ref<Material> shared;
        Ref<Material> owned;
        bool Owned() const { return shared && shared == owned; }
    };

    Material& Instance(Slot& slot);
    void Release(Slot& slot);

    std::vector<Slot> slots_;
};

}  // namespace engine
