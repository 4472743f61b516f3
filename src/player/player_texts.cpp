/*
 * Defines the constant text tables that the player's windows, messages and help page draw on. The
 * header's extern declarations give these const objects external linkage, so it has to stay
 * included here. Each view points at a string literal, which lives as long as the program.
 */
#include "player/player_texts.h"

namespace gb {

// The line breaks sit inside the pieces: the name lands on the second line, the address on the
// third and the closing on the fourth.
const ShareTexts shareTexts{
    .opening = "我发现了一个好玩的游戏,名字是: \r\n",
    .beforeAddress = "\r\n这个游戏的地址是: ",
    .gameIdQuery = "?GID=",
    .closing = "\r\n这里还有几千个小游戏,有时间去看看吧!",
};

const DateTimeWords dateTimeWords{
    .year = "年", .month = "月", .day = "日", .hour = "时", .minute = "分", .second = "秒",
};

// Matched against markup from elsewhere, so the full-width colons belong to the markers; the
// labels below are output and use ASCII ones.
const HelpPageMarkers helpPageMarkers{
    .descriptionStart = "<div class=\"game_desc\">",
    .descriptionEnd = "</div>",
    .nameStart = "<h1>",
    .nameEnd = "</h1>",
    .typeLineStart = "<p id=\"game_type_id\">类型：",
    .typeLineEnd = "<em>",
    .typeStart = "_blank\">",
    .typeEnd = "</a>",
    .introductionStart = "<h3>小游戏简介：</h3>",
    .goalStart = "<h3>小游戏目标：</h3>",
    .howToStartStart = "<h3>如何开始：</h3>",
    .controlsStart = "<h3>操作指南：</h3>",
    .sectionEnd = "</div>",
};

const HelpPageLabels helpPageLabels{
    .name = "<B>游戏名称:</B> ",
    .type = "<B>游戏类型:</B> ",
    .introduction = "<B>游戏简介:</B> </Br>",
    .help = "<B>游戏帮助:</B> </Br>",
    .controls = "<B>操作帮助:</B> </Br>",
};

const std::string_view helpPageTitleOpening = "游戏帮助 - ";
const std::string_view helpPagePlaceholder = "帮助内容";

const ActionTexts actionTexts{
    .favouriteAdded = "提示: 游戏收藏成功,您可以随时在软件收藏功能内查看!",
    .favouriteNotWritten = "提示: 游戏收藏失败,收藏记录未能写入磁盘,请检查磁盘空间后再试!",
    .shareCopied = "提示: 该游戏的信息已经置入您的剪辑板内!\r\n您可以在任何地方按: Ctrl+V 键,将他粘贴发送!",
    .shareTitle = "分享游戏",
    .screenshotSaved = "提示: 游戏截图保存成功,您可以随时在软件截图功能内查看!",
    .screenshotFailed = "提示: 游戏画面没有显示,截图未能保存!",
    .showHelp = "查看帮助",
    .backToGame = "返回游戏",
};

// The order of toolbarCaptions matters: PlayerLabels::helpCaption() takes index 3, so "查看帮助" must
// stay fourth. With 15 seconds left the countdown reads "广告剩余时间(15)秒,点击即可直接进入游戏!".
const PlayerWindowTexts playerWindowTexts{
    .captionSeparator = " - ",
    .loadingStatusTail = ",正在努力加载中!",
    .loadingHint = "游戏加载时间取决于您的网络速度!",
    .toolbarCaptions = {"收藏游戏", "分享游戏", "保存游戏", "查看帮助", "重玩游戏", "全屏游戏"},
    .countdownOpening = "广告剩余时间(",
    .countdownClosing = ")秒,点击即可直接进入游戏!",
    .screenshotFilterName = "游戏截图文件 (*.Bmp)",
    .screenshotDialogTitle = "保存游戏截图",
    .unplayableAddress = "该游戏的地址无法打开!",
    .processEndedWhileLoading = "游戏加载两次中断(网页进程意外结束),请稍后点击重玩游戏再试!",
    .processEndedWhilePlaying = "游戏已停止运行(网页进程意外结束),点击重玩游戏重新开始!",
};

}  // namespace gb
