/*
 * Keeps typed entries in a map and converts them to and from a line-based text file. The
 * constructor loads the file, the put and get methods touch the map alone, and flush() writes the
 * whole map back. A file that fails to load is moved aside; if the move fails, `badFilePending`
 * stays set and flush() tries again before it writes anything. serialize() and parse() are
 * inverses, so a change to the kind letters, the separators or the escapes has to be made in both.
 */
#include "doz/backends/headless/HeadlessPreferences.h"

#include <sys/stat.h>

#include <cerrno>
#include <optional>
#include <charconv>
#include <cstdio>
#include <span>
#include <utility>

#include "doz/Application.h"
#include "doz/io/FileStreams.h"
#include "doz/io/IOException.h"
#include "doz/io/RegularFile.h"
#include "doz/utils/JavaNumbers.h"
#include "doz/utils/detail/Throw.h"

namespace doz::backends::headless {

namespace {

// parse() compares the first line with this text exactly; even a trailing carriage return makes
// the file unreadable.
constexpr std::string_view HEADER = "doz-preferences 1";
constexpr const char* HEADLESS_PREFERENCES_TAG = "Preferences";

// After this no raw tab or newline is left in the text, which is what lets serialize() use them as
// separators.
void appendEscaped(std::string& out, std::string_view text) {
    for (const char c : text) {
        switch (c) {
            case '\\': out += "\\\\"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\t': out += "\\t"; break;
            default: out += c;
        }
    }
}

// Undoes appendEscaped(). A lone backslash at the end or an unknown escape gives no value, so a
// damaged line is reported by parse() instead of being read as something else.
std::optional<std::string> unescape(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\\') {
            out += text[i];
            continue;
        }
        // Steps from the backslash to the letter after it; the loop's own increment then passes
        // the letter.
        if (++i == text.size()) return std::nullopt;
        switch (text[i]) {
            case '\\': out += '\\'; break;
            case 'n': out += '\n'; break;
            case 'r': out += '\r'; break;
            case 't': out += '\t'; break;
            default: return std::nullopt;
        }
    }
    return out;
}

// Accepts a text only when the number fills it completely and fits `T`: "-5" is read, while "12x",
// " 5", "+5" and the empty text give no value, as does 3000000000 for a 32-bit `T`.
template <typename T>
std::optional<T> parseInteger(std::string_view text) {
    T value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
    return value;
}

// The letters are those of `kinds` in serialize(). An unknown letter or a malformed value gives no
// value, which parse() turns into an error for the line.
std::optional<PreferenceValue> parseValue(char kind, std::string_view text) {
    switch (kind) {
        case 'b':
            if (text == "true") return PreferenceValue(true);
            if (text == "false") return PreferenceValue(false);
            return std::nullopt;
        case 'i':
            if (auto value = parseInteger<int32_t>(text)) return PreferenceValue(*value);
            return std::nullopt;
        case 'l':
            if (auto value = parseInteger<int64_t>(text)) return PreferenceValue(*value);
            return std::nullopt;
        case 'f':
            if (text.find(' ') != std::string_view::npos) return std::nullopt;
            if (auto value = utils::parseFloat(text)) return PreferenceValue(*value);
            return std::nullopt;
        case 's':
            if (auto value = unescape(text)) return PreferenceValue(std::move(*value));
            return std::nullopt;
        default:
            return std::nullopt;
    }
}

// Creates the folder and its parents; new folders are private to the user.
void makePreferencesFolders(const std::string& folder) {
    // Creates one level per slash, from the top down, because mkdir makes a single folder. The
    // search starts at index 1 to skip a leading slash: "/a/b" creates "/a", then finds no further
    // slash, creates "/a/b" and returns.
    for (size_t slash = folder.find('/', 1);; slash = folder.find('/', slash + 1)) {
        const std::string part = slash == std::string::npos ? folder : folder.substr(0, slash);
        // EEXIST is the normal case for the upper levels and for each flush after the first.
        if (!part.empty() && mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) {
            throw io::IOException(io::errnoMessage("Cannot create folder " + part, errno));
        }
        if (slash == std::string::npos) return;
    }
}

// Every failure of stat counts as absent, a link whose target is gone included.
bool exists(const std::string& path) {
    struct stat status {};
    return stat(path.c_str(), &status) == 0;
}

}  // namespace

HeadlessPreferences::HeadlessPreferences(std::string filePath, Application* logTo)
    : filePath(std::move(filePath)), logTo(logTo) {
    // load() uses both `filePath` and `logTo`, so it can run only after they are initialized. A
    // damaged file does not make the constructor fail.
    load();
}

// Any ".." is refused, not only a name that consists of it: "save.v1" is valid, "a..b" is not.
bool HeadlessPreferences::isValidName(std::string_view name) {
    return !name.empty() && name != "." && name.find('/') == std::string_view::npos &&
           name.find("..") == std::string_view::npos && name.find('\0') == std::string_view::npos;
}

// The map is ordered by key, so equal entries give equal text. An int 5 under "vol" becomes "i
// vol", a tab, "5" and a newline.
std::string HeadlessPreferences::serialize(const std::map<std::string, PreferenceValue>& entries) {
    std::string text(HEADER);
    text += '\n';
    for (const auto& [key, value] : entries) {
        // Indexed by the position of the alternative in PreferenceValue, as is the switch below.
        // Reordering or adding alternatives there means changing both, or values are written under
        // the wrong letter.
        static constexpr char kinds[] = {'b', 'i', 'l', 'f', 's'};
        text += kinds[value.index()];
        text += ' ';
        appendEscaped(text, key);
        text += '\t';
        switch (value.index()) {
            case 0: text += std::get<bool>(value) ? "true" : "false"; break;
            case 1: text += std::to_string(std::get<int32_t>(value)); break;
            case 2: text += std::to_string(std::get<int64_t>(value)); break;
            case 3: text += utils::floatToString(std::get<float>(value)); break;
            default: appendEscaped(text, std::get<std::string>(value)); break;
        }
        text += '\n';
    }
    return text;
}

// Reads all or nothing: the first bad line throws and the entries before it are lost to the
// caller. A blank line counts as bad.
std::map<std::string, PreferenceValue> HeadlessPreferences::parse(std::string_view text) {
    std::map<std::string, PreferenceValue> entries;
    int32_t lineNumber = 0;
    bool headerSeen = false;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        // The last line may lack its newline. When it has one, `start` equals the size afterwards
        // and no empty extra line is read.
        if (end == std::string_view::npos) end = text.size();
        const std::string_view line = text.substr(start, end - start);
        start = end + 1;
        ++lineNumber;
        if (!headerSeen) {
            if (line != HEADER) utils::throwIllegalArgumentException("Not a preferences file: bad header");
            headerSeen = true;
            continue;
        }
        const size_t tab = line.find('\t');
        std::optional<std::string> key;
        std::optional<PreferenceValue> value;
        // For "i vol", a tab and "5", the tab is at index 5: the key is the 3 characters from
        // index 2 and the value starts at index 6. A raw tab in a key was escaped on writing, so
        // the first tab is the separator.
        if (line.size() >= 2 && line[1] == ' ' && tab != std::string_view::npos) {
            key = unescape(line.substr(2, tab - 2));
            value = parseValue(line[0], line.substr(tab + 1));
        }
        if (!key.has_value() || !value.has_value()) {
            utils::throwIllegalArgumentException("Bad preferences entry at line " + std::to_string(lineNumber));
        }
        // When a key occurs twice the later line wins.
        entries.insert_or_assign(std::move(*key), std::move(*value));
    }
    // Reached without a header by an empty text: an empty file is damaged, not an empty store.
    if (!headerSeen) utils::throwIllegalArgumentException("Not a preferences file: bad header");
    return entries;
}

// Leaves the store empty when there is no file. Both an unsuitable file and a parse error end in
// the same catch block, which remembers the exception for the log and hands the file to
// keepBadFileAside().
void HeadlessPreferences::load() {
    if (!exists(filePath)) return;
    // A regular file within the cap only: a pipe is not waited on, a device or a huge file is not
    // read, and each is kept aside as a damaged file is.
    const io::RegularFileContents contents = io::readRegularFile(filePath, MAX_FILE_BYTES);
    // The file can vanish between the check above and the read; that is the same as a store not
    // yet written.
    if (contents.outcome == io::RegularFileContents::Outcome::Missing) return;
    try {
        if (contents.outcome != io::RegularFileContents::Outcome::Read) {
            throw io::IOException(filePath + " " + contents.problem);
        }
        // The view borrows the bytes of `contents`, which outlives the call; parse() copies what
        // it keeps.
        values = parse(std::string_view(reinterpret_cast<const char*>(contents.data.data()), contents.data.size()));
        return;
    } catch (...) {
        badFileFailure = std::current_exception();
    }
    values.clear();
    keepBadFileAside();
}

// Called by load(), and again by flush() for as long as `badFilePending` is set.
void HeadlessPreferences::keepBadFileAside() {
    std::string why;
    if (const std::optional<std::string> aside = io::keepAside(filePath, &why)) {
        logError("Preferences file " + filePath + " is unreadable; kept as " + *aside + ", starting empty",
                 badFileFailure);
        // The path is free now, so the next flush may write there.
        badFileFailure = nullptr;
        badFilePending = false;
        return;
    }
    // `badFileFailure` is kept as well, so that a later attempt can still log the first cause.
    badFilePending = true;
    logError("Preferences file " + filePath + " is unreadable and cannot be moved aside (" + why +
                 "); it will not be overwritten",
             badFileFailure);
}

// Without an application the message goes to stderr, and the cause is left out.
void HeadlessPreferences::logError(const std::string& message, std::exception_ptr cause) {
    if (logTo != nullptr) {
        logTo->error(HEADLESS_PREFERENCES_TAG, message, std::move(cause));
    } else {
        std::fprintf(stderr, "[error] %s: %s\n", HEADLESS_PREFERENCES_TAG, message.c_str());
    }
}

// Like the other put methods this changes memory only; the file follows at flush(). An existing
// entry is replaced together with its kind, so putLong() on an int entry leaves a long.
Preferences& HeadlessPreferences::putBoolean(const std::string& key, bool value) {
    values.insert_or_assign(key, value);
    return *this;
}

Preferences& HeadlessPreferences::putInteger(const std::string& key, int32_t value) {
    values.insert_or_assign(key, value);
    return *this;
}

Preferences& HeadlessPreferences::putLong(const std::string& key, int64_t value) {
    values.insert_or_assign(key, value);
    return *this;
}

Preferences& HeadlessPreferences::putFloat(const std::string& key, float value) {
    values.insert_or_assign(key, value);
    return *this;
}

Preferences& HeadlessPreferences::putString(const std::string& key, const std::string& value) {
    values.insert_or_assign(key, value);
    return *this;
}

// Merges: keys missing from `entries` keep their values.
Preferences& HeadlessPreferences::put(const std::map<std::string, PreferenceValue>& entries) {
    for (const auto& [key, value] : entries) values.insert_or_assign(key, value);
    return *this;
}

bool HeadlessPreferences::getBoolean(const std::string& key) {
    return getBoolean(key, false);
}

int32_t HeadlessPreferences::getInteger(const std::string& key) {
    return getInteger(key, 0);
}

int64_t HeadlessPreferences::getLong(const std::string& key) {
    return getLong(key, 0);
}

float HeadlessPreferences::getFloat(const std::string& key) {
    return getFloat(key, 0.0f);
}

std::string HeadlessPreferences::getString(const std::string& key) {
    return getString(key, "");
}

// A value stored with another kind reads as absent (an int widens to a long).

bool HeadlessPreferences::getBoolean(const std::string& key, bool defValue) {
    // find() is used because operator[] would add an entry for a key that is only being asked for.
    const auto found = values.find(key);
    if (found == values.end()) return defValue;
    // get_if yields null for another kind, where std::get would throw.
    const bool* value = std::get_if<bool>(&found->second);
    return value != nullptr ? *value : defValue;
}

int32_t HeadlessPreferences::getInteger(const std::string& key, int32_t defValue) {
    const auto found = values.find(key);
    if (found == values.end()) return defValue;
    const int32_t* value = std::get_if<int32_t>(&found->second);
    return value != nullptr ? *value : defValue;
}

// Widening goes one way: 7 stored by putInteger() is read here as 7, but a value stored by
// putLong() makes getInteger() return its default, even if it would fit.
int64_t HeadlessPreferences::getLong(const std::string& key, int64_t defValue) {
    const auto found = values.find(key);
    if (found == values.end()) return defValue;
    if (const int64_t* value = std::get_if<int64_t>(&found->second)) return *value;
    if (const int32_t* value = std::get_if<int32_t>(&found->second)) return *value;
    return defValue;
}

float HeadlessPreferences::getFloat(const std::string& key, float defValue) {
    const auto found = values.find(key);
    if (found == values.end()) return defValue;
    const float* value = std::get_if<float>(&found->second);
    return value != nullptr ? *value : defValue;
}

std::string HeadlessPreferences::getString(const std::string& key, const std::string& defValue) {
    const auto found = values.find(key);
    if (found == values.end()) return defValue;
    const std::string* value = std::get_if<std::string>(&found->second);
    return value != nullptr ? *value : defValue;
}

// Returns a copy; changes to it do not reach the store.
std::map<std::string, PreferenceValue> HeadlessPreferences::get() {
    return values;
}

bool HeadlessPreferences::contains(const std::string& key) {
    return values.count(key) != 0;
}

// The file keeps its old entries until flush(), which then writes the header line alone.
void HeadlessPreferences::clear() {
    values.clear();
}

void HeadlessPreferences::remove(const std::string& key) {
    values.erase(key);
}

// Makes the folders, builds the text, checks its size and only then opens the output, so a failure
// in the earlier steps leaves the file on disk as it was.
void HeadlessPreferences::flush() {
    if (badFilePending) {
        keepBadFileAside();
        // The damaged file still occupies the path. The values stay in memory and the next flush
        // tries the move again.
        if (badFilePending) return;
    }
    try {
        // "/a/b/store" needs the folder "/a/b". A path without a slash, or directly under the
        // root, needs none.
        const size_t slash = filePath.rfind('/');
        if (slash != std::string::npos && slash > 0) makePreferencesFolders(filePath.substr(0, slash));
        const std::string text = serialize(values);
        // A file the next start would refuse to read loses every entry: the one on disk stays.
        if (text.size() > static_cast<size_t>(MAX_FILE_BYTES)) {
            throw io::IOException("the entries take " + std::to_string(text.size()) + " bytes, more than the " +
                                  io::sizeText(MAX_FILE_BYTES) + " a store reads");
        }
        io::AtomicFileOutputStream out(filePath);
        // The size check above keeps the length within 1048576, so the narrowing cast cannot
        // overflow.
        out.write(std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(text.data()), text.size()), 0,
                  static_cast<int32_t>(text.size()));
        // Closed inside the try so that a failure to finish the file is logged like a failed
        // write.
        out.close();
        // Leaves reading and writing to the owner alone. The result is not checked: the entries
        // count as written either way.
        chmod(filePath.c_str(), 0600);
    } catch (...) {
        logError("Cannot write preferences file " + filePath, std::current_exception());
    }
}

}  // namespace doz::backends::headless
