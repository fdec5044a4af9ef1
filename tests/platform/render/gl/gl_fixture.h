#pragma once
// A world drawn in a small real window with the GL backend, under the GL profile the test is
// instantiated with (NBA_ON_EVERY_GL_PROFILE). Skips the test (with the reason) when there is no
// display to open a window on, or no context of that profile.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "platform/gl/gl_backend.h"
#include "platform/host/window_host.h"
#include "platform/render/render.h"
#include "support/display_check.h"
#include "support/world_fixture.h"

namespace nba::testing {

class GlFixture : public WorldFixture, public ::testing::WithParamInterface<engine::GlProfile> {
protected:
    // Window size in pixels; tests that compare with references use the reference size.
    virtual int windowWidth() const { return 320; }
    virtual int windowHeight() const { return 180; }

    void SetUp() override {
        WorldFixture::SetUp();
        if (auto why = nba::testing::NoDisplayReason()) GTEST_SKIP() << "No display: " << *why;
        host_ = std::make_unique<engine::WindowHost>(world());
        engine::WindowOptions o;
        o.width = windowWidth();
        o.height = windowHeight();
        o.vsync = false;
        o.resizable = false;
        o.title = "render test";
        if (auto why = OpenWindow(*host_, o, GetParam())) GTEST_SKIP() << *why;
    }

    void TearDown() override {
        // Every draw, upload and read of the test was valid GL for its profile.
        if (auto* gl = dynamic_cast<engine::GlBackend*>(&renderer().backend())) {
            gl->CollectErrors();
            EXPECT_EQ(gl->errorCount(), 0u)
                << "GL errors under " << GlProfileTestName({GetParam(), 0});
        }
        host_.reset();
        WorldFixture::TearDown();
    }

    // One frame drawn but not presented, so the screen can be read.
    void Draw(int frames = 1, float dt = kFrame) {
        for (int i = 0; i < frames; ++i) {
            if (i > 0) host_->Present();
            host_->PumpEvents();
            host_->DrawFrame(dt);
        }
    }
    engine::RenderSystem& renderer() { return world().GetSubsystem<engine::RenderSystem>(); }
    std::shared_ptr<engine::Texture2D> Screenshot() { return renderer().ReadScreen(); }
    engine::Color32 ScreenPixel(int x, int y) { return Screenshot()->GetPixel(x, y); }

    // Keeps a picture for a person to look at when a comparison fails.
    static std::filesystem::path Keep(const engine::Texture2D& picture, const std::string& name) {
        const auto file = std::filesystem::temp_directory_path() / ("nba-render-" + name + ".png");
        picture.EncodeToPNGFile(file);
        return file;
    }

    std::unique_ptr<engine::WindowHost> host_;
};

// Fraction of pixels whose colour differs by more than `channelTolerance` in any channel;
// 1 when the sizes differ.
inline float DifferingFraction(const engine::Texture2D& a, const engine::Texture2D& b,
                               int channelTolerance) {
    if (a.width() != b.width() || a.height() != b.height()) return 1.0f;
    size_t differ = 0;
    for (size_t i = 0; i < a.pixels().size(); ++i) {
        const engine::Color32 p = a.pixels()[i], q = b.pixels()[i];
        const int d = std::max({std::abs(p.r - q.r), std::abs(p.g - q.g), std::abs(p.b - q.b)});
        if (d > channelTolerance) ++differ;
    }
    return float(differ) / float(a.pixels().size());
}

inline bool Near(engine::Color32 a, engine::Color32 b, int tolerance = 8) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
           std::abs(a.b - b.b) <= tolerance;
}

}  // namespace nba::testing
