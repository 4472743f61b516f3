/*
 * Defines the engine's fixed texts as constants that last the whole run.
 */
#include "skin/skin_texts.h"

namespace gb {

const char kDefaultFontFace[] = "宋体";

const MessageBoxTexts messageBoxTexts{
    .defaultTitle = "提示信息",
    .ok = "确定",
    .cancel = "取消",
    .retry = "重试",
};

}  // namespace gb
