#include "content/sounds/clip_cache.h"

#include <algorithm>
#include <vector>

#include "platform/audio/audio_clip.h"

namespace content::sounds {

namespace {
std::vector<ClipCache*>& Caches() {
    static std::vector<ClipCache*> caches;
    return caches;
}
}  // namespace

ClipCache::ClipCache() {
    Caches().push_back(this);
}

ClipCache::~ClipCache() {
    std::erase(Caches(), this);
}

ClipCache::Clip ClipCache::Get(int key, const std::function<Clip()>& make) {
    auto it = clips_.find(key);
    if (it != clips_.end()) return it->second;
    Clip clip = make();
    clips_.emplace(key, clip);
    return clip;
}

void ClipCache::ForgetEverySound() {
    for (ClipCache* cache : Caches()) cache->clips_.clear();
}

}  // namespace content::sounds
