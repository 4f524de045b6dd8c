/*
 * Enters the widget components in the global type registry, one Add for each concrete type; a new
 * widget needs its own line here to be registered along with them.
 */
#include "ui/WidgetTypes.h"

#include "platform/data/Reflection.h"
#include "ui/ButtonAction.h"
#include "ui/GridLayoutResizer.h"
#include "ui/LayoutBox.h"
#include "ui/LookAt.h"
#include "ui/NavMeshBaker.h"
#include "ui/ObjectPositionToShader.h"
#include "ui/ProgressBar.h"
#include "ui/SkinnedMeshColorChanger.h"
#include "ui/TabButtonController.h"
#include "ui/TabsController.h"

void RegisterWidgetTypes() {
    auto& registry = engine::TypeRegistry::Global();
    registry.Add<ProgressBar>();
    registry.Add<TabButtonController>();
    registry.Add<TabsController>();
    registry.Add<ButtonAction>();
    registry.Add<LookAt>();
    registry.Add<ObjectPositionToShader>();
    registry.Add<SkinnedMeshColorChanger>();
    registry.Add<NavMeshBaker>();
    // LayoutBox itself is not added: its constructor is protected and needs an axis, which these
    // two forms supply.
    registry.Add<HorizontalBox>();
    registry.Add<VerticalBox>();
    registry.Add<GridLayoutResizer>();
}
