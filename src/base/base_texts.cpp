#include "base/base_texts.h"

namespace gb {

const char productName[] = "Plenvo游戏盒子";

}  // namespace gb
