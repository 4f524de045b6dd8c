#pragma once

#include "core/Singleton.h"
#include "platform/data/Reflection.h"
#include "platform/object/Color.h"
#include "platform/object/Ref.h"
#include "platform/object/Routine.h"
#include "platform/object/Transform.h"
#include "platform/tween/Sequence.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/UiImage.h"

/// A full-screen overlay of one colour that fades the picture out to that colour and back in. It survives
/// scene loads; the overlay is built on first use as a child of the main camera, so it goes with each scene
/// and is built again for the next one, and it is rebuilt at the next fade after any of its settings changed.
class CameraFade : public Singleton<CameraFade> {
  public:
    engine::Color fadeColor() const { return m_fadeColor; }
    void fadeColor(engine::Color value);
    float fadeDuration() const { return m_fadeDuration; }
    void fadeDuration(float value);
    int canvasSortingOrder() const { return m_canvasSortingOrder; }
    void canvasSortingOrder(int value);
    /// The main camera's transform, taken and kept when none is set (or the one set is gone).
    engine::Transform* CameraTransform();
    void CameraTransform(engine::Transform* value);

    /// The overlay, built (or rebuilt after a setting changed) if needed.
    engine::SceneObject* GetCanvas();
    /// Fades the picture out to the fade colour over `duration` seconds; a negative one means fadeDuration, 0
    /// covers the picture at once.
    engine::tween::Sequence FadeOut(float duration);
    /// Fades the picture back in and then hides the overlay; a negative duration means fadeDuration.
    engine::tween::Sequence FadeIn(float duration);
    engine::Routine FadeOutCoroutine(float duration);
    engine::Routine FadeInCoroutine(float duration);

    static void Reflect(engine::TypeBuilder<CameraFade>& type);

  private:
    /// Shows the overlay at `from` opacity and lays the tween to `to` on a new sequence.
    engine::tween::Sequence Fade(float duration, float from, float to);
    void MarkDirtyUnless(bool same);
    /// Waits until `fade` has ended.
    static engine::WaitUntil FadeEnded(engine::tween::Sequence fade);

    engine::Color m_fadeColor{0, 0, 0, 1};
    float m_fadeDuration = 0.3f;
    int m_canvasSortingOrder = 1000;
    engine::Ref<engine::SceneObject> m_canvasObject;
    engine::Ref<engine::Canvas> m_canvas;
    engine::Ref<engine::UiImage> m_image;
    engine::Ref<engine::CanvasGroup> m_canvasGroup;
    engine::Ref<engine::Transform> m_cameraTransform;
    bool m_dirty = false;
};
