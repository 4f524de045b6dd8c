#pragma once

#include <string>
#include <vector>

#include "platform/object/Component.h"
#include "platform/object/SceneObject.h"

namespace engine::testing {

/// Step log shared by recording components: "<object>.<step>" in the order the steps ran.
using StepLog = std::vector<std::string>;

/// A component that writes each lifecycle step it receives to a StepLog.
class Recorder : public Component {
public:
    explicit Recorder(StepLog& log, int order = 0) : log_(log), order_(order) {}
    int ExecutionOrder() const override { return order_; }
    /// Physics steps come several times a frame; most tests leave them out of the log.
    bool recordFixedSteps = false;

protected:
    void Awake() override { Write("Awake"); }
    void OnEnable() override { Write("OnEnable"); }
    void OnDisable() override { Write("OnDisable"); }
    void Start() override { Write("Start"); }
    void Update() override { Write("Update"); }
    void FixedUpdate() override {
        if (recordFixedSteps) Write("FixedUpdate");
    }
    void OnDestroy() override { Write("OnDestroy"); }

    void Write(const char* step) { log_.push_back(Name() + "." + step); }

private:
    StepLog& log_;
    int order_;
};

}  // namespace engine::testing
