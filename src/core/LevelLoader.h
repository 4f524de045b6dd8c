#pragma once

#include <string>
#include <vector>

#include "platform/data/Reflection.h"
#include "platform/object/Component.h"
#include "platform/ui/Slider.h"

/// Loads a scene asynchronously behind a loading screen whose slider shows the progress.
class LevelLoader : public engine::Component {
public:
    /// The build index of the scene loaded before the first frame.
    int listIndex = 0;
    std::vector<std::string> scenes;
    engine::Ref<engine::SceneObject> loadingScreen;
    engine::Ref<engine::Slider> slider;

    void LoadLevel(int sceneIndex);
    void Refresh() {}

    static void Reflect(engine::TypeBuilder<LevelLoader>& type);

protected:
    void Start() override;

private:
    engine::Routine Loading(int sceneIndex);
};
