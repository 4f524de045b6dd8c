#pragma once

#include <string>

#include "platform/data/Reflection.h"
#include "platform/object/Component.h"
#include "platform/ui/Text.h"

/// Writes the number of the level being played into a text label: the level counter that keeps counting when
/// the levels repeat, between a prefix and a suffix ("LEVEL 4"). It writes whenever it is enabled, so a panel
/// shown later reads right in its first frame, and again before its first frame, when every level controller is
/// set up.
class LevelNumberText : public engine::Component {
public:
    /// The label to write; the one on the same object when not set.
    engine::Ref<engine::Text> label;
    std::string prefix = "LEVEL ";
    std::string suffix;

    static void Reflect(engine::TypeBuilder<LevelNumberText>& type) {
        type.Field("label", &LevelNumberText::label)
            .Field("prefix", &LevelNumberText::prefix)
            .Field("suffix", &LevelNumberText::suffix);
    }

protected:
    void OnEnable() override { Write(); }
    void Start() override;

private:
    /// False when there is no label or no level controller to read.
    bool Write();
};
