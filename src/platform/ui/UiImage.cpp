/*
 * Joins an image's asset path to the texture it draws. Awake turns the authored path into a
 * texture, and later changes through the setters keep the two together; layout and drawing then
 * read the texture.
 */
#include "platform/ui/UiImage.h"

#include <algorithm>

#include "platform/ui/UiSystem.h"

namespace engine {

bool UiImage::LoadSprite(const std::string& path) {
    Texture* texture = UiSystem::Of(GetWorld()).LoadSprite(path);
    if (texture == nullptr) return false;
    // Texture and path change together, after the load has succeeded.
    texture_ = texture;
    sprite = path;
    return true;
}

void UiImage::SetSprite(Texture* texture) {
    texture_ = texture;
    sprite = texture != nullptr ? texture->AssetPath() : std::string();
}

void UiImage::SetFillAmount(float amount) {
    fillAmount = std::clamp(amount, 0.0f, 1.0f);
}

LayoutSizes UiImage::LayoutSizesAlong(RectAxis axis) const {
    const Texture* texture = texture_.Get();
    // Without a texture all the sizes keep their defaults.
    if (texture == nullptr) return {};
    const auto size = static_cast<float>(axis == RectAxis::Horizontal ? texture->Width() : texture->Height());
    return {0, size, 0};
}

void UiImage::Populate(Batch2D& batch, const GraphicDraw& draw) const {
    // A Simple image passes a default fill, whatever its fillAmount holds.
    const ImageFill fill = type == ImageType::Filled ? ImageFill{fillMethod, fillAmount} : ImageFill{};
    batch.DrawImage(draw.screenRect, texture_.Get(), DrawColor(draw.alpha), fill);
}

void UiImage::Awake() {
    Graphic::Awake();
    if (!sprite.empty()) LoadSprite(sprite);
}

}  // namespace engine
