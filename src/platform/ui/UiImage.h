#pragma once

#include <array>
#include <string>

#include "platform/object/Ref.h"
#include "platform/render/Texture.h"
#include "platform/ui/Graphic.h"
#include "platform/render/RenderEnumReflection.h"

namespace engine {

enum class ImageType {
    /// The whole rectangle.
    Simple,
    /// Only fillAmount of the rectangle, cut by fillMethod: bars, timers, progress rings.
    Filled,
};

}  // namespace engine

template <>
struct engine::EnumReflection<engine::ImageType> {
    static constexpr std::array members{EnumMember<ImageType>{ImageType::Simple, "Simple"},
                                        EnumMember<ImageType>{ImageType::Filled, "Filled"}};
};

namespace engine {

/// A coloured rectangle, or a picture tinted by the colour. Named apart from the pixel container
/// engine::Image.
class UiImage : public Graphic {
  public:
    /// Asset path of a PNG (or another picture the image loader reads); empty draws the colour alone.
    std::string sprite;
    ImageType type = ImageType::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    /// 0 shows nothing of a filled image, 1 all of it.
    float fillAmount = 1;

    Texture* SpriteTexture() const { return texture_.Get(); }
    /// Loads the picture at an asset path (once per world, shared by every image that names it). False,
    /// logged, with the image unchanged, when it cannot be read.
    bool LoadSprite(const std::string& path);
    /// Uses a texture made in code; templates copy only the asset path, so their copies of such an image are
    /// plain.
    void SetSprite(Texture* texture);
    void SetFillAmount(float amount);

    /// A sprite asks for its size in pixels; a plain colour for nothing.
    LayoutSizes LayoutSizesAlong(RectAxis axis) const override;
    void Populate(Batch2D& batch, const GraphicDraw& draw) const override;

    static void Reflect(TypeBuilder<UiImage>& type) {
        type.Base<Graphic>()
            .Field("sprite", &UiImage::sprite)
            .Field("type", &UiImage::type)
            .Field("fillMethod", &UiImage::fillMethod)
            .Field("fillAmount", &UiImage::fillAmount)
            .Method("SetFillAmount", &UiImage::SetFillAmount);
    }

  protected:
    void Awake() override;

  private:
    Ref<Texture> texture_;
};

}  // namespace engine
