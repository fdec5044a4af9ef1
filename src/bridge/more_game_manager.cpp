/*
 * Supplies the query, reply and page method names to the clickable base; its own methods just
 * forward to Query and OpenPage.
 */
#include "bridge/more_game_manager.h"

MoreGameManager::MoreGameManager()
    : ClickableComplianceEntry("SetMoreGame", "setMoreGame", "MoreGame") {}

void MoreGameManager::SetMoreGame(const std::string& objectName, const std::string& replyMethod,
                                  const std::string& testValue) {
    Query(objectName, replyMethod, testValue);
}

void MoreGameManager::MoreGame() {
    OpenPage();
}
