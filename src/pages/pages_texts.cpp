#include "pages/pages_texts.h"

namespace gb {

const NewestProgressTexts newestProgressTexts{
    .opening = "正在获取数据中,当前进度 ( ",
    .closing = " / 10 )",
};

const std::string_view hotProgressText = "正在获取数据中,当前进度 ( 50% )";

const PagerCaptions pagerCaptions{
    .first = "到首页",
    .previous = "上一页",
    .next = "下一页",
    .last = "到尾页",
};

const std::string_view allGamesCategoryCaptions[10] = {
    "益智", "动作", "体育", "射击", "搞笑", "冒险", "休闲", "策略", "装扮", "儿童",
};

const AllGamesTileTexts allGamesTileTexts{
    .ratingOpening = "评分: ",
    .ratingClosing = " / 10 分",
    .typeOpening = "类型: ",
};

const RecordListTexts recordListTexts{
    .banner = "Ad Text",
    .playCountOpening = "已玩次数: ",
    .playCountClosing = " 次",
    .lastPlayedCaption = "最后游戏: ",
    .favouriteTimeCaption = "收藏时间: ",
    .historyEmpty = "还没有玩过游戏",
    .favouritesEmpty = "还没有收藏游戏",
};

const SearchPageTexts searchPageTexts{
    .foundOpening = "找到 ",
    .foundClosing = " 个游戏",
    .typeOpening = "类型: ",
    .nothingTyped = "输入名称或首字母",
    .nothingFound = "没有找到游戏",
};

}  // namespace gb
