/*
 * Keeps clips by integer key, each cache behind its own mutex, and lists the living caches in one
 * registry so that ForgetEverySound() can reach them.
 */
#include "content/sounds/clip_cache.h"

#include <algorithm>
#include <vector>

#include "platform/audio/audio_clip.h"

namespace content::sounds {

namespace {
struct Registry {
    std::mutex mutex;
    std::vector<ClipCache*> caches;
};
// Built on first use, so static caches can register in any start-up order and the registry
// outlives them.
Registry& Caches() {
    static Registry registry;
    return registry;
}
}  // namespace

ClipCache::ClipCache() {
    Registry& r = Caches();
    std::lock_guard lock(r.mutex);
    r.caches.push_back(this);
}

ClipCache::~ClipCache() {
    Registry& r = Caches();
    std::lock_guard lock(r.mutex);
    std::erase(r.caches, this);
}

ClipCache::Clip ClipCache::Get(int key, const std::function<Clip()>& make) {
    {
        std::lock_guard lock(mutex_);
        if (auto it = clips_.find(key); it != clips_.end()) return it->second;
    }
    Clip clip = make();
    std::lock_guard lock(mutex_);
    return clips_.emplace(key, std::move(clip)).first->second;
}

void ClipCache::ForgetEverySound() {
    Registry& r = Caches();
    std::lock_guard lock(r.mutex);
    for (ClipCache* cache : r.caches) {
        // The registry lock is taken before a cache's; Get() holds only the latter, so the two
        // cannot deadlock.
        std::lock_guard cacheLock(cache->mutex_);
        cache->clips_.clear();
    }
}

}  // namespace content::sounds
