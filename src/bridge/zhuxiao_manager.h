#pragma once
// Account deletion. A compliance entry that opens its native page when tapped.
#include "bridge/compliance_entry.h"

class ZhuxiaoManager : public ClickableComplianceEntry {
public:
    ZhuxiaoManager();
    void SetZhuxiao(const std::string& objectName, const std::string& replyMethod,
                    const std::string& testValue);
    // The tap: opens the native page.
    void Zhuxiao();
};
