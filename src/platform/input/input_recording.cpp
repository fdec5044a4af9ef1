/*
 * Writes a run to a checksummed text file and reads it back whole or not at all. RecordingWriter
 * turns each struct into a line of words and passes it to Line, which hashes it as it goes.
 * ReadInputRecording first checks the header and the end line, then lets ReadRecords rebuild the
 * structs. The writing helpers and the Read functions mirror each other field by field, so a
 * change to one side needs the same change to the other. Calls on a writer go Open, then frames
 * and checks in run order, then Close.
 */
#include "platform/input/input_recording.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <sstream>

#include "platform/core/application.h"
#include "platform/core/screen.h"

#ifndef NBA_GAME_VERSION
// Builds that do not define the version all carry this same text, so they accept each other's
// recordings.
#define NBA_GAME_VERSION "unknown"
#endif

namespace engine {

namespace {

constexpr const char* kMagic = "nextbot-arena replay";

// The running hash goes in and comes out, so hashing a text in pieces gives the same result as
// hashing it at once; Line and CheckEnd depend on that. The bytes are taken as unsigned, since a
// sign-extended char would disturb the upper bits of the hash.
uint64_t Fnv(uint64_t hash, std::string_view bytes) {
    for (unsigned char c : bytes) {
        hash ^= c;
        hash *= 1099511628211ull;
    }
    return hash;
}
constexpr uint64_t kFnvStart = 14695981039346656037ull;

// ---- writing

std::string Real(double value) {
    // The longest double in this notation takes about 24 characters. A float is widened on the way
    // in and narrowed again by the reader, and both steps are exact.
    char text[48];
    std::snprintf(text, sizeof text, "%a", value);
    return text;
}

std::string Hex(uint64_t value) {
    char text[20];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(value));
    return text;
}

// "=" then the text with spaces, '%' and anything outside printable ASCII as %XX.
std::string Word(std::string_view text) {
    // The leading "=" keeps an empty text visible: it becomes the word "=", where an empty word
    // would vanish when Words splits the line.
    std::string out = "=";
    for (unsigned char c : text) {
        if (c > 0x20 && c < 0x7f && c != '%') {
            out += char(c);
        } else {
            char code[4];
            // A space becomes %20 and a line feed %0A, so no text can break a record into extra
            // words or lines. The buffer fits exactly: the percent sign, two digits and the
            // terminator.
            std::snprintf(code, sizeof code, "%%%02X", c);
            out += code;
        }
    }
    return out;
}

// Two digits a byte after the "=" make the length odd, 2n + 1 for n bytes, and ReadBytes rejects
// an even length.
std::string Bytes(std::string_view bytes) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string out;
    out.reserve(bytes.size() * 2 + 1);
    out += '=';
    for (unsigned char c : bytes) {
        out += kDigits[c >> 4];
        out += kDigits[c & 15];
    }
    return out;
}

std::string SurfaceWords(const SurfaceState& s) {
    return std::to_string(s.width) + " " + std::to_string(s.height) + " " + Real(s.dpi) + " " +
           (s.focused ? "1" : "0") + " " + (s.fullScreen ? "1" : "0");
}

// Ten words with the leading "e", the count ReadEvent expects. The type is stored as its enum
// number, so reordering InputEvent::Type changes what existing recordings mean.
std::string EventLine(const InputEvent& e) {
    return "e " + std::to_string(int(e.type)) + " " + Word(e.control) + " " + Real(e.position.x) +
           " " + Real(e.position.y) + " " + Real(e.delta.x) + " " + Real(e.delta.y) + " " +
           Real(e.value) + " " + std::to_string(e.id) + " " + Real(e.timestamp);
}

// ---- reading

struct ParseError {
    // Completes a sentence that ReadInputRecording starts with "it is malformed: "; CheckEnd drops
    // the text and gives its own reason.
    std::string what;
};

class Words {
public:
    // Runs of spaces yield no empty words: "f  3" gives "f" and "3". For the last word find
    // returns npos, which min turns into the line's length.
    explicit Words(std::string_view line) {
        size_t i = 0;
        while (i < line.size()) {
            const size_t end = std::min(line.find(' ', i), line.size());
            if (end > i) words_.emplace_back(line.substr(i, end - i));
            i = end + 1;
        }
    }
    size_t size() const { return words_.size(); }
    // The bounds check is what lets ReadRecords, ReadCheck and CheckEnd ask for a field by index:
    // a short record ends in a ParseError, not in a read past the vector.
    const std::string& operator[](size_t i) const {
        if (i >= words_.size()) throw ParseError{"a record has too few fields"};
        return words_[i];
    }
    // The count includes the record's kind. The line must have at least one word, which
    // ReadRecords has checked before it gets here.
    void Expect(size_t count) const {
        if (words_.size() != count) throw ParseError{"a '" + words_[0] + "' record is malformed"};
    }

private:
    std::vector<std::string> words_;
};

double ReadReal(const std::string& text) {
    char* end = nullptr;
    const double value = std::strtod(text.c_str(), &end);
    // The whole word has to be consumed, so "1.5x" is refused. The test for empty text is needed
    // because strtod stops at once on it, with end already at the terminator.
    if (text.empty() || *end != '\0') throw ParseError{"'" + text + "' is not a number"};
    return value;
}

template <class T>
T ReadWhole(const std::string& text) {
    char* end = nullptr;
    const long long value = std::strtoll(text.c_str(), &end, 10);
    if (text.empty() || *end != '\0') throw ParseError{"'" + text + "' is not a whole number"};
    return T(value);
}

uint64_t ReadUnsigned(const std::string& text, int base = 10) {
    char* end = nullptr;
    const unsigned long long value = std::strtoull(text.c_str(), &end, base);
    if (text.empty() || *end != '\0') throw ParseError{"'" + text + "' is not a whole number"};
    return value;
}

// Both cases are accepted because Word writes capitals and Bytes writes small letters.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    throw ParseError{"a text field is malformed"};
}

std::string ReadWord(const std::string& word) {
    if (word.empty() || word[0] != '=') throw ParseError{"a text field is malformed"};
    std::string out;
    for (size_t i = 1; i < word.size(); ++i) {
        if (word[i] != '%') {
            out += word[i];
            continue;
        }
        // Two digits must follow the percent sign. In "=%4" the sign is at 1 and the size is 3, so
        // 1 + 2 >= 3 throws; "=%20" has size 4 and passes, giving 2 * 16 + 0 = 32, a space.
        if (i + 2 >= word.size()) throw ParseError{"a text field is malformed"};
        out += char(HexDigit(word[i + 1]) * 16 + HexDigit(word[i + 2]));
        i += 2;
    }
    return out;
}

std::string ReadBytes(const std::string& word) {
    // An odd size guarantees that the loop below finds whole pairs: "=0a" has size 3 and gives the
    // one byte 10.
    if (word.empty() || word[0] != '=' || word.size() % 2 == 0)
        throw ParseError{"a file's contents are malformed"};
    std::string out;
    out.reserve(word.size() / 2);
    for (size_t i = 1; i + 1 < word.size(); i += 2)
        out += char(HexDigit(word[i]) * 16 + HexDigit(word[i + 1]));
    return out;
}

// Takes five words from index at, in the order SurfaceWords wrote them. A flag is true for exactly
// "1"; other words read as false.
SurfaceState ReadSurface(const Words& w, size_t at) {
    return {ReadWhole<int>(w[at]), ReadWhole<int>(w[at + 1]), float(ReadReal(w[at + 2])),
            w[at + 3] == "1", w[at + 4] == "1"};
}

InputEvent ReadEvent(const Words& w) {
    w.Expect(10);
    InputEvent e;
    const int type = ReadWhole<int>(w[1]);
    // The number is checked before the cast, with FocusGained taken as the highest type. A type
    // added after it would be refused here until this limit moves.
    if (type < 0 || type > int(InputEvent::Type::FocusGained))
        throw ParseError{"an input event has an unknown type"};
    e.type = InputEvent::Type(type);
    e.control = ReadWord(w[2]);
    e.position = Vector2(float(ReadReal(w[3])), float(ReadReal(w[4])));
    e.delta = Vector2(float(ReadReal(w[5])), float(ReadReal(w[6])));
    e.value = float(ReadReal(w[7]));
    e.id = ReadWhole<int>(w[8]);
    e.timestamp = ReadReal(w[9]);
    return e;
}

// The length varies with the number of entries, so there is no fixed count to expect. Each word
// from the fourth on is a decimal index and a hexadecimal hash: "2:00ff" looks up name 2 and
// stores 255. The name must have been read from an "n" record earlier in the file.
StateCheck ReadCheck(const Words& w, const std::map<size_t, std::string>& names) {
    StateCheck check{ReadUnsigned(w[1]), ReadReal(w[2]), {}};
    for (size_t i = 3; i < w.size(); ++i) {
        const std::string& entry = w[i];
        const size_t colon = entry.find(':');
        if (colon == std::string::npos) throw ParseError{"a state check is malformed"};
        const auto name = names.find(ReadUnsigned(entry.substr(0, colon)));
        if (name == names.end()) throw ParseError{"a state check names an unknown entry"};
        check.state.entries.push_back({name->second, ReadUnsigned(entry.substr(colon + 1), 16)});
    }
    return check;
}

// The start records, up to "begin"; the frames and checks after it.
void ReadRecords(std::istringstream& lines, InputRecording& r) {
    std::string line;
    bool begun = false;
    std::map<size_t, std::string> names;
    while (std::getline(lines, line)) {
        const Words w(line);
        if (w.size() == 0) throw ParseError{"a line is empty"};
        const std::string& kind = w[0];
        // "begin" divides the file in two: a start record after it, or a frame before it, is an
        // unknown record.
        if (!begun) {
            if (kind == "seed") {
                r.start.seed = ReadUnsigned(w[1]);
            } else if (kind == "scene") {
                r.start.scene = ReadWhole<int>(w[1]);
            } else if (kind == "option") {
                w.Expect(3);
                r.start.options.emplace_back(ReadWord(w[1]), ReadWord(w[2]));
            } else if (kind == "file") {
                w.Expect(3);
                r.start.files.emplace_back(ReadWord(w[1]), ReadBytes(w[2]));
            } else if (kind == "surface") {
                w.Expect(6);
                r.start.surface = ReadSurface(w, 1);
            } else if (kind == "begin") {
                begun = true;
            } else {
                throw ParseError{"an unknown record '" + kind + "' comes before the frames"};
            }
        } else if (kind == "f") {
            w.Expect(3);
            r.frames.push_back({ReadUnsigned(w[1]), float(ReadReal(w[2])), {}, {}});
        } else if (kind == "e" || kind == "s") {
            // Events and surfaces carry no frame number; they belong to the latest "f" record, so
            // the order of lines is part of the data.
            if (r.frames.empty()) throw ParseError{"an input event comes before any frame"};
            if (kind == "e") {
                r.frames.back().events.push_back(ReadEvent(w));
            } else {
                w.Expect(6);
                r.frames.back().surface = ReadSurface(w, 1);
            }
        } else if (kind == "n") {
            w.Expect(3);
            names[ReadUnsigned(w[1])] = ReadWord(w[2]);
        } else if (kind == "h") {
            r.checks.push_back(ReadCheck(w, names));
        } else {
            throw ParseError{"an unknown record '" + kind + "'"};
        }
    }
    if (!begun) throw ParseError{"it has no frames"};
}

// Returns false so that a caller can set the reason and leave in one expression. A null error is
// allowed and drops the reason.
bool Fail(std::string* error, std::string why) {
    if (error) *error = std::move(why);
    return false;
}

// The end line's place and checksum; false (with the reason) when the file was cut short or
// changed.
bool CheckEnd(const std::string& text, size_t& end, uint64_t& frames, std::string* error) {
    if (text.empty() || text.back() != '\n')
        return Fail(error, "it was cut short (its last line is incomplete)");
    // The search starts before the final newline, to find the one ending the line above. In
    // "a\nend 1 x\n", size 10, it finds 1, so end is 2 and the last line is the 7 characters from
    // there.
    const size_t start = text.rfind('\n', text.size() - 2);
    end = start == std::string::npos ? 0 : start + 1;
    const Words w(std::string_view(text).substr(end, text.size() - 1 - end));
    if (w.size() != 3 || w[0] != "end")
        return Fail(error,
                    "it was cut short (it has no end record: the run that wrote it did not "
                    "finish)");
    try {
        frames = ReadUnsigned(w[1]);
        // Covers the bytes before the end line, the same ones Line hashed while writing.
        if (ReadUnsigned(w[2], 16) != Fnv(kFnvStart, std::string_view(text).substr(0, end)))
            return Fail(error, "it was changed after it was written (its checksum does not match)");
    } catch (const ParseError&) {
        return Fail(error, "its end record is malformed");
    }
    return true;
}

bool CheckHeader(std::istringstream& lines, std::string* error) {
    std::string magic, game;
    std::getline(lines, magic);
    std::getline(lines, game);
    const std::string prefix = std::string(kMagic) + " ";
    // Searching backwards from position 0 can match there alone, so this is a test for the prefix.
    if (magic.rfind(prefix, 0) != 0) return Fail(error, "it is not a replay file");
    const std::string format = magic.substr(prefix.size());
    if (format != std::to_string(kRecordingFormat))
        return Fail(error, "it is a replay of format " + format + "; this build reads format " +
                               std::to_string(kRecordingFormat));
    if (game != "game " + RecordingGameVersion())
        return Fail(error, "it was recorded by another version of the game ('" + game +
                               "'; this is " + RecordingGameVersion() + ")");
    return true;
}

}  // namespace

SurfaceState SurfaceState::Current() {
    return {Screen::width(), Screen::height(), Screen::dpi(), Application::focused(),
            Screen::fullScreen()};
}

void SurfaceState::Apply() const {
    Screen::SetSize(width, height, dpi);
    Screen::set_fullScreen(fullScreen);
    Application::SetFocused(focused);
}

std::optional<std::string> RecordingStart::option(const std::string& name) const {
    // With a repeated name the first value wins.
    for (const auto& [n, value] : options)
        if (n == name) return value;
    return std::nullopt;
}

const std::string& RecordingGameVersion() {
    static const std::string version = NBA_GAME_VERSION;
    return version;
}

std::optional<InputRecording> ReadInputRecording(const std::filesystem::path& file,
                                                 std::string* error) {
    // Binary mode, because newline translation would alter the bytes the checksum was taken over.
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        Fail(error, "it cannot be opened");
        return std::nullopt;
    }
    std::ostringstream buffer;
    buffer << in.rdbuf();
    const std::string text = buffer.str();
    std::istringstream lines(text);
    // The header goes first, so that an unrelated file is called no replay and not a damaged one.
    if (!CheckHeader(lines, error)) return std::nullopt;
    size_t end = 0;
    uint64_t frames = 0;
    if (!CheckEnd(text, end, frames, error)) return std::nullopt;
    // The end line is left out because ReadRecords would refuse it as an unknown record. The two
    // header lines, already checked, are skipped next.
    std::istringstream records(text.substr(0, end));
    std::string skipped;
    std::getline(records, skipped);
    std::getline(records, skipped);
    InputRecording recording;
    try {
        ReadRecords(records, recording);
    } catch (const ParseError& e) {
        Fail(error, "it is malformed: " + e.what);
        return std::nullopt;
    }
    if (recording.frames.size() != frames) {
        Fail(error, "it is malformed: its end counts " + std::to_string(frames) +
                        " frames, it holds " + std::to_string(recording.frames.size()));
        return std::nullopt;
    }
    return recording;
}

bool RecordingWriter::Open(const std::filesystem::path& file, const RecordingStart& start,
                           std::string* error) {
    // A writer serves one file: names_ and the running checksum carry on from their initial values
    // and are not reset here.
    file_ = file;
    out_.open(file, std::ios::binary | std::ios::trunc);
    if (!out_) return Fail(error, "it cannot be written");
    Line(std::string(kMagic) + " " + std::to_string(kRecordingFormat));
    Line("game " + RecordingGameVersion());
    Line("seed " + std::to_string(start.seed));
    Line("scene " + std::to_string(start.scene));
    for (const auto& [name, value] : start.options)
        Line("option " + Word(name) + " " + Word(value));
    for (const auto& [name, bytes] : start.files) Line("file " + Word(name) + " " + Bytes(bytes));
    Line("surface " + SurfaceWords(start.surface));
    Line("begin");
    // Stream errors stick, so one test covers all the lines above. Data still in the buffer may
    // fail later, which Close reports.
    return bool(out_) || Fail(error, "it cannot be written");
}

void RecordingWriter::WriteFrame(const RecordedFrame& frame) {
    Line("f " + std::to_string(frame.frame) + " " + Real(frame.seconds));
    if (frame.surface) Line("s " + SurfaceWords(*frame.surface));
    for (const InputEvent& e : frame.events) Line(EventLine(e));
}

void RecordingWriter::WriteCheck(const StateCheck& check) {
    std::string line = "h " + std::to_string(check.frame) + " " + Real(check.gameTime);
    for (const StateEntry& e : check.state.entries) {
        // The size is taken before the insertion, so new names get 0, 1, 2 and so on, and a known
        // name keeps its index.
        auto [name, added] = names_.try_emplace(e.name, names_.size());
        // Goes out while the "h" line is still being put together, so the name stands before the
        // check that uses it.
        if (added) Line("n " + std::to_string(name->second) + " " + Word(e.name));
        line += " " + std::to_string(name->second) + ":" + Hex(e.hash);
    }
    Line(line);
}

bool RecordingWriter::Close(uint64_t frames) {
    // Written past Line on purpose: the checksum cannot cover the line that holds it.
    const std::string end = "end " + std::to_string(frames) + " " + Hex(checksum_) + "\n";
    out_ << end;
    // Closing flushes what is left, so the result is read after it.
    out_.close();
    return !out_.fail();
}

void RecordingWriter::Line(const std::string& line) {
    out_ << line << '\n';
    checksum_ = Fnv(Fnv(checksum_, line), "\n");
}

}  // namespace engine
