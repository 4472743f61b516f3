/*
 * Holds the wording that pages join with run-time values. The record-list code joins the pieces
 * with nothing between them, so the spaces inside the literals are the only spacing the user sees.
 */
#include "pages/pages_texts.h"

namespace gb {

// The total of 10 is part of the closing text, so a count of 3 reads "( 3 / 10 )" whatever the
// real number of pages.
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

// Both openings end with the bracket that the shared closing closes around the game's name.
const RemovalTexts removalTexts{
    .historyOpening = "确定要从游戏记录中删除《",
    .favouritesOpening = "确定要从我的收藏中删除《",
    .closing = "》吗?",
    .title = "删除游戏",
    .notWritten = "提示: 删除失败, 列表文件无法写入, 游戏仍在列表中!",
};

const SearchPageTexts searchPageTexts{
    .foundOpening = "找到 ",
    .foundClosing = " 个游戏",
    .typeOpening = "类型: ",
    .nothingTyped = "输入名称或首字母",
    .nothingFound = "没有找到游戏",
};

}  // namespace gb
