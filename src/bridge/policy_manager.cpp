/*
 * Configures the clickable base with three native method names and exposes its query and page
 * opening under public names.
 */
#include "bridge/policy_manager.h"

PolicyManager::PolicyManager() : ClickableComplianceEntry("SetPolicy", "setPolicy", "Policy") {}

void PolicyManager::SetPolicy(const std::string& objectName, const std::string& replyMethod,
                              const std::string& testValue) {
    Query(objectName, replyMethod, testValue);
}

void PolicyManager::Policy() {
    OpenPage();
}
