#pragma once
// Where each recipe keeps what it made: a clip is synthesised on first use and shared after.
// Every cache can be emptied at once, which lets a benchmark time the making afresh. Safe to use
// from the threads that make the sounds at start: a clip is made outside the lock, and when two
// threads make the same one, the first kept is the one every caller gets.
#include <functional>
#include <map>
#include <memory>
#include <mutex>

namespace engine {
class AudioClip;
}

namespace content::sounds {

class ClipCache {
public:
    using Clip = std::shared_ptr<engine::AudioClip>;

    ClipCache();
    ~ClipCache();
    ClipCache(const ClipCache&) = delete;
    ClipCache& operator=(const ClipCache&) = delete;

    // The clip made for `key`, made now by `make` if there is none yet.
    Clip Get(int key, const std::function<Clip()>& make);

    // Empties every cache; clips already handed out live on with their holders.
    static void ForgetEverySound();

private:
    std::mutex mutex_;
    std::map<int, Clip> clips_;
};

}  // namespace content::sounds
