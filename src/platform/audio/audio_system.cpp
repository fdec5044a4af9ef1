/*
 * Owns the output device of one world and keeps lists of its sources and listeners without owning
 * them. Input advances the device and lets sources drop ended voices; EndOfFrame sends their
 * current settings and positions to it. When an output cannot be opened, the silent device takes
 * its place, so device_ is set once construction is done. The default device name and the warning
 * flag are shared by all worlds and guarded by one mutex.
 */
#include "platform/audio/audio_system.h"

#include <algorithm>
#include <cstdlib>
#include <mutex>
#include <optional>

#include "platform/audio/audio_listener.h"
#include "platform/audio/audio_source.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/transform.h"
#include "platform/core/world.h"

namespace engine {

namespace {

std::mutex g_defaultMutex;
std::optional<std::string> g_defaultDevice;
bool g_warnedNoDevice = false;

std::unique_ptr<AudioDevice> Open(const std::string& name, std::string& error) {
    if (name == AudioSystem::kSilentDevice) return MakeSilentAudioDevice();
    return OpenOpenAlDevice(name, error);
}

}  // namespace

// Affects systems constructed afterwards; existing ones keep their device.
void AudioSystem::SetDefaultDevice(std::string name) {
    std::lock_guard lock(g_defaultMutex);
    g_defaultDevice = std::move(name);
}

std::string AudioSystem::defaultDevice() {
    std::lock_guard lock(g_defaultMutex);
    // The optional tells a name set to "" from none set: a set name, even an empty one, wins over
    // the environment variable.
    if (g_defaultDevice) return *g_defaultDevice;
    const char* env = std::getenv(kEnvironmentVariable);
    return env ? std::string(env) : std::string();
}

AudioSystem::AudioSystem(World& world) : world_(world) {
    const std::string name = defaultDevice();
    std::string error;
    device_ = Open(name, error);
    if (!device_) {
        // Machines without a sound card are normal (servers, CI): say so once per process.
        bool warn = false;
        {
            std::lock_guard lock(g_defaultMutex);
            warn = !g_warnedNoDevice;
            g_warnedNoDevice = true;
        }
        if (warn) Debug::LogWarningf("Audio: {}; sounds are kept silent.", error);
        device_ = MakeSilentAudioDevice();
    }
}

AudioSystem::~AudioSystem() {
    // Sources may outlive the system. Clearing their pointer keeps their destructors from calling
    // back into it.
    for (AudioSource* s : sources_) {
        s->ForgetVoices();
        s->system_ = nullptr;
    }
}

bool AudioSystem::OpenDevice(const std::string& name) {
    std::string error;
    std::unique_ptr<AudioDevice> device = Open(name, error);
    const bool ok = device != nullptr;
    if (!ok) {
        Debug::LogWarningf("Audio: {}; sounds are kept silent.", error);
        device = MakeSilentAudioDevice();
    }
    // The device is replaced even on failure, so voices playing before the call are lost either
    // way.
    UseDevice(std::move(device));
    return ok;
}

void AudioSystem::UseDevice(std::unique_ptr<AudioDevice> device) {
    // Voice ids mean something only to the device that issued them; kept, they could name
    // unrelated voices on the new one.
    for (AudioSource* s : sources_) s->ForgetVoices();
    device_ = std::move(device);
}

void AudioSystem::Register(AudioSource& source) {
    if (std::find(sources_.begin(), sources_.end(), &source) == sources_.end())
        sources_.push_back(&source);
}

void AudioSystem::Unregister(AudioSource& source) {
    std::erase(sources_, &source);
}

void AudioSystem::AddListener(AudioListener& listener) {
    // Erasing first moves a listener already in the list to the back, where activeListener looks,
    // without a duplicate.
    std::erase(listeners_, &listener);
    listeners_.push_back(&listener);
}

void AudioSystem::RemoveListener(AudioListener& listener) {
    std::erase(listeners_, &listener);
}

AudioListener* AudioSystem::activeListener() const {
    return listeners_.empty() ? nullptr : listeners_.back();
}

Vector3 AudioSystem::ListenerSpace(const Vector3& worldPosition) const {
    const AudioListener* l = activeListener();
    // Without a listener, world coordinates are used as if it stood unrotated at the origin.
    if (!l) return worldPosition;
    const Transform& t = l->transform();
    // Offset first, then the listener's rotation undone: with an unrotated listener at (10, 0, 0),
    // a sound at (12, 0, 5) is at (2, 0, 5), right and ahead.
    return Inverse(t.rotation()) * (worldPosition - t.position());
}

void AudioSystem::Input() {
    // Updated before reaping, so a voice that ends in this step is released in the same call.
    device_->Update(world_.time().unscaledDeltaTime);
    for (AudioSource* s : sources_) s->Reap();
}

void AudioSystem::EndOfFrame() {
    for (AudioSource* s : sources_) s->Sync();
}

}  // namespace engine
