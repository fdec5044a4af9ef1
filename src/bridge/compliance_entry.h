#pragma once
// What the four compliance entries share: whenever the entry is enabled it asks the native layer
// whether it should show, naming its object and reply method; a reply of "-1" hides it.
#include <string>
#include <string_view>

#include "platform/core/component.h"

class ComplianceEntry : public engine::Component {
public:
    // A longer reply is refused with a logged error (the entry stays as it is).
    static constexpr size_t kMaxReplyBytes = 1024;

    // Sent with the query; the native layer may answer it back in test builds.
    std::string TestValue = "-1";

    void OnEnable() override;

    // The general forms towards the native layer.
    void ShowAD(std::string_view method);
    void ShowAD(std::string_view method, const std::string& first, const std::string& second,
                const std::string& third);

protected:
    // `queryMethod` asks, `replyMethod` is registered here for the answer.
    ComplianceEntry(std::string queryMethod, std::string replyMethod);

    // The query with its three strings: the object's name, the reply method, the test value.
    void Query(const std::string& objectName, const std::string& replyMethod,
               const std::string& testValue);
    // The entry's own part of being enabled, after the query.
    virtual void Enabled() {}
    // A reply other than "-1".
    virtual void Shown(const std::string& /*value*/) {}

private:
    void Reply(const std::string& value);

    std::string queryMethod_;
    std::string replyMethod_;
};

// An entry that opens its native page when tapped.
class ClickableComplianceEntry : public ComplianceEntry {
public:
    // The click handler has been installed.
    bool FirstEnable = false;

protected:
    ClickableComplianceEntry(std::string queryMethod, std::string replyMethod,
                             std::string pageMethod);
    void Enabled() override;
    void OpenPage();

private:
    std::string pageMethod_;
};
