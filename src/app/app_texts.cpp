/*
 * Gives the start-up texts their bytes: captions and message pieces to be joined with run-time
 * values, and settings keys that end in "=[", so a value starts right after its key.
 */
#include "app/app_texts.h"

namespace gb {

const char* const tabCaptions[kTabCount] = {"最新游戏", "热门游戏", "全部游戏", "游戏记录", "我的收藏", "搜索游戏"};

const char officialSiteLabel[] = " 官方网站: ";
const char updateMessageTitle[] = "更新提示";
const char updateMessageOpening[] = "提示: ";
const char updateMessageClosing[] = " 有新版本,请点击确定后在弹出的页面内下载最新版本!";

const SettingsKeys settingsKeys{
    .version = "软件版本=[",
    .updateAddress = "更新地址=[",
    .adSeconds = "广告时间=[",
    .adChance = "广告机率=[",
    .adAddress = "广告地址=[",
    .browseAddress = "浏览地址=[",
    .downloadSite = "下载网站=[",
};

}  // namespace gb
