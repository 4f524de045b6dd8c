#pragma once

#include "platform/data/Reflection.h"
#include "platform/object/Color.h"
#include "platform/object/Component.h"
#include "platform/render/Batch2D.h"
#include "platform/render/Rect.h"
#include "platform/ui/LayoutSizes.h"

namespace engine {

class RectTransform;

/// Where and how strongly one graphic is drawn this frame.
struct GraphicDraw {
    Rect canvasRect;
    Rect screenRect;
    /// Screen pixels per canvas unit, for sizes given in canvas units (font sizes).
    float pixelsPerUnit = 1;
    /// Opacity of the canvas groups above.
    float alpha = 1;
};

/// Something a canvas draws and hit tests: a colour over the element's rectangle, shaped by the subclass.
class Graphic : public Component {
  public:
    Color color{1, 1, 1, 1};
    /// Off, hit tests ignore this graphic (it neither takes nor blocks presses).
    bool raycastTarget = true;

    /// The colour times the tint of the selectable that drives this graphic.
    Color DisplayedColor() const;
    /// Set by a selectable's colour transition.
    void SetTint(Color tint) { tint_ = tint; }
    RectTransform* GetRectTransform() const;

    /// Appends this graphic's triangles.
    virtual void Populate(Batch2D& batch, const GraphicDraw& draw) const = 0;
    /// What the content asks of a layout group (a text's lines, a sprite's pixels); nothing by default.
    virtual LayoutSizes LayoutSizesAlong(RectAxis /*axis*/) const { return {}; }

    static void Reflect(TypeBuilder<Graphic>& type) {
        type.Field("color", &Graphic::color).Field("raycastTarget", &Graphic::raycastTarget);
    }

  protected:
    void Awake() override;
    void Start() override;
    /// The displayed colour with the groups' opacity applied.
    Color DrawColor(float alpha) const;

  private:
    Color tint_{1, 1, 1, 1};
};

}  // namespace engine
