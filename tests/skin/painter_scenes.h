#pragma once
// Windows full of controls, as the pages build them, for screenshots and
// repeated repaints.
#include <cairo.h>

#include <cmath>
#include <string>
#include <vector>

#include "skin/builtin_pictures.h"
#include "skin/skin_manager.h"
#include "support/pixels.h"

namespace gb::test {

// A colourful thumbnail (JPEG, 120 x 90): a gradient, a disc and a bar whose
// hues depend on the seed.
inline std::string thumbnail(int seed) {
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 120, 90);
  cairo_t* cr = cairo_create(surface);
  auto hue = [](double h, double& r, double& g, double& b) {
    r = 0.5 + 0.5 * std::cos(h), g = 0.5 + 0.5 * std::cos(h - 2.1), b = 0.5 + 0.5 * std::cos(h + 2.1);
  };
  double r, g, b, r2, g2, b2;
  hue(seed * 0.7, r, g, b);
  hue(seed * 0.7 + 1.5, r2, g2, b2);
  cairo_pattern_t* gradient = cairo_pattern_create_linear(0, 0, 120, 90);
  cairo_pattern_add_color_stop_rgb(gradient, 0, r, g, b);
  cairo_pattern_add_color_stop_rgb(gradient, 1, r2 * 0.6, g2 * 0.6, b2 * 0.6);
  cairo_set_source(cr, gradient);
  cairo_paint(cr);
  cairo_pattern_destroy(gradient);
  cairo_set_source_rgba(cr, 1, 1, 1, 0.85);
  cairo_arc(cr, 40 + seed % 5 * 10, 45, 22, 0, 2 * M_PI);
  cairo_fill(cr);
  cairo_set_source_rgb(cr, r2, g2, b2);
  cairo_rectangle(cr, 70, 20 + seed % 3 * 12, 36, 14);
  cairo_fill(cr);
  cairo_destroy(cr);
  std::string bytes = encodeJpeg(surface);
  cairo_surface_destroy(surface);
  return bytes;
}

inline const std::vector<std::string>& gameNames() {
  static const std::vector<std::string> names = {
      "疯狂赛车", "宝石消除", "小鱼吃大鱼", "坦克大战", "连连看", "超级玛丽", "泡泡龙", "黄金矿工",
      "植物大战僵尸", "森林冰火人", "愤怒的小鸟", "水果忍者", "五子棋", "中国象棋", "祖玛", "贪吃蛇",
      "打地鼠", "拳皇", "魂斗罗", "俄罗斯方块", "找茬", "麻将", "斗地主", "飞行射击",
      "海底捞金", "赛车大师", "跑酷少年", "宠物连连看", "冰淇淋店", "美女换装", "停车场", "台球高手"};
  return names;
}

// The newest-games grid on a window: 32 framed thumbnails with their names
// (cut to 12 bytes) under them and the 13 pager buttons; dy moves it all down.
inline void addNewestGrid(WindowHandle window, int dy) {
  for (int r = 1; r <= 4; ++r)
    for (int c = 1; c <= 8; ++c) {
      int t = (r - 1) * 8 + c;
      PictureOptions picture;
      picture.framed = 1;
      SkinManager::addPicture(window, {(c - 1) * 100 + 10, (r - 1) * 105 + 10 + dy, 77, 80}, thumbnail(t), picture);
      LabelOptions caption;
      caption.centred = 1;
      SkinManager::addLabel(window, {(c - 1) * 100 + 10, (r - 1) * 105 + 90 + dy, 77, 20},
                            gameNames()[static_cast<std::size_t>(t - 1)].substr(0, 12), caption);
    }
  auto button = [&](const Box& box, const std::string& caption, int state = kStateNormal, Colour colour = 0) {
    ButtonOptions options;
    options.state = state;
    options.style.colourNormal = colour;
    SkinManager::addButton(window, {box.left, box.top + dy, box.width, box.height}, caption, options);
  };
  button({10, 435, 70, 25}, "到首页", kStateDisabled);
  button({110, 435, 70, 25}, "上一页", kStateHover);
  for (int k = 1; k <= 9; ++k)
    button({204 + (k - 1) * 45, 435, 30, 25}, std::to_string(k), k == 3 ? kStatePressed : kStateNormal,
           k == 1 ? 0x0080FF : 0x606060);
  button({617, 435, 70, 25}, "下一页");
  button({717, 435, 70, 25}, "到尾页");
}

// The five tabs of the main window with their built-in icons.
inline void addMainTabs(WindowHandle window) {
  const char* captions[] = {"最新游戏", "热门游戏", "全部游戏", "最近玩过", "我的收藏"};
  const BuiltinPicture icons[] = {BuiltinPicture::TabIconNewest, BuiltinPicture::TabIconHot,
                                  BuiltinPicture::TabIconAllGames, BuiltinPicture::TabIconHistory,
                                  BuiltinPicture::TabIconFavourites};
  for (int i = 0; i < 5; ++i) SkinManager::addTabPage(window, captions[i], builtinPicture(icons[i]), {}, 0);
}

}  // namespace gb::test
