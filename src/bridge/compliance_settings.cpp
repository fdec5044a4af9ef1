/*
 * Reads the mail domain from a JSON file and holds the one settings object in use. Load starts
 * from the defaults and replaces the domain only after it has been parsed and has passed
 * IsValidDomain, so each failure still returns usable settings. A callback registered with the run
 * state puts the shared object back to its defaults.
 */
#include "bridge/compliance_settings.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/core/log.h"
#include "platform/core/run_state.h"

namespace {
const bool kForgottenWithTheRun =
    engine::RunState::Register([] { ComplianceSettings::Current() = ComplianceSettings{}; });
}  // namespace

ComplianceSettings& ComplianceSettings::Current() {
    static ComplianceSettings settings;
    return settings;
}

bool ComplianceSettings::IsValidDomain(const std::string& domain) {
    // 253 characters is the longest a DNS name may be as text. "qq.com" passes; ".com", "qq.com."
    // and "a@b" do not.
    if (domain.empty() || domain.size() > 253 || domain.front() == '.' || domain.back() == '.')
        return false;
    for (unsigned char c : domain) {
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                        (c >= '0' && c <= '9') || c == '.' || c == '-';
        if (!ok) return false;
    }
    return true;
}

ComplianceSettings ComplianceSettings::Load(const std::filesystem::path& file) {
    ComplianceSettings settings;
    std::error_code ec;
    // With the error code this call does not throw; a path that cannot be examined counts as
    // missing.
    if (!std::filesystem::exists(file, ec)) return settings;
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    try {
        const auto doc = nlohmann::json::parse(text.str());
        const auto it = doc.find("mailDomain");
        if (it == doc.end()) return settings;
        // A value that is not a string throws here and ends in the catch below, like a syntax
        // error.
        const std::string domain = it->get<std::string>();
        if (!IsValidDomain(domain)) {
            engine::Debug::LogWarning("Compliance settings '" + file.string() + "': '" + domain +
                                      "' is not a mail domain; using " + settings.mailDomain + ".");
            return settings;
        }
        settings.mailDomain = domain;
    } catch (const std::exception& e) {
        engine::Debug::LogWarning("Compliance settings '" + file.string() + "' are unreadable (" +
                                  e.what() + "); using the defaults.");
    }
    return settings;
}
