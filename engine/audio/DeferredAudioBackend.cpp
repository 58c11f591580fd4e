/*
 * Stands in for a backend that is opened later. Until Open, calls are only recorded: clips by id,
 * voices with their loop flag and latest volume, and the pause state. Open replays that record
 * into the real backend, or a silent one if the opener gives none, and from then on calls are
 * passed straight through.
 */
#include "engine/audio/AudioBackend.h"

#include <map>
#include <utility>

namespace Engine {
namespace {

class DeferredAudioBackend final : public AudioBackend {
public:
    explicit DeferredAudioBackend(AudioOpener open) : open_(std::move(open)) {}

    std::string_view Name() const override { return inner_ ? inner_->Name() : "deferred"; }

    bool Prepare(const AudioClip& clip) override {
        if (inner_) return inner_->Prepare(clip);
        clips_.try_emplace(clip.id(), clip);
        return true;
    }

    bool Start(VoiceId voice, const AudioClip& clip, bool loop, float volume) override {
        if (inner_) return inner_->Start(voice, clip, loop, volume);
        clips_.try_emplace(clip.id(), clip);
        waiting_.insert_or_assign(voice, Waiting{clip.id(), loop, volume});
        return true;
    }

    void SetVolume(VoiceId voice, float volume) override {
        if (inner_) return inner_->SetVolume(voice, volume);
        if (auto it = waiting_.find(voice); it != waiting_.end()) it->second.volume = volume;
    }

    void Stop(VoiceId voice) override {
        if (inner_) return inner_->Stop(voice);
        // The clip stays in clips_, so Open still prepares it.
        waiting_.erase(voice);
    }

    void SetPaused(bool paused) override {
        if (inner_) return inner_->SetPaused(paused);
        paused_ = paused;
    }

    bool Open() override {
        // A repeated call gives the first result again, false when the silent backend took over.
        if (inner_) return opened_;
        inner_ = open_ ? open_() : nullptr;
        opened_ = inner_ != nullptr;
        if (!inner_) inner_ = std::make_unique<SilentAudioBackend>();
        // Voices start in the order they were played, each with its clip decoded first; the
        // clips only prepared (read ahead for a coming scene) are decoded after theirs.
        for (const auto& [voice, w] : waiting_) {
            // Start stores the clip before the voice and nothing removes clips before Open, so
            // at() finds it.
            const AudioClip& clip = clips_.at(w.clip);
            // No elapsed time is kept: a voice played 5 seconds before Open starts at the clip's
            // beginning.
            if (inner_->Prepare(clip)) inner_->Start(voice, clip, w.loop, w.volume);
        }
        // Clips of the voices above are prepared a second time here, so Prepare has to accept
        // repeats.
        for (const auto& [id, clip] : clips_) inner_->Prepare(clip);
        if (paused_) inner_->SetPaused(true);
        waiting_.clear();
        clips_.clear();
        open_ = nullptr;
        return opened_;
    }

private:
    struct Waiting {
        uint64_t clip;
        bool loop;
        float volume;
    };

    AudioOpener open_;
    std::unique_ptr<AudioBackend> inner_;
    bool opened_ = false;
    bool paused_ = false;
    std::map<uint64_t, AudioClip> clips_;  // by clip id
    std::map<VoiceId, Waiting> waiting_;   // by voice, so in the order they were played
};

}  // namespace

std::unique_ptr<AudioBackend> CreateDeferredAudioBackend(AudioOpener open) {
    return std::make_unique<DeferredAudioBackend>(std::move(open));
}

}  // namespace Engine
