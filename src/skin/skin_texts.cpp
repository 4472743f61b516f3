#include "skin/skin_texts.h"

namespace gb {

const char kDefaultFontFace[] = "宋体";

const MessageBoxTexts messageBoxTexts{
    .defaultTitle = "提示信息",
    .ok = "确定",
    .cancel = "取消",
    .retry = "重试",
};

const TitleButtonNames titleButtonNames{
    .minimise = "最小化",
    .maximise = "最大化",
    .close = "关闭",
};

}  // namespace gb
