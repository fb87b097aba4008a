// Shared by the SDL host tests: SDL started headless for one test suite, the shipped fonts, and an
// offscreen target drawing a small scene built in the test.
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/hosts/sdl/sdl_fonts.h"
#include "engine/hosts/sdl/sdl_offscreen.h"
#include "engine/hosts/sdl/sdl_session.h"
#include "engine/hosts/sdl/sdl_text_measurer.h"
#include "engine/ui/image.h"
#include "tests/support/engine_host.h"

namespace sdl_test {

inline std::string FontFolder() { return std::string(TRIVIUM_ASSETS) + "/fonts"; }

// SDL (headless drivers) for the whole suite; fonts at hand.
class SdlSuite : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        std::string error;
        session() = engine::SdlSession::Open(engine::SdlSession::Kind::Headless, &error);
        ASSERT_TRUE(session()) << error;
    }
    static void TearDownTestSuite() { session().reset(); }
    static std::unique_ptr<engine::SdlSession>& session() {
        static std::unique_ptr<engine::SdlSession> s;
        return s;
    }
};

// A headless world with a scene built by the test, drawn into a 720 x 1280 offscreen target.
class RenderTest : public SdlSuite {
protected:
    void SetUp() override {
        fonts = std::make_unique<engine::FontSet>(FontFolder());
        measurer = std::make_unique<engine::SdlTextMeasurer>(*fonts);
        env.world().SetTextMeasurer(measurer.get());
        target = std::make_unique<engine::OffscreenTarget>(*fonts);
        ASSERT_TRUE(target->IsValid()) << target->error();
    }
    void TearDown() override {
        target.reset();
        env.world().SetTextMeasurer(nullptr);
    }
    // Starts a scene with a black background filling the canvas, then `build`.
    void Start(const std::function<void(engine::Element* canvas)>& build) {
        env.StartScene([&](engine::Element* canvas) {
            auto* bg = canvas->CreateChild("Background");
            bg->rect = engine::RectTransform::Stretch();
            bg->Add<engine::Image>()->color = engine::Color::Black();
            build(canvas);
        });
    }
    engine::Rgba8 Render(engine::Vec2 probe) {
        target->Render(env.world());
        return target->CanvasPixel(probe);
    }

    testing_support::EngineHost env;
    std::unique_ptr<engine::FontSet> fonts;
    std::unique_ptr<engine::SdlTextMeasurer> measurer;
    std::unique_ptr<engine::OffscreenTarget> target;
};

inline std::string ToString(engine::Rgba8 c) {
    // A character, not a one-letter string: g++ 12 at -O3 warns falsely (-Wrestrict, GCC bug 105329) on those.
    return '(' + std::to_string(c.r) + ", " + std::to_string(c.g) + ", " + std::to_string(c.b) + ')';
}

// Channels within `tolerance` of each other (filtering and rounding differ by a step or two).
inline ::testing::AssertionResult Near(engine::Rgba8 actual, engine::Rgba8 expected, int tolerance = 2) {
    auto close = [&](int a, int b) { return std::abs(a - b) <= tolerance; };
    if (close(actual.r, expected.r) && close(actual.g, expected.g) && close(actual.b, expected.b))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "expected " << ToString(expected) << ", got " << ToString(actual);
}

}  // namespace sdl_test
