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
#include "support/picture_compare.h"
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

    static std::filesystem::path Keep(const engine::Texture2D& picture, const std::string& name) {
        return KeepPicture(picture, name);
    }

    std::unique_ptr<engine::WindowHost> host_;
};

}  // namespace nba::testing
