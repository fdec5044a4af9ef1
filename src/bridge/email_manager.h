#pragma once
// The customer-support address: shown, not clickable. The native layer replies with the
// account part; the mail domain comes from the compliance settings.
#include "bridge/compliance_entry.h"
#include "platform/core/ref.h"
#include "platform/ui/text.h"

class EmailManager : public ComplianceEntry {
public:
    engine::Ref<engine::Text> EmailNum;

    EmailManager();
    void SetEmail(const std::string& objectName, const std::string& replyMethod,
                  const std::string& testValue);

protected:
    void Enabled() override;
    void Shown(const std::string& value) override;
};
