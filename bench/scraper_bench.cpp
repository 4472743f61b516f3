// How fast the listing parsers cut a realistic page, next to building a DOM of
// the same page with gumbo (what a DOM-based scraper would have to do before
// it could look up a single field). The pages are generated here in the
// catalogue site's markup, with the head, navigation, scripts and side bars a
// real listing page carries; gumbo gets the same page in UTF-8.
//
// After the runs a short table prints each page's time both ways and the
// ratio; the goal is a ratio of at least 10.
#include <benchmark/benchmark.h>
#include <gumbo.h>

#include <cstdio>
#include <map>
#include <string>

#include "base/encoding.h"
#include "catalogue/listing_parsers.h"

namespace {

std::string number(int n) { return std::to_string(n); }

std::string pageHead(const std::string& title) {
  std::string out =
      "<!DOCTYPE html PUBLIC \"-//W3C//DTD XHTML 1.0 Transitional//EN\">\r\n<html><head>\r\n"
      "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=gb2312\" />\r\n<title>" +
      title + " - 小游戏大全</title>\r\n<meta name=\"keywords\" content=\"小游戏,在线小游戏,双人小游戏\" />\r\n"
      "<link rel=\"stylesheet\" type=\"text/css\" href=\"/css/global.css\" />\r\n<script type=\"text/javascript\">\r\n";
  // Sixty lines of script put bulk ahead of the first listing item, which both the listing parsers
  // and gumbo have to get through.
  for (int i = 0; i < 60; ++i) {
    out += "var mod_" + number(i) + " = { id: " + number(i) + ", show: function(el) { if (el && el.style) "
           "{ el.style.display = 'block'; } }, hide: function(el) { el.style.display = 'none'; } };\r\n";
  }
  out += "</script>\r\n</head>\r\n<body>\r\n<div id=\"top_nav\"><ul>";
  const char* sections[] = {"首页", "最新", "热门", "益智", "动作", "体育", "射击", "搞笑", "冒险", "休闲", "策略", "装扮", "儿童"};
  for (int i = 0; i < 13; ++i)
    out += "<li><a href=\"/games/" + number(39 + i) + "_new.shtml\" title=\"" + sections[i] + "小游戏\">" + sections[i] +
           "</a></li>";
  return out + "</ul></div>\r\n";
}

// These entries are also li elements with /game/ links, so they resemble listing items; they
// follow the listing and use ids from 90000 to 90039, apart from the listed games.
std::string sideBarAndFooter() {
  std::string out = "<div class=\"side\"><h3>排行榜</h3><ol>";
  for (int i = 0; i < 40; ++i)
    out += "<li><em>" + number(i + 1) + "</em><a href=\"/game/" + number(90000 + i) + ".shtml\" title=\"排行游戏" +
           number(i) + "\">排行游戏" + number(i) + "</a><span class=\"n\">" + number(5000 - i * 37) + "</span></li>\r\n";
  out += "</ol></div>\r\n<div id=\"footer\"><p>";
  for (int i = 0; i < 30; ++i) out += "<a href=\"/about/" + number(i) + ".html\">关于我们" + number(i) + "</a> | ";
  return out + "</p><p>Copyright &copy; 小游戏大全 版权所有</p></div>\r\n</body></html>\r\n";
}

// The month digit runs from 1 to 9, so the fixed 0 before it gives two digits: id 70100 leaves 8
// on division by 9 and lands in 2012/09.
std::string thumbnail(int id) {
  return "http://pic.site.test/img/2012/0" + number(id % 9 + 1) + "/" + number(id) + "_75_round.jpg";
}

// Writes two separate lists, 8 hot games and then 36 new ones, matching the two record lists that
// parseNewestPage fills.
std::string newestPage() {
  std::string out = pageHead("最新小游戏");
  out += "<div class=\"mod_box\">\r\n<h2><span>最新热门小游戏</span></h2>\r\n<ul class=\"mod_pic_list\">\r\n";
  for (int i = 0; i < 8; ++i) {
    int id = 70100 + i;
    out += "<li><a href=\"/game/" + number(id) + ".shtml\" target=\"_blank\"><img src=\"" + thumbnail(id) +
           "\" alt=\"热门游戏" + number(i) + "\" width=\"75\" height=\"75\" /><span class=\"txt\">热门游戏" + number(i) +
           "</span></a></li>\r\n";
  }
  out += "</ul>\r\n</div>\r\n<div class=\"mod_box\">\r\n<h2><span>最新小游戏</span></h2>\r\n<ul class=\"mod_game_list\">\r\n";
  for (int i = 0; i < 36; ++i) {
    // Steps of 7 give ids 71200 to 71445, which never meet the hot list's 70100 to 70107.
    int id = 71200 + i * 7;
    // The name holds a nested b element and a space, so its text is split by markup inside the
    // span. The rating class cycles from h1 to h10.
    out += "<li><a class=\"pic\" href=\"/game/" + number(id) + ".shtml\" target=\"_blank\"><img src=\"" + thumbnail(id) +
           "\" alt=\"新游戏" + number(i) + "\" width=\"75\" height=\"75\" /></a>\r\n<a class=\"name\" href=\"/game/" +
           number(id) + ".shtml\" target=\"_blank\"><span class=\"txt\">新 <b>游戏</b>" + number(i) +
           "</span></a>\r\n<span class=\"date\">2012-03-" + number(i % 28 + 1) + "</span><span class=\"i_heart h" +
           number(i % 10 + 1) + "\"></span></li>\r\n";
  }
  out += "</ul>\r\n<div class=\"pager\"><span>上一页</span>";
  for (int p = 2; p <= 10; ++p) out += "<a href='new_" + number(p) + ".shtml'>" + number(p) + "</a>";
  out += "<a href='new_2.shtml'>下一页</a></div>\r\n</div>\r\n";
  return out + sideBarAndFooter();
}

std::string categoryPage() {
  std::string out = pageHead("益智类小游戏");
  out += "<div class=\"crumb\">当前位置：<a href=\"/\">首页</a> &gt; 益智类</div>\r\n"
         "<ul class=\"mod_game_intro\" id=\"type_generate_result_id\">\r\n";
  for (int i = 0; i < 36; ++i) {
    int id = 72300 + i * 11;
    // The game's link and name occur twice, around the picture and in the heading, and a second dl
    // with tag links follows the rating, so an item holds more links than the game's own.
    out += "<li>\r\n<div class=\"img\"><a href=\"/game/" + number(id) + ".shtml\" target=\"_blank\" title=\"益智游戏" +
           number(i) + "\"><img src=\"" + thumbnail(id) + "\" alt=\"益智游戏" + number(i) +
           "\" /></a></div>\r\n<dl><dt><strong><a href=\"/game/" + number(id) +
           ".shtml\" target=\"_blank\">益智 游戏" + number(i) + "</a></strong></dt>\r\n<dd>评分：<em class=\"c_num\">" +
           number(i % 10 + 1) + "</em> 人气：" + number(1000 + i * 13) + "</dd></dl>\r\n<dl><dt>标签</dt><dd><a href=\"/tag/" +
           number(i) + ".shtml\">益智</a> <a href=\"/tag/9.shtml\">休闲</a></dd></dl>\r\n</li>\r\n";
  }
  out += "</ul>\r\n<div class=\"pager\"><span>上一页</span>";
  for (int p = 2; p <= 10; ++p) out += "<a href='39_new_" + number(p) + ".shtml'>" + number(p) + "</a>";
  // The closing link names page 57, beyond the numbered links 2 to 10. The 39 in these links is
  // the category id ParseCategoryPage hands to the parser.
  out += "<a href='39_new_2.shtml'>下一页</a><a href='39_new_57.shtml'>尾页</a></div>\r\n";
  return out + sideBarAndFooter();
}

// Builds both pages on the first call and keeps them for the whole run. The index must be 0
// (newest) or 1 (category); nothing checks it.
const std::string& page(int which) {
  static const std::string pages[] = {newestPage(), categoryPage()};
  return pages[which];
}
const std::string& pageUtf8(int which) {
  static const std::string pages[] = {gb::gbkToUtf8(page(0)), gb::gbkToUtf8(page(1))};
  return pages[which];
}

// The record lists are made afresh in each pass, so allocating and freeing them counts in the
// time, as building and destroying the tree does in GumboDom. The games counter shows the last
// pass's total.
void ParseNewestPage(benchmark::State& state) {
  std::size_t games = 0;
  for (auto _ : state) {
    gb::RecordList hot, newest;
    gb::parseNewestPage(page(0), hot, newest);
    games = hot.size() + newest.size();
    benchmark::DoNotOptimize(newest.data());
  }
  state.counters["games"] = static_cast<double>(games);
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * page(0).size()));
}

void ParseCategoryPage(benchmark::State& state) {
  std::size_t games = 0;
  for (auto _ : state) {
    gb::RecordList records;
    std::string lastPage;
    gb::parseCategoryPage(page(1), "39", lastPage, records);
    games = records.size();
    benchmark::DoNotOptimize(records.data());
  }
  state.counters["games"] = static_cast<double>(games);
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * page(1).size()));
}

// The tree is destroyed inside the loop because each parse allocates a new one; without that,
// memory would grow with the iteration count.
void GumboDom(benchmark::State& state, int which) {
  const std::string& html = pageUtf8(which);
  for (auto _ : state) {
    GumboOutput* dom = gumbo_parse_with_options(&kGumboDefaultOptions, html.data(), html.size());
    benchmark::DoNotOptimize(dom->root);
    gumbo_destroy_output(&kGumboDefaultOptions, dom);
  }
  // Counts UTF-8 bytes, where a Chinese character takes three instead of GBK's two, so bytes per
  // second are not comparable with the parsers' rates. The closing table compares times instead.
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * html.size()));
}
void GumboDomNewestPage(benchmark::State& state) { GumboDom(state, 0); }
void GumboDomCategoryPage(benchmark::State& state) { GumboDom(state, 1); }

// Each benchmark is registered under its function's name, and main puts those names together from
// text. Renaming a function without changing main drops its row from the table.
BENCHMARK(ParseNewestPage);
BENCHMARK(GumboDomNewestPage);
BENCHMARK(ParseCategoryPage);
BENCHMARK(GumboDomCategoryPage);

// Keeps each run's time per iteration in nanoseconds, by name.
class RecordingReporter : public benchmark::ConsoleReporter {
 public:
  std::map<std::string, double> nanoseconds;
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      double scale = 1.0;
      // The adjusted time comes in the run's own unit, so it is scaled to nanoseconds: 2.5 in
      // microseconds is stored as 2500. The default case is nanoseconds already.
      switch (run.time_unit) {
        case benchmark::kSecond: scale = 1e9; break;
        case benchmark::kMillisecond: scale = 1e6; break;
        case benchmark::kMicrosecond: scale = 1e3; break;
        default: break;
      }
      // A later run with the same name replaces the earlier figure.
      nanoseconds[run.benchmark_name()] = run.GetAdjustedCPUTime() * scale;
    }
    // The base class still prints the usual console lines; without this call only the closing
    // table would appear.
    ConsoleReporter::ReportRuns(runs);
  }
};

}  // namespace

int main(int argc, char** argv) {
  // Takes the library's own flags out of argv and has to come before the benchmarks run, so that a
  // filter or repetition count takes effect.
  benchmark::Initialize(&argc, argv);
  RecordingReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  std::printf("\n%-10s %8s %14s %15s %8s\n", "page", "bytes", "ours (us cpu)", "gumbo (us cpu)", "ratio");
  for (const char* which : {"Newest", "Category"}) {
    std::string ours = std::string("Parse") + which + "Page", dom = std::string("GumboDom") + which + "Page";
    // A filter on the command line can leave out either side; the row is then skipped, since
    // indexing the map would insert a zero time and spoil the ratio.
    if (!reporter.nanoseconds.count(ours) || !reporter.nanoseconds.count(dom)) continue;
    double a = reporter.nanoseconds[ours] / 1e3, b = reporter.nanoseconds[dom] / 1e3;
    // The ratio is gumbo's time over the parser's: 20 us against 250 us prints 12.5x. Below 10 the
    // goal is added to the row, but the exit code stays 0. The bytes column is the GBK size.
    std::printf("%-10s %8zu %14.1f %15.1f %7.1fx%s\n", which, page(which[0] == 'N' ? 0 : 1).size(), a, b, b / a,
                b / a >= 10 ? "" : "  (goal: 10x)");
  }
  benchmark::Shutdown();
  return 0;
}
