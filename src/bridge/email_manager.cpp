/*
 * Builds the support address from the native reply and puts it into a text. The base class drives
 * it: OnEnable queries and then calls Enabled(), and Reply passes the account part to Shown().
 */
#include "bridge/email_manager.h"

#include "bridge/compliance_settings.h"
#include "platform/ui/button.h"

EmailManager::EmailManager() : ComplianceEntry("SetEmail", "setEmail") {}

void EmailManager::SetEmail(const std::string& objectName, const std::string& replyMethod,
                            const std::string& testValue) {
    Query(objectName, replyMethod, testValue);
}

void EmailManager::Enabled() {
    if (auto* button = GetComponent<engine::Button>()) button->set_enabled(false);
}

void EmailManager::Shown(const std::string& value) {
    EmailNum->set_text("客服邮箱：" + value + "@" + ComplianceSettings::Current().mailDomain);
}
