// Tests of which renderer the setting picks: canvas only when asked for by
// name, WebGL for everything else, and the names Ruffle's option takes.
#include "platform/flash_renderer.h"

#include <gtest/gtest.h>

namespace gb::platform {
namespace {

TEST(FlashRenderer, SettingPicksCanvasOnlyByName) {
  struct Case {
    const char* setting;
    FlashRenderer expected;
  };
  const Case cases[] = {
      {nullptr, FlashRenderer::WebGl},   {"", FlashRenderer::WebGl},         {"webgl", FlashRenderer::WebGl},
      {"canvas", FlashRenderer::Canvas}, {"CANVAS", FlashRenderer::Canvas}, {"Canvas", FlashRenderer::Canvas},
      {"canvas ", FlashRenderer::WebGl}, {"gpu", FlashRenderer::WebGl},
      {"\xe7\x94\xbb\xe5\xb8\x83", FlashRenderer::WebGl},  // "canvas" in Chinese
  };
  for (const Case& c : cases) EXPECT_EQ(flashRendererFrom(c.setting), c.expected) << (c.setting ? c.setting : "unset");
}

TEST(FlashRenderer, RuffleNamesTheRenderers) {
  EXPECT_EQ(ruffleRendererName(FlashRenderer::WebGl), "wgpu-webgl");
  EXPECT_EQ(ruffleRendererName(FlashRenderer::Canvas), "canvas");
}

}  // namespace
}  // namespace gb::platform
