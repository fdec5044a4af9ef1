/*
 * Keeps a list of the live overlay passes sorted by order and draws them. The constructor inserts,
 * the destructor removes, and the list owns nothing.
 */
#include "platform/render/overlay_pass.h"

#include <algorithm>
#include <exception>

#include "platform/core/log.h"

namespace engine {

namespace {
std::vector<OverlayPass*>& Registry() {
    // A function-local static exists before the first pass registers, even one that is itself a
    // static object.
    static std::vector<OverlayPass*> passes;
    return passes;
}
}  // namespace

OverlayPass::OverlayPass(int order) : order_(order) {
    auto& r = Registry();
    // Stable: equal orders draw in registration order.
    auto at = std::upper_bound(r.begin(), r.end(), order,
                               [](int o, const OverlayPass* p) { return o < p->order_; });
    r.insert(at, this);
}

OverlayPass::~OverlayPass() {
    std::erase(Registry(), this);
}

std::vector<OverlayPass*> OverlayPass::Passes() {
    return Registry();
}

void OverlayPass::DrawAll() {
    // A copy: a pass may create or remove passes while drawing.
    for (OverlayPass* p : Passes()) {
        // The copy may hold a pass destroyed meanwhile, so it is looked up before it is touched.
        if (std::find(Registry().begin(), Registry().end(), p) == Registry().end() || !p->enabled_)
            continue;
        try {
            p->Draw();
        } catch (const std::exception& e) {
            Log::Write(LogType::Exception,
                       std::string("Exception in OverlayPass.Draw: ") + e.what());
        }
    }
}

}  // namespace engine
