/*
 * Fades the picture by tweening the opacity of a canvas group on an overlay parented to the
 * camera. The setters only store values and mark the overlay stale; GetCanvas does the destroying
 * and rebuilding. FadeOut and FadeIn therefore call GetCanvas before Fade, which uses the overlay
 * and its group without testing them. The coroutine forms start the same fades and wait until the
 * sequence is no longer active.
 */
#include "core/CameraFade.h"

#include "platform/render/Camera.h"
#include "platform/tween/ValueTweens.h"
#include "platform/ui/RectTransform.h"

namespace {

// Colours closer than 1e-5 over the four channels count as equal: a difference of 0.001 in one
// channel squares to 1e-6, which is above the limit and so a change.
bool SameColor(engine::Color a, engine::Color b) {
    const float dr = a.r - b.r;
    const float dg = a.g - b.g;
    const float db = a.b - b.b;
    const float da = a.a - b.a;
    return dr * dr + dg * dg + db * db + da * da < 1e-10f;
}

/// A negative duration asks for the authored one.
float DurationOrDefault(float duration, float fallback) {
    // Zero is kept: -1 gives the fallback, while 0 stays 0 and makes Fade jump to its end value.
    return duration < 0 ? fallback : duration;
}

}  // namespace

void CameraFade::Reflect(engine::TypeBuilder<CameraFade>& type) {
    type.Field("m_fadeColor", &CameraFade::m_fadeColor)
        .Field("m_fadeDuration", &CameraFade::m_fadeDuration)
        .Field("m_canvasSortingOrder", &CameraFade::m_canvasSortingOrder);
}

void CameraFade::MarkDirtyUnless(bool same) {
    // Never clears the flag, so changing a setting and changing it back still causes a rebuild;
    // GetCanvas clears it.
    if (!same) m_dirty = true;
}

void CameraFade::fadeColor(engine::Color value) {
    // The comparison needs the old colour, so it comes before the assignment.
    MarkDirtyUnless(SameColor(value, m_fadeColor));
    m_fadeColor = value;
}

void CameraFade::fadeDuration(float value) {
    MarkDirtyUnless(value == m_fadeDuration);
    m_fadeDuration = value;
}

void CameraFade::canvasSortingOrder(int value) {
    MarkDirtyUnless(value == m_canvasSortingOrder);
    m_canvasSortingOrder = value;
}

engine::Transform* CameraFade::CameraTransform() {
    // A camera found here is kept without marking the overlay stale. The result is null when there
    // is no main camera.
    if (!m_cameraTransform) {
        if (engine::Camera* camera = engine::Camera::Main(GetWorld()))
            m_cameraTransform = &camera->GetTransform();
    }
    return m_cameraTransform.Get();
}

void CameraFade::CameraTransform(engine::Transform* value) {
    MarkDirtyUnless(value == m_cameraTransform.Get());
    m_cameraTransform = value;
}

engine::SceneObject* CameraFade::GetCanvas() {
    if (m_canvasObject && m_dirty) {
        GetWorld().Destroy(*m_canvasObject);
        // Emptied at once so that the test below builds a new overlay in this same call.
        m_canvasObject.Reset();
    }
    m_dirty = false;
    if (!m_canvasObject) {
        engine::SceneObject& overlay = GetWorld().CreateSceneObject("Camera Fade");
        // Kept inactive while it is put together; Fade is what shows it.
        overlay.SetActive(false);
        m_canvas = &overlay.AddComponent<engine::Canvas>();
        m_canvas->sortingOrder = m_canvasSortingOrder;
        overlay.GetTransform().SetLocalPosition({0, 0, 1});
        auto& rect = overlay.AddComponent<engine::RectTransform>();
        rect.sizeDelta = {10, 10};
        m_image = &overlay.AddComponent<engine::UiImage>();
        m_image->color = m_fadeColor;
        m_canvasGroup = &overlay.AddComponent<engine::CanvasGroup>();
        m_canvasGroup->alpha = 0;
        overlay.GetTransform().SetParent(CameraTransform(), false);
        m_canvasObject = &overlay;
    }
    // No head-mounted display is supported, so the overlay always covers the screen.
    m_canvas->renderMode = engine::RenderMode::ScreenSpaceOverlay;
    return m_canvasObject.Get();
}

engine::tween::Sequence CameraFade::FadeOut(float duration) {
    GetCanvas();
    return Fade(DurationOrDefault(duration, m_fadeDuration), 0, 1);
}

engine::tween::Sequence CameraFade::FadeIn(float duration) {
    GetCanvas();
    engine::tween::Sequence fade = Fade(DurationOrDefault(duration, m_fadeDuration), 1, 0);
    // Runs after the opacity tween, so the overlay is hidden only once it is transparent. It holds
    // the overlay of this fade, so one built later is not switched off by it.
    fade.AppendCallback([overlay = m_canvasObject] {
        if (engine::SceneObject* object = overlay.Get()) object->SetActive(false);
    });
    return fade;
}

engine::tween::Sequence CameraFade::Fade(float duration, float from, float to) {
    m_canvasObject->SetActive(true);
    // With no duration the end value applies immediately: FadeOut(0) sets 1 here instead of
    // starting from 0.
    m_canvasGroup->alpha = duration > 0 ? from : to;
    engine::tween::Sequence fade = engine::tween::Sequence::Create(GetWorld());
    // The tween can outlive the overlay, so its functions share this reference: once the group is
    // gone, reading gives 0 and writing does nothing.
    const engine::Ref<engine::CanvasGroup> group = m_canvasGroup;
    engine::tween::Tween opacity = engine::tween::To([group] { return group ? group->alpha : 0.0f; },
                                                     [group](float alpha) {
                                                         if (engine::CanvasGroup* target = group.Get())
                                                             target->alpha = alpha;
                                                     },
                                                     to, duration);
    opacity.SetTarget(m_canvasGroup);
    fade.Append(opacity);
    return fade;
}

// The wait is made outside the routines: a lambda kept in a coroutine's frame has no linkage, which a unity
// build refuses.
engine::WaitUntil CameraFade::FadeEnded(engine::tween::Sequence fade) {
    return {[fade] { return !fade.IsActive(); }};
}

engine::Routine CameraFade::FadeOutCoroutine(float duration) {
    co_await FadeEnded(FadeOut(duration));
}

engine::Routine CameraFade::FadeInCoroutine(float duration) {
    co_await FadeEnded(FadeIn(duration));
}
