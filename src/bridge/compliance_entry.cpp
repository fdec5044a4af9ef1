/*
 * Sends a query to the native layer each time an entry is enabled and acts on the answer. OnEnable
 * passes the object's name, the reply method and TestValue, then runs the derived class's
 * Enabled(). The answer arrives by method name in Reply, which hides the object on "-1" and hands
 * other text to Shown(). The clickable kind adds a button listener that calls its page method.
 */
#include "bridge/compliance_entry.h"

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/native/native_host.h"
#include "platform/ui/button.h"

namespace {
constexpr const char* kHidden = "-1";
}  // namespace

ComplianceEntry::ComplianceEntry(std::string queryMethod, std::string replyMethod)
    : queryMethod_(std::move(queryMethod)), replyMethod_(std::move(replyMethod)) {
    // Registered in the constructor, so the name is known before OnEnable sends the first query
    // that carries it.
    RegisterMethod(replyMethod_, Method([this](const std::string& value) { Reply(value); }));
}

void ComplianceEntry::OnEnable() {
    Query(name(), replyMethod_, TestValue);
    Enabled();
}

void ComplianceEntry::Query(const std::string& objectName, const std::string& replyMethod,
                            const std::string& testValue) {
    ShowAD(queryMethod_, objectName, replyMethod, testValue);
}

void ComplianceEntry::ShowAD(std::string_view method) {
    engine::NativeHost::Current().Call(method);
}

void ComplianceEntry::ShowAD(std::string_view method, const std::string& first,
                             const std::string& second, const std::string& third) {
    engine::NativeHost::Current().Call(method, first, second, third);
}

void ComplianceEntry::Reply(const std::string& value) {
    // A reply becomes a text on screen; one the size of a book is the native layer's fault.
    if (value.size() > kMaxReplyBytes) {
        engine::Debug::LogError("Native reply to '" + name() + "' is " +
                                std::to_string(value.size()) + " bytes, more than the " +
                                std::to_string(kMaxReplyBytes) + " a reply may have; ignored.");
        return;
    }
    // The whole text is compared: "-1" hides the entry, while "-10" or an empty reply goes to
    // Shown().
    if (value != kHidden) return Shown(value);
    engine::Debug::Log("隐藏" + name());
    gameObject().SetActive(false);
}

ClickableComplianceEntry::ClickableComplianceEntry(std::string queryMethod, std::string replyMethod,
                                                   std::string pageMethod)
    : ComplianceEntry(std::move(queryMethod), std::move(replyMethod)),
      pageMethod_(std::move(pageMethod)) {}

void ClickableComplianceEntry::Enabled() {
    if (FirstEnable) return;
    // Set before the button is looked up and kept for good: a second listener from a later
    // enabling would open the page twice for one tap.
    FirstEnable = true;
    if (auto* button = GetComponent<engine::Button>()) {
        button->onClick.AddListener(*this, &ClickableComplianceEntry::OpenPage);
    }
}

void ClickableComplianceEntry::OpenPage() {
    ShowAD(pageMethod_);
}
