#pragma once

#include "platform/object/Component.h"

/// Start-up component that sets up the publisher's advertising and analytics SDK before its first frame.
class SDKWenraInit : public engine::Component {
protected:
    void Start() override;
};
