/*
 * Holds the fixed table of nextbot skins and hands it out by reference.
 */
#include "content/skin_definitions.h"

namespace content {

// The table is built on the first call and shared by later ones, so references to its rows stay
// valid while the program runs. Rows that name no model keep the default, SkinModel::Face.
const std::vector<SkinDefinition>& SkinDefinitions() {
    static const std::vector<SkinDefinition> skins = {
        {.name = "微笑怪脸", .price = 0, .face = 0, .voice = 0},
        {.name = "哭泣怪脸", .price = 300, .face = 1, .voice = 1},
        {.name = "怒目怪脸", .price = 400, .face = 2, .voice = 2},
        {.name = "惊吓怪脸", .price = 500, .face = 3, .voice = 3},
        {.name = "小丑", .price = 600, .face = 4, .voice = 4},
        {.name = "南瓜头", .price = 700, .face = 5, .voice = 5},
        {.name = "骷髅头", .price = 800, .face = 6, .voice = 6},
        {.name = "外星访客", .price = 900, .face = 7, .voice = 7},
        {.name = "胖橘猫", .price = 1000, .face = 8, .voice = 8},
        {.name = "雪人", .price = 1200, .face = 9, .voice = 9},
        {.name = "铁皮机器人", .price = 1500, .face = 10, .voice = 10, .model = SkinModel::Robot},
        {.name = "幽灵", .price = 1800, .face = 11, .voice = 11, .model = SkinModel::Ghost},
    };
    return skins;
}

}  // namespace content
