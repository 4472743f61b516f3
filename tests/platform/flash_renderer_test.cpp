// Tests of which renderer the setting picks: canvas only when asked for by
// name, WebGL for everything else, and the names Ruffle's option takes; which
// quality each renderer asks for on a software GL and on a GPU.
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

TEST(FlashRenderer, OnlyWebGlOnASoftwareGlAsksForTheCheaperQuality) {
  struct Case {
    FlashRenderer renderer;
    bool softwareGl;
    const char* setting;
    std::string_view expected;
  };
  const Case cases[] = {
      {FlashRenderer::WebGl, true, nullptr, kSoftwareGlQuality},
      {FlashRenderer::WebGl, false, nullptr, ""},  // a GPU: Ruffle's own default
      {FlashRenderer::Canvas, true, nullptr, ""},  // no GL drawn at all
      {FlashRenderer::Canvas, false, nullptr, ""},
      // The setting names a level: that level, whatever the GL.
      {FlashRenderer::WebGl, true, "high", "high"},
      {FlashRenderer::WebGl, false, "LOW", "low"},
      {FlashRenderer::Canvas, false, "Medium", "medium"},
      {FlashRenderer::WebGl, true, "best", "best"},
      // Anything else is no setting.
      {FlashRenderer::WebGl, true, "", kSoftwareGlQuality},
      {FlashRenderer::WebGl, true, "low ", kSoftwareGlQuality},
      {FlashRenderer::WebGl, false, "8x8", ""},
      {FlashRenderer::WebGl, true, "\xe4\xbd\x8e", kSoftwareGlQuality},  // "low" in Chinese
  };
  for (const Case& c : cases) {
    EXPECT_EQ(flashQualityFor(c.renderer, c.softwareGl, c.setting), c.expected)
        << ruffleRendererName(c.renderer) << " software " << c.softwareGl << " setting "
        << (c.setting ? c.setting : "unset");
  }
}

TEST(FlashRenderer, SoftwareGlWithoutARenderNodeOrWhenMesaIsToldSo) {
  struct Case {
    bool openableRenderNode;
    const char* alwaysSoftware;
    bool expected;
  };
  const Case cases[] = {
      {true, nullptr, false}, {false, nullptr, true}, {true, "", false},     {true, "1", true},
      {true, "true", true},   {true, "yes", true},    {true, "0", false},    {true, "false", false},
      {true, "NO", false},    {true, "n", false},     {false, "0", true},    {true, "f", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(softwareGlFrom(c.openableRenderNode, c.alwaysSoftware), c.expected)
        << c.openableRenderNode << " " << (c.alwaysSoftware ? c.alwaysSoftware : "unset");
  }
}

}  // namespace
}  // namespace gb::platform
