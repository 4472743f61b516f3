/*
 * Holds the fixed Chinese word lists from which texts about the sample games can be put together,
 * and hands them out through small accessor functions. Most lists are the same for all games; name
 * endings and tags are chosen by category, through two tables that share one index. The data is
 * constant and the functions keep no state, so calls may come in any order.
 */
#include "word_lists.h"

#include <array>

namespace gb::sample::words {
namespace {

// Thirty prefixes, thirty heroes and eight endings per category allow 30 * 30 * 8 = 7200
// combinations in each category. Reordering or inserting entries changes which word a given index
// yields.
constexpr const char* kPrefixes[] = {
    "疯狂", "超级", "快乐", "勇敢", "神奇", "迷你", "闪电", "黄金", "魔法", "无敌", "小小", "可爱",
    "极速", "暗夜", "火焰", "冰雪", "星际", "森林", "海底", "天空", "机械", "功夫", "彩虹", "糖果",
    "像素", "忍者", "阳光", "月光", "雷霆", "幸运"};

constexpr const char* kHeroes[] = {
    "小鸟", "兔子", "坦克", "赛车", "飞机", "企鹅", "熊猫", "猴子", "骑士", "公主", "海盗", "僵尸",
    "机器人", "恐龙", "小猫", "小狗", "青蛙", "蜜蜂", "泡泡", "方块", "宝石", "气球", "火车", "潜艇",
    "蘑菇", "西瓜", "足球", "篮球", "弓箭手", "魔方"};

// Name endings that sound like each category, in categories() order.
constexpr const char* kSuffix39[] = {"连连看", "消消乐", "拼图", "迷宫", "找不同", "推箱子", "华容道", "记忆"};
constexpr const char* kSuffix40[] = {"大冒险", "大作战", "闯关", "格斗", "跑酷", "快打", "突围", "大逃亡"};
constexpr const char* kSuffix41[] = {"射门", "赛跑", "滑雪", "台球", "高尔夫", "点球", "灌篮", "网球"};
constexpr const char* kSuffix42[] = {"狙击手", "保卫战", "大战", "突击队", "神枪手", "防线", "空战", "射击"};
constexpr const char* kSuffix43[] = {"整蛊", "恶搞", "捣蛋", "变脸", "大笑话", "搞怪", "恶作剧", "爆笑"};
constexpr const char* kSuffix44[] = {"历险记", "寻宝", "探险", "奇遇记", "迷城", "远征", "漂流记", "大营救"};
constexpr const char* kSuffix45[] = {"钓鱼", "餐厅", "农场", "泡泡龙", "接水果", "开心厨房", "宠物店", "蛋糕店"};
constexpr const char* kSuffix46[] = {"塔防", "守城", "帝国", "战争", "指挥官", "攻城", "兵团", "王国"};
constexpr const char* kSuffix128[] = {"换装", "化妆", "美甲", "发型屋", "婚纱秀", "时装店", "打扮", "约会装"};
constexpr const char* kSuffix347[] = {"学数字", "认颜色", "涂色", "儿歌", "拼拼图", "学字母", "找一找", "小画家"};

// Tags may recur between categories: 休闲 is in both 39 and 45, and 益智 in both 39 and 347. A tag
// alone therefore does not identify a category.
constexpr const char* kTags39[] = {"益智", "休闲", "动脑", "连连看", "拼图", "迷宫"};
constexpr const char* kTags40[] = {"动作", "闯关", "格斗", "跑酷", "双人", "横版"};
constexpr const char* kTags41[] = {"体育", "足球", "篮球", "赛车", "台球", "滑雪"};
constexpr const char* kTags42[] = {"射击", "枪战", "狙击", "飞机", "坦克", "防守"};
constexpr const char* kTags43[] = {"搞笑", "恶搞", "整蛊", "趣味", "变态", "减压"};
constexpr const char* kTags44[] = {"冒险", "解谜", "寻宝", "探险", "逃脱", "剧情"};
constexpr const char* kTags45[] = {"休闲", "经营", "钓鱼", "泡泡龙", "餐厅", "农场"};
constexpr const char* kTags46[] = {"策略", "塔防", "战争", "经营", "守城", "回合"};
constexpr const char* kTags128[] = {"装扮", "换装", "化妆", "美甲", "女生", "公主"};
constexpr const char* kTags347[] = {"益智", "早教", "识字", "数学", "涂色", "音乐"};

// The position here is the category index, not the number in the array's name: index 8 selects
// kSuffix128. A new category needs an entry at the same position in this table and in kTags, and a
// larger array size in both.
constexpr std::array<List, 10> kSuffixes = {List(kSuffix39),  List(kSuffix40),  List(kSuffix41), List(kSuffix42),
                                            List(kSuffix43),  List(kSuffix44),  List(kSuffix45), List(kSuffix46),
                                            List(kSuffix128), List(kSuffix347)};
constexpr std::array<List, 10> kTags = {List(kTags39), List(kTags40), List(kTags41),  List(kTags42),
                                        List(kTags43), List(kTags44), List(kTags45),  List(kTags46),
                                        List(kTags128), List(kTags347)};

// These phrases carry no punctuation, so the text around them has to supply it.
constexpr const char* kMoods[] = {"紧张刺激", "轻松有趣", "画面精美", "简单好玩",
                                  "充满挑战", "节奏明快", "创意十足", "老少皆宜"};
// Predicates without a subject, such as 踏上了新的旅程; the sentence needs a name or noun in front.
constexpr const char* kPlots[] = {"要穿越重重关卡",   "被困在神秘的城堡里", "想要成为最厉害的高手",
                                  "正在寻找丢失的宝物", "需要你的帮助才能回家", "踏上了新的旅程"};
// Complete sentences with their own closing mark, unlike the moods and plots above.
constexpr const char* kCheers[] = {"快来试试吧！", "你能坚持到最后吗？", "赶快叫上朋友一起玩吧！",
                                   "看看你能得多少分！"};
constexpr const char* kGoals[] = {"通过所有的关卡", "在规定时间内获得最高分", "收集所有的星星",
                                  "消灭所有的敌人", "保护好自己的基地",       "找到回家的路"};
// Endings that continue a goal: 收集所有的星星 followed by 就能获得胜利 reads as one sentence.
constexpr const char* kGoalEnds[] = {"就能获得胜利", "即可过关", "挑战更高的难度", "解锁新的角色"};
constexpr const char* kStartButtons[] = {"PLAY", "开始游戏", "START", "进入游戏"};
constexpr const char* kStartThens[] = {"再点击 NEXT 即可开始游戏。", "选择关卡后开始游戏。",
                                       "阅读说明后即可开始。", "选择难度后进入游戏。"};

// Each row gives an icon name, the key's label and what the key does. The icon is not unique,
// since Z, X and P share ico_key, so rows are told apart by label.
constexpr KeyHint kKeyHints[] = {
    {"ico_c_arrows", "方向键", "控制移动"},   {"ico_c_lr", "左右键", "左右移动"},
    {"ico_c_ud", "上下键", "上下移动"},       {"ico_c_wasd", "WASD键", "控制方向"},
    {"ico_c_space", "空格键", "跳跃"},        {"ico_c_mouseleft", "鼠标左键", "射击"},
    {"ico_c_mousemove", "鼠标移动", "瞄准"},  {"ico_c_drag", "鼠标拖动", "拖动物品"},
    {"ico_c_enter", "回车键", "确定"},        {"ico_c_shift", "Shift键", "加速"},
    {"ico_c_ctrl", "Ctrl键", "攻击"},         {"ico_c_up", "上键", "跳跃"},
    {"ico_key", "Z", "攻击"},                 {"ico_key", "X", "使用道具"},
    {"ico_key", "P", "暂停游戏"},             {"ico_full", "全屏", "全屏游戏"}};

}  // namespace

List namePrefixes() { return kPrefixes; }
List nameHeroes() { return kHeroes; }
// at() throws std::out_of_range for an index past the table. A negative index turns into a huge
// unsigned value in the cast and throws as well. tags() below behaves the same way.
List nameSuffixes(int categoryIndex) { return kSuffixes.at(static_cast<std::size_t>(categoryIndex)); }
List tags(int categoryIndex) { return kTags.at(static_cast<std::size_t>(categoryIndex)); }
List moods() { return kMoods; }
List plots() { return kPlots; }
List cheers() { return kCheers; }
List goals() { return kGoals; }
List goalEnds() { return kGoalEnds; }
List startButtons() { return kStartButtons; }
List startThens() { return kStartThens; }
// The span refers to the static array itself, so it stays valid for the whole run and the caller
// frees nothing.
std::span<const KeyHint> keyHints() { return kKeyHints; }

}  // namespace gb::sample::words
