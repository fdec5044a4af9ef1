#pragma once
// The privacy policy. A compliance entry that opens its native page when tapped.
#include "bridge/compliance_entry.h"

class PolicyManager : public ClickableComplianceEntry {
public:
    PolicyManager();
    void SetPolicy(const std::string& objectName, const std::string& replyMethod,
                   const std::string& testValue);
    // The tap: opens the native page.
    void Policy();
};
