#pragma once

#include <epoxy/gl.h>

#include "platform/render/Image.h"

namespace engine::gl {

/// The frame is drawn off screen (multisampled when asked), then resolved into a plain colour buffer that
/// screenshots read and the window is blitted from. Reading never depends on whether a window is visible.
class FrameTarget {
public:
    /// `samples` is clamped to what the driver supports; 0 or 1 turns multisampling off.
    explicit FrameTarget(int samples);
    ~FrameTarget();
    FrameTarget(const FrameTarget&) = delete;
    FrameTarget& operator=(const FrameTarget&) = delete;

    /// Reallocates the buffers when the size changed.
    void Resize(int width, int height);
    int Width() const { return width_; }
    int Height() const { return height_; }
    /// Makes the drawing buffer current.
    void Bind() const;
    /// Settles the drawn frame into the readable colour buffer.
    void Resolve() const;
    /// The resolved frame as RGBA rows from the top.
    void Read(Image& out) const;
    /// Copies the resolved frame onto the window's framebuffer, scaled to its size.
    void Present(int windowWidth, int windowHeight) const;

private:
    void Release();

    int samples_ = 0;
    int width_ = 0;
    int height_ = 0;
    GLuint drawFramebuffer_ = 0;
    GLuint drawColor_ = 0;
    GLuint drawDepth_ = 0;
    GLuint resolveFramebuffer_ = 0;
    GLuint resolveColor_ = 0;
};

}  // namespace engine::gl
