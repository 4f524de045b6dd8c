/*
 * Owns the off-screen buffers of a frame and moves the picture through them. Resize must come
 * first; then Bind, drawing and Resolve, after which Read and Present take the result from the
 * resolve buffer. All of it, the destructor included, needs the GL context to be current.
 */
#include "platform/render/gl/FrameTarget.h"

#include <algorithm>

#include "platform/log/Log.h"

namespace engine::gl {
namespace {

// A sample count of 0 gives ordinary single-sampled storage, so one helper serves both kinds of
// buffer.
GLuint Renderbuffer(int samples, GLenum format, int width, int height) {
    GLuint id = 0;
    glGenRenderbuffers(1, &id);
    glBindRenderbuffer(GL_RENDERBUFFER, id);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, format, width, height);
    return id;
}

}  // namespace

FrameTarget::FrameTarget(int samples) {
    GLint supported = 0;
    glGetIntegerv(GL_MAX_SAMPLES, &supported);
    // 0 is the mark for no multisampling that the other methods test. Asking for 8 where the
    // driver allows 4 gives 4; asking for 1 gives 0.
    samples_ = samples > 1 ? std::min(samples, static_cast<int>(supported)) : 0;
}

FrameTarget::~FrameTarget() { Release(); }

void FrameTarget::Resize(int width, int height) {
    // At least 1 by 1, so a window of zero size still gets valid storage, and the 0 by 0 left by
    // Release never matches.
    width = std::max(width, 1);
    height = std::max(height, 1);
    if (width == width_ && height == height_) return;
    Release();
    width_ = width;
    height_ = height;

    glGenFramebuffers(1, &resolveFramebuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, resolveFramebuffer_);
    resolveColor_ = Renderbuffer(0, GL_RGBA8, width, height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, resolveColor_);

    // Without multisampling the frame is drawn straight into the resolve buffer, which then needs depth too.
    if (samples_ > 0) {
        glGenFramebuffers(1, &drawFramebuffer_);
        glBindFramebuffer(GL_FRAMEBUFFER, drawFramebuffer_);
        drawColor_ = Renderbuffer(samples_, GL_RGBA8, width, height);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, drawColor_);
    }
    // Attaches to whichever framebuffer was bound last: the drawing one with multisampling, else
    // the resolve one. Its sample count has to equal the colour buffer's for the framebuffer to be
    // complete.
    drawDepth_ = Renderbuffer(samples_, GL_DEPTH_COMPONENT24, width, height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, drawDepth_);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        Log::Error("the {}x{} frame buffer is incomplete", width, height);
    }
}

void FrameTarget::Bind() const {
    glBindFramebuffer(GL_FRAMEBUFFER, samples_ > 0 ? drawFramebuffer_ : resolveFramebuffer_);
    glViewport(0, 0, width_, height_);
}

void FrameTarget::Resolve() const {
    if (samples_ == 0) return;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, drawFramebuffer_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, resolveFramebuffer_);
    // Resolving samples needs source and destination rectangles of the same size. Only colour is
    // copied, as the resolve buffer has no depth here.
    glBlitFramebuffer(0, 0, width_, height_, 0, 0, width_, height_, GL_COLOR_BUFFER_BIT, GL_NEAREST);
}

void FrameTarget::Read(Image& out) const {
    out.width = width_;
    out.height = height_;
    out.channels = 4;
    out.pixels.resize(static_cast<size_t>(width_) * static_cast<size_t>(height_) * 4);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, resolveFramebuffer_);
    // Rows are written without padding, matching the tightly sized pixel array.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, out.pixels.data());
    // GL returns the bottom row first.
    out.FlipRows();
}

void FrameTarget::Present(int windowWidth, int windowHeight) const {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, resolveFramebuffer_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    // Equal sizes copy pixel for pixel; otherwise linear filtering smooths the scaling.
    const GLenum filter = windowWidth == width_ && windowHeight == height_ ? GL_NEAREST : GL_LINEAR;
    glBlitFramebuffer(0, 0, width_, height_, 0, 0, windowWidth, windowHeight, GL_COLOR_BUFFER_BIT, filter);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void FrameTarget::Release() {
    // GL ignores the name 0 in these calls, so buffers that were never created need no check.
    glDeleteFramebuffers(1, &drawFramebuffer_);
    glDeleteFramebuffers(1, &resolveFramebuffer_);
    glDeleteRenderbuffers(1, &drawColor_);
    glDeleteRenderbuffers(1, &drawDepth_);
    glDeleteRenderbuffers(1, &resolveColor_);
    // Zeroed names make a second Release harmless, and the zeroed size forces the next Resize to
    // allocate.
    drawFramebuffer_ = resolveFramebuffer_ = drawColor_ = drawDepth_ = resolveColor_ = 0;
    width_ = height_ = 0;
}

}  // namespace engine::gl
