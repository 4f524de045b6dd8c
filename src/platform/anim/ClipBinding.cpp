/*
 * Resolves a clip's track paths and event methods against one object when the binding is
 * constructed, then poses the object from the stored results. Binding runs once, after the clip's
 * own check; Sample then reads the live clip through track indices, and Fire, in the header, walks
 * the event list that is sorted here. Whatever finds no match is left out of those lists, with the
 * warning keyed on the shared clip so that many animators do not repeat it.
 */
#include "platform/anim/ClipBinding.h"

#include <algorithm>

#include "platform/data/TypeInfo.h"
#include "platform/log/Log.h"
#include "platform/object/SceneObject.h"

namespace engine {

ClipBinding::ClipBinding(const Ref<AnimationClip>& clip, SceneObject& owner) : clip_(clip) {
    AnimationClip* bound = clip_.Get();
    if (bound == nullptr) return;
    bound->CheckOnce();
    BindTracks(*bound, owner);
    BindEvents(*bound, owner);
}

void ClipBinding::Sample(double elapsed) const {
    const AnimationClip* clip = clip_.Get();
    if (clip == nullptr) return;
    const auto time = static_cast<float>(clip->LocalTime(elapsed));
    for (const Track& track : tracks_) {
        // The target may have been destroyed and the clip's track list may have shrunk since
        // binding, so both are tested on each sample.
        if (Transform* target = track.target.Get(); target != nullptr && track.index < clip->tracks.size()) {
            clip->tracks[track.index].Apply(*target, time);
        }
    }
}

void ClipBinding::BindTracks(AnimationClip& clip, SceneObject& owner) {
    Transform& root = owner.GetTransform();
    for (size_t i = 0; i < clip.tracks.size(); ++i) {
        const std::string& path = clip.tracks[i].path;
        Transform* target = path.empty() ? &root : root.Find(path);
        if (target != nullptr) {
            tracks_.push_back({target, i});
        } else if (clip.Reported().IsNew("path:" + path)) {
            Log::Warning("AnimationClip {}: track path '{}' does not exist under {}; the track is skipped",
                         AssetLabel(clip), path, owner.DisplayText());
        }
    }
}

void ClipBinding::BindEvents(AnimationClip& clip, SceneObject& owner) {
    const double pass = AnimationClip::PassLength(&clip);
    for (const AnimationEvent& event : clip.events) {
        if (event.time < 0 || event.time > pass) continue;  // reported by CheckOnce
        Event bound{event.time, {}};
        BindCalls(clip, event, owner, bound);
        // An event left without calls is dropped, so a clip whose events all fail lets Fire return
        // at once.
        if (!bound.calls.empty()) events_.push_back(std::move(bound));
    }
    // Fire stops a pass at the first event later than its end time, so the list must be in time
    // order; the stable sort keeps events of equal time in the clip's order.
    std::stable_sort(events_.begin(), events_.end(),
                     [](const Event& a, const Event& b) { return a.time < b.time; });
}

// Every component of the object whose type declares the method receives the event, in component order.
void ClipBinding::BindCalls(AnimationClip& clip, const AnimationEvent& event, SceneObject& owner,
                            Event& out) const {
    // Separates a method no component declares from one whose argument does not convert: the
    // latter is reported inside the loop, so the final warning is withheld.
    bool declared = false;
    for (const auto& component : owner.Components()) {
        const TypeInfo* type = TypeRegistry::Global().Of(*component);
        const MethodInfo* method = type != nullptr ? type->FindMethod(event.method) : nullptr;
        if (method == nullptr) continue;
        declared = true;
        MethodArgument argument;
        if (ConvertArgument(event.argument.value, method->parameter, argument)) {
            out.calls.push_back({component.get(), method, std::move(argument)});
        } else if (clip.Reported().IsNew("argument:" + event.method)) {
            Log::Warning(
                "AnimationClip {}: event '{}' at {} s passes {} but {}.{} takes {}; that call is skipped",
                AssetLabel(clip), event.method, event.time, ArgumentKindName(event.argument.value.index()),
                type->name, method->name, ArgumentKindName(method->parameter));
        }
    }
    if (!declared && clip.Reported().IsNew("method:" + event.method)) {
        Log::Warning("AnimationClip {}: no component of {} declares a method '{}' for the event at {} s",
                     AssetLabel(clip), owner.DisplayText(), event.method, event.time);
    }
}

}  // namespace engine
