#pragma once
// Settings of the compliance entries, read from the data folder at start.
#include <filesystem>
#include <string>

struct ComplianceSettings {
    static constexpr const char* kFileName = "compliance.json";

    // The mail domain of the support address (the native layer sends the account part).
    std::string mailDomain = "qq.com";

    // The settings in use.
    static ComplianceSettings& Current();
    // Missing file: the defaults. Unreadable file or bad value: a logged warning and the default.
    static ComplianceSettings Load(const std::filesystem::path& file);
    static bool IsValidDomain(const std::string& domain);
};
