/*
 * Fills the catalogue's shared constant tables with plain literals.
 */
#include "catalogue/catalogue_texts.h"

namespace gb {

// Keep kCategoryCount in step: a missing row leaves null pointers, an extra one does not compile.
const Category kCategories[kCategoryCount] = {
    {"39", "益智类"}, {"40", "动作类"}, {"41", "体育类"}, {"42", "射击类"}, {"43", "搞笑类"},
    {"44", "冒险类"}, {"45", "休闲类"}, {"46", "策略类"}, {"128", "装扮类"}, {"347", "儿童类"},
};

// Only the closing tag tells the two pager markers apart.
const ListingMarkers listingMarkers{
    .categoryTypeStart = "<dt>标签</dt>",
    .childrenTypeStart = "类型：[",
    .previousDisabled = "上一页</span>",
    .previousLink = "上一页</a>",
    .hotHeader = "<h2><span>最新热门小游戏</span></h2>",
    .newestHeader = "<h2><span>最新小游戏</span></h2>",
};

// Changing a key orphans values already saved under the old one.
const RecordKeys recordKeys{
    .systemSection = "系统",
    .time = "时间",
    .lastPlay = "最后",
    .playCount = "次数",
    .playTime = "时长",
    .name = "名称",
    .icon = "图标",
    .picture = "图片",
    .rating = "星级",
    .address = "地址",
};

}  // namespace gb
