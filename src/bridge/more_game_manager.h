#pragma once
// The page that promotes further games. A compliance entry that opens its native page when tapped.
#include "bridge/compliance_entry.h"

class MoreGameManager : public ClickableComplianceEntry {
public:
    MoreGameManager();
    void SetMoreGame(const std::string& objectName, const std::string& replyMethod,
                     const std::string& testValue);
    // The tap: opens the native page.
    void MoreGame();
};
