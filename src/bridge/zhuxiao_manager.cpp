/*
 * Hands its three native method names to the clickable base, which does the querying, hiding and
 * page opening.
 */
#include "bridge/zhuxiao_manager.h"

ZhuxiaoManager::ZhuxiaoManager()
    : ClickableComplianceEntry("SetZhuxiao", "setZhuxiao", "Zhuxiao") {}

void ZhuxiaoManager::SetZhuxiao(const std::string& objectName, const std::string& replyMethod,
                                const std::string& testValue) {
    Query(objectName, replyMethod, testValue);
}

void ZhuxiaoManager::Zhuxiao() {
    OpenPage();
}
