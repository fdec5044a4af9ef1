/*
 * Parses text such as "Hold(duration=0.3),Tap" into names with text parameters, and reads those
 * parameters as numbers on demand. The list parser finds the separators outside parentheses and
 * hands each piece to the single-entry parser, and the first piece that fails ends the whole parse
 * with no result. Values stay text until a getter asks for them, so a malformed number shows up on
 * reading, not on parsing. The error pointer may be null throughout, in which case failures go
 * undescribed.
 */
#include "platform/input/name_and_parameters.h"

#include <cctype>
#include <charconv>
#include <cmath>

#include <fmt/format.h>

namespace engine {

namespace {

// Returns a narrower view of the same characters, so the result lasts only as long as the caller's
// text.
std::string_view Trim(std::string_view s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
    return s;
}

bool IsNameChar(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == ' ' || c == '.';
}

std::optional<NameAndParameters> ParseOne(std::string_view text, std::string* error) {
    text = Trim(text);
    NameAndParameters out;
    const size_t open = text.find('(');
    // Without a parenthesis `open` is npos, and substr then takes the whole text as the name.
    const std::string_view name = Trim(text.substr(0, open));
    if (name.empty()) {
        if (error) *error = fmt::format("missing a name in '{}'", text);
        return std::nullopt;
    }
    for (char c : name) {
        if (!IsNameChar(c)) {
            if (error) *error = fmt::format("unexpected '{}' in the name '{}'", c, name);
            return std::nullopt;
        }
    }
    out.name = std::string(name);
    if (open == std::string_view::npos) return out;
    if (text.back() != ')') {
        if (error) *error = fmt::format("'{}' lacks its closing ')'", text);
        return std::nullopt;
    }
    // The last character is known to be ')' and so lies after `open`, which keeps this length from
    // going below zero: "Tap()" gives 5 - 3 - 2 = 0.
    std::string_view body = text.substr(open + 1, text.size() - open - 2);
    // Testing the rest for blankness accepts "()" and a trailing comma, as in "(a=1,)". A blank
    // item before a comma still fails, since it has no '='.
    while (!Trim(body).empty()) {
        const size_t comma = body.find(',');
        const std::string_view item = Trim(body.substr(0, comma));
        // Splits at the first '=', so any later one stays in the value.
        const size_t eq = item.find('=');
        if (eq == std::string_view::npos || Trim(item.substr(0, eq)).empty() ||
            Trim(item.substr(eq + 1)).empty()) {
            if (error)
                *error = fmt::format("parameter '{}' of '{}' is not name=value", item, out.name);
            return std::nullopt;
        }
        out.parameters.push_back(
            {std::string(Trim(item.substr(0, eq))), std::string(Trim(item.substr(eq + 1)))});
        if (comma == std::string_view::npos) break;
        body.remove_prefix(comma + 1);
    }
    return out;
}

}  // namespace

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    // The casts matter because tolower is undefined for negative char values other than EOF.
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) !=
            std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

std::optional<std::string> NameAndParameters::Find(std::string_view parameter) const {
    // With a repeated parameter the first one wins.
    for (const auto& p : parameters)
        if (EqualsIgnoreCase(p.name, parameter)) return p.value;
    return std::nullopt;
}

float NameAndParameters::GetFloat(std::string_view parameter, float fallback,
                                  std::string* error) const {
    const auto text = Find(parameter);
    if (!text) return fallback;
    float value = 0.0f;
    const char* first = text->data();
    const char* last = first + text->size();
    const auto [ptr, ec] = std::from_chars(first, last, value);
    // Requiring `ptr` to reach the end rejects trailing text: "0.3s" parses as 0.3 but stops at
    // the 's'. A number too large for a float also lands here, through `ec`.
    if (ec != std::errc() || ptr != last) {
        // Booleans are written as words in some assets.
        if (EqualsIgnoreCase(*text, "true")) return 1.0f;
        if (EqualsIgnoreCase(*text, "false")) return 0.0f;
        if (error)
            *error = fmt::format("parameter {}={} of '{}' is not a number", parameter, *text, name);
        return fallback;
    }
    // from_chars accepts "inf" and "nan" as numbers, so they need their own check.
    if (!std::isfinite(value)) {
        if (error)
            *error = fmt::format("parameter {}={} of '{}' is not a finite number", parameter, *text,
                                 name);
        return fallback;
    }
    return value;
}

int NameAndParameters::GetChoice(std::string_view parameter, int fallback, int count,
                                 std::string* error) const {
    if (!Find(parameter)) return fallback;
    std::string notANumber;
    // Failure is recognised by the error text, not by the -1, which a parameter could also hold
    // and which the range check refuses. With a count of 3, "2" passes, while "3" and "1.5" give
    // the fallback; "true" reads as 1.
    const float value = GetFloat(parameter, -1.0f, &notANumber);
    // Compared as a float, so that no value beyond the integers is ever converted.
    if (!notANumber.empty() || value != std::floor(value) || value < 0.0f ||
        value >= float(count)) {
        if (error)
            *error = notANumber.empty()
                         ? fmt::format("parameter {}={} of '{}' is not a whole number from 0 to {}",
                                       parameter, *Find(parameter), name, count - 1)
                         : notANumber;
        return fallback;
    }
    return int(value);
}

std::optional<std::vector<NameAndParameters>> ParseNameAndParameterList(std::string_view text,
                                                                        std::string* error) {
    std::vector<NameAndParameters> out;
    int depth = 0;
    size_t start = 0;
    for (size_t i = 0; i <= text.size(); ++i) {
        const bool end = i == text.size();
        // The end acts as one more comma, so the last entry goes through the same branch. In
        // "Tap,Hold(a=1,b=2)" the comma at index 3 splits, but the one between the parameters is
        // at depth 1 and does not.
        const char c = end ? ',' : text[i];
        if (c == '(') ++depth;
        // Checked at each ')' because a total alone would let ")(" pass as balanced.
        if (c == ')' && --depth < 0) {
            if (error) *error = fmt::format("unbalanced ')' in '{}'", text);
            return std::nullopt;
        }
        if ((c == ',' || c == ';') && depth == 0) {
            const std::string_view item = Trim(text.substr(start, i - start));
            start = i + 1;
            // Blank entries are skipped, so "Tap,,Hold" gives two entries and an empty text gives
            // an empty list, not an error.
            if (item.empty()) continue;
            auto parsed = ParseOne(item, error);
            if (!parsed) return std::nullopt;
            out.push_back(std::move(*parsed));
        }
    }
    if (depth != 0) {
        if (error) *error = fmt::format("unbalanced '(' in '{}'", text);
        return std::nullopt;
    }
    return out;
}

std::optional<NameAndParameters> ParseNameAndParameters(std::string_view text, std::string* error) {
    auto list = ParseNameAndParameterList(text, error);
    if (!list) return std::nullopt;
    // An empty list parses without error, so blank text is refused here, as are two or more
    // entries.
    if (list->size() != 1) {
        if (error) *error = fmt::format("expected one name in '{}'", text);
        return std::nullopt;
    }
    return std::move(list->front());
}

}  // namespace engine
