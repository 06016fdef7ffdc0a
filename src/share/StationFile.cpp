// SPDX-License-Identifier: MIT
#include "share/StationFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <charconv>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <map>
#include <utility>

#include "files/AtomicFile.h"
#include "share/Descriptor.h"
#include "share/SettingsValue.h"
#include "share/Text.h"
#include "text/Printable.h"

namespace share {
namespace {

constexpr std::string_view stationGroup = "station";
constexpr std::string_view byteOrderMark = "\xEF\xBB\xBF";

// ---- The lines of the file --------------------------------------------------------------

// One setting of the [station] group and the line it was on.
struct Setting {
    std::string value;
    long line = 0;
};
using Settings = std::map<std::string, Setting>;

// Why the file cannot be read, and on which line.
struct Refusal {
    long line = 0;
    std::string problem;
};

// The next line of the text and what follows it; a line ends at LF, CR LF or CR, as the
// settings read it.
std::string_view nextLine(std::string_view& rest) {
    const std::size_t end = rest.find_first_of("\r\n");
    const std::string_view line = rest.substr(0, end);
    if (end == std::string_view::npos) {
        rest = {};
    } else {
        const bool crLf = rest[end] == '\r' && end + 1 < rest.size() && rest[end + 1] == '\n';
        rest.remove_prefix(end + (crLf ? 2 : 1));
    }
    return line;
}

// A group's name from its line "[name]", or a refusal.
std::optional<std::string> groupOf(std::string_view content, std::string& problem) {
    const std::size_t close = content.find(']');
    if (close == std::string_view::npos) {
        problem = "a group's name without its closing ]";
        return std::nullopt;
    }
    if (close + 1 != content.size()) {
        problem = "text after a group's name";
        return std::nullopt;
    }
    const std::string name(trimmed(content.substr(1, close - 1)));
    const std::string key = keyOf(name);
    if (key.size() > stationGroup.size() &&
        key.compare(0, stationGroup.size(), stationGroup) == 0 &&
        key[stationGroup.size()] == '\\') {
        problem = "a group inside [station]; Veskar reads its keys under [station] alone";
        return std::nullopt;
    }
    return name;
}

// Adds one "key=value" line of the [station] group.
std::optional<Refusal> addSetting(std::string_view content, long number, Settings& settings) {
    if (!isUtf8(content)) {
        return Refusal{number, "bytes that are not UTF-8, the encoding of the settings"};
    }
    const std::size_t equals = content.find('=');
    const std::string key = keyOf(trimmed(content.substr(0, equals)));
    if (key.find_first_of("%\"") != std::string::npos) {
        return Refusal{number, "a key written with % escapes or quotes; Veskar's keys need none"};
    }
    // Keys are printed in messages as they stand: a key of anything but printable ASCII
    // could drive the terminal, and none of Veskar's needs more.
    const bool plain = std::all_of(key.begin(), key.end(), [](char c) {
        return static_cast<unsigned char>(c) >= 0x20 && static_cast<unsigned char>(c) < 0x7F;
    });
    if (!plain) {
        return Refusal{number,
                       "a key with a character that is not printable ASCII; Veskar's "
                       "keys need none"};
    }
    SettingsValue value = readSettingsValue(trimmed(content.substr(equals + 1)));
    if (!value.problem.empty()) {
        return Refusal{number, key + ": " + value.problem};
    }
    // A key given again takes the later value, as the settings read it (a line added to
    // change a value); a problem with the value then names the later line.
    settings[key] = Setting{std::move(value.text), number};
    return std::nullopt;
}

// The settings of the [station] group, or why the text cannot be read.
std::optional<Refusal> readSettings(std::string_view text, Settings& settings, bool& hasGroup) {
    if (text.substr(0, byteOrderMark.size()) == byteOrderMark) {
        text.remove_prefix(byteOrderMark.size());
    }
    bool inStation = false;
    for (long number = 1; !text.empty(); ++number) {
        const std::string_view content = trimmed(nextLine(text));
        if (content.empty() || content[0] == ';' || content[0] == '#') {
            continue;
        }
        if (content.front() == '[') {
            std::string problem;
            const std::optional<std::string> group = groupOf(content, problem);
            if (!group) {
                return Refusal{number, problem};
            }
            inStation = *group == stationGroup;
            hasGroup = hasGroup || inStation;
            continue;
        }
        if (content.find('=') == std::string_view::npos) {
            return Refusal{number, "not a key=value line"};
        }
        if (inStation) {
            if (auto refused = addSetting(content, number, settings)) {
                return refused;
            }
        }
    }
    return std::nullopt;
}

const Setting* find(const Settings& settings, const std::string& key) {
    const auto found = settings.find(key);
    return found == settings.end() ? nullptr : &found->second;
}

std::string textOf(const Settings& settings, const std::string& key) {
    const Setting* setting = find(settings, key);
    return setting == nullptr ? std::string() : setting->value;
}

// A switch: true or false as the settings write it, false when not given.
std::optional<Refusal> switchOf(const Settings& settings, const std::string& key, bool& on) {
    const Setting* setting = find(settings, key);
    if (setting == nullptr) {
        on = false;
        return std::nullopt;
    }
    if (setting->value != "true" && setting->value != "false") {
        return Refusal{setting->line,
                       key + " is true or false, not \"" + text::printable(setting->value) + "\""};
    }
    on = setting->value == "true";
    return std::nullopt;
}

// A whole number of decimal digits, no sign and no leading zero: what the settings write
// for a count or an index.
std::optional<std::size_t> countOf(std::string_view text) {
    std::size_t count = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), count);
    if (text.empty() || error != std::errc() || end != text.data() + text.size() ||
        (text.size() > 1 && text[0] == '0')) {
        return std::nullopt;
    }
    return count;
}

constexpr std::string_view serversPrefix = "servers\\";

// The keys of one server in the list, by their names ("url", "enabled").
using ServerKeys = std::map<std::string, const Setting*>;

// The server list's keys "servers\N\name" by N, or a refusal of a key that is not one.
std::optional<Refusal> serverKeysOf(const Settings& settings, std::size_t size,
                                    const Setting* sizeSetting,
                                    std::map<std::size_t, ServerKeys>& servers) {
    for (auto it = settings.lower_bound(std::string(serversPrefix));
         it != settings.end() && it->first.compare(0, serversPrefix.size(), serversPrefix) == 0;
         ++it) {
        const std::string_view rest = std::string_view(it->first).substr(serversPrefix.size());
        if (rest == "size") {
            continue;
        }
        const std::size_t slash = rest.find('\\');
        const std::optional<std::size_t> index = countOf(rest.substr(0, slash));
        if (slash == std::string_view::npos || !index || *index == 0 ||
            rest.find('\\', slash + 1) != std::string_view::npos) {
            return Refusal{it->second.line, it->first +
                                                " is no key of the server list (servers\\N\\url, "
                                                "servers\\N\\enabled, servers\\size)"};
        }
        if (sizeSetting == nullptr) {
            return Refusal{it->second.line, "a server without servers\\size, the list's count"};
        }
        if (*index > size) {
            return Refusal{it->second.line,
                           "server " + std::to_string(*index) +
                               " lies beyond servers\\size=" + std::to_string(size) + " (line " +
                               std::to_string(sizeSetting->line) + ")"};
        }
        servers[*index][std::string(rest.substr(slash + 1))] = &it->second;
    }
    return std::nullopt;
}

// The server list: servers\size servers, each with its address, none dropped.
std::optional<Refusal> serversOf(const Settings& settings, std::vector<Server>& list) {
    const Setting* sizeSetting = find(settings, "servers\\size");
    std::size_t size = 0;
    if (sizeSetting != nullptr) {
        const std::optional<std::size_t> count = countOf(sizeSetting->value);
        if (!count) {
            return Refusal{sizeSetting->line, "servers\\size is the number of servers, not \"" +
                                                  text::printable(sizeSetting->value) + "\""};
        }
        size = *count;
    }
    std::map<std::size_t, ServerKeys> servers;
    if (auto refused = serverKeysOf(settings, size, sizeSetting, servers)) {
        return refused;
    }
    std::size_t expected = 1;
    for (const auto& [index, keys] : servers) {
        if (index != expected || !keys.contains("url")) {
            break;
        }
        ++expected;
    }
    if (expected <= size) {
        return Refusal{sizeSetting->line, "servers\\size=" + std::to_string(size) +
                                              ", but server " + std::to_string(expected) +
                                              " has no servers\\" + std::to_string(expected) +
                                              "\\url"};
    }
    for (std::size_t i = 1; i <= size; ++i) {
        bool enabled = false;
        const std::string prefix = std::string(serversPrefix) + std::to_string(i) + "\\";
        if (auto refused = switchOf(settings, prefix + "enabled", enabled)) {
            return refused;
        }
        list.push_back({textOf(settings, prefix + "url"), enabled});
    }
    return std::nullopt;
}

// ---- The file on disk -------------------------------------------------------------------

std::string kindOf(mode_t mode) {
    if (S_ISDIR(mode)) {
        return "a folder";
    }
    if (S_ISFIFO(mode)) {
        return "a named pipe";
    }
    if (S_ISCHR(mode) || S_ISBLK(mode)) {
        return "a device";
    }
    if (S_ISSOCK(mode)) {
        return "a socket";
    }
    return "of an unknown kind";
}

// The whole text of a small regular file, or why it cannot be read; errno is kept for a
// file that is missing. Anything else (a folder, a device, a named pipe) is refused before
// a byte is read, so nothing ever waits for a writer or reads without end.
struct FileText {
    std::optional<std::string> text;
    std::string problem;
    int error = 0;
};

FileText notRegular(mode_t mode) {
    return {std::nullopt, "not a regular file but " + kindOf(mode), 0};
}

FileText failed(const char* what) {
    const int error = errno;
    return {std::nullopt, std::string(what) + std::strerror(error), error};
}

FileText tooLarge() {
    return {std::nullopt,
            "larger than " + std::to_string(longestStationFile >> 10U) +
                " KiB, which no station file is",
            0};
}

FileText readSmallFile(const std::string& path) {
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0) {
        return failed("");
    }
    if (!S_ISREG(status.st_mode)) {
        return notRegular(status.st_mode);
    }
    // Without waiting, should the name have become a named pipe since.
    const Descriptor file(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (file.get() < 0) {
        return failed("");
    }
    if (::fstat(file.get(), &status) != 0) {
        return failed("");
    }
    if (!S_ISREG(status.st_mode)) {
        return notRegular(status.st_mode);
    }
    if (static_cast<std::uintmax_t>(status.st_size) > longestStationFile) {
        return tooLarge();
    }
    std::string text(longestStationFile + 1, '\0');
    std::size_t filled = 0;
    while (filled < text.size()) {
        const ssize_t got = ::read(file.get(), text.data() + filled, text.size() - filled);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got < 0) {
            return failed("cannot be read: ");
        }
        if (got == 0) {
            break;
        }
        filled += static_cast<std::size_t>(got);
    }
    if (filled > longestStationFile) {
        return tooLarge();  // it grew while it was read
    }
    text.resize(filled);
    return {std::move(text), {}, 0};
}

std::string named(const std::string& path) {
    return text::printable(path);
}

// The lines of an earlier file outside its [station] groups, with the station's group in
// the place of the first of them (at the end when there was none).
std::string withStationGroup(std::string_view earlier, const std::string& station) {
    if (earlier.substr(0, byteOrderMark.size()) == byteOrderMark) {
        earlier.remove_prefix(byteOrderMark.size());
    }
    std::string text;
    bool inStation = false;
    bool written = false;
    while (!earlier.empty()) {
        const std::string_view line = nextLine(earlier);
        const std::string_view content = trimmed(line);
        if (!content.empty() && content.front() == '[') {
            std::string problem;
            const std::optional<std::string> group = groupOf(content, problem);
            inStation = group && *group == stationGroup;
            if (inStation && !written) {
                text += station;
                written = true;
            }
        }
        if (!inStation) {
            text += std::string(line) + "\n";
        }
    }
    if (!written) {
        text += (text.empty() ? "" : "\n") + station;
    }
    return text;
}

// Creates the folders on the way to the file, for its owner alone, as they are missing.
bool makeFolders(const std::string& path, std::string& problem) {
    for (std::size_t slash = path.find('/', 1); slash != std::string::npos;
         slash = path.find('/', slash + 1)) {
        const std::string folder = path.substr(0, slash);
        if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) {
            problem = "cannot create the folder " + named(folder) + ": " + std::strerror(errno);
            return false;
        }
    }
    return true;
}

// The file a link points to, so that the link stays and the file it names is replaced.
std::string fileBehind(const std::string& path) {
    struct stat status {};
    if (::lstat(path.c_str(), &status) != 0 || !S_ISLNK(status.st_mode)) {
        return path;
    }
    std::array<char, PATH_MAX> resolved{};
    return ::realpath(path.c_str(), resolved.data()) != nullptr ? std::string(resolved.data())
                                                                : path;
}

// Puts the text in the target's place for its owner alone: the target is never seen half
// written nor readable by others.
bool replaceFile(const std::string& target, const std::string& text, std::string& problem) {
    files::AtomicFile file(target, files::AtomicFile::Temporary::Unnamed,
                           files::AtomicFile::Access::OwnerOnly);
    if (file.isOpen()) {
        file.stream() << text;
    }
    if (!file.isOpen() || !file.commit()) {
        problem = file.error();
        return false;
    }
    return true;
}

std::string homeFolder(const char* variable, const char* underHome) {
    const char* set = std::getenv(variable);
    if (set != nullptr && set[0] == '/') {
        return set;
    }
    const char* home = std::getenv("HOME");
    return std::string(home != nullptr ? home : "") + underHome;
}

StationFileForm formRefused(const Refusal& refusal) {
    return {std::nullopt, refusal.line, refusal.problem};
}

}  // namespace

StationFileForm parseStationFile(std::string_view text) {
    Settings settings;
    bool hasGroup = false;
    if (const auto refused = readSettings(text, settings, hasGroup)) {
        return formRefused(*refused);
    }
    if (!hasGroup) {
        return {std::nullopt, 0, "no [station] group"};
    }
    StationForm form;
    form.callSign = textOf(settings, "callSign");
    form.locator = textOf(settings, "locator");
    form.latitude = textOf(settings, "latitude");
    form.longitude = textOf(settings, "longitude");
    form.noradId = textOf(settings, "noradId");
    form.frequencyMHz = textOf(settings, "frequencyMHz");
    form.minConfidence = textOf(settings, "minConfidence");
    if (const auto refused = switchOf(settings, "sendEveryCheck", form.sendEveryCheck)) {
        return formRefused(*refused);
    }
    if (const auto refused = serversOf(settings, form.servers)) {
        return formRefused(*refused);
    }
    return {std::move(form), 0, {}};
}

std::string stationFileText(const Station& station) {
    const StationForm form = formOf(station);
    std::string text = "[station]\n";
    auto add = [&text](const std::string& key, const std::string& value) {
        text += key + "=" + escapedValue(value) + "\n";
    };
    add("callSign", form.callSign);
    add("frequencyMHz", form.frequencyMHz);
    add("latitude", form.latitude);
    add("locator", form.locator);
    add("longitude", form.longitude);
    // Only a floor the operator chose is written: a file of the default reads as before.
    if (station.minConfidence != defaultConfidenceFloor) {
        add("minConfidence", form.minConfidence);
    }
    add("noradId", form.noradId);
    add("sendEveryCheck", form.sendEveryCheck ? "true" : "false");
    for (std::size_t i = 0; i < form.servers.size(); ++i) {
        const std::string prefix = "servers\\" + std::to_string(i + 1) + "\\";
        add(prefix + "enabled", form.servers[i].enabled ? "true" : "false");
        add(prefix + "url", form.servers[i].url);
    }
    add("servers\\size", std::to_string(form.servers.size()));
    return text;
}

LoadedStation loadStation(const std::string& path) {
    const FileText file = readSmallFile(path);
    if (!file.text) {
        return {std::nullopt, {named(path) + ": " + file.problem}};
    }
    const StationFileForm parsed = parseStationFile(*file.text);
    if (!parsed.form) {
        const std::string line = parsed.line > 0 ? std::to_string(parsed.line) + ":" : "";
        return {std::nullopt, {named(path) + ":" + line + " " + parsed.problem}};
    }
    CheckedStation checked = checkStation(*parsed.form);
    LoadedStation loaded{std::move(checked.station), {}};
    for (const Problem& problem : checked.problems) {
        loaded.problems.push_back(named(path) + ": " + problem.field + ": " + problem.message);
    }
    return loaded;
}

std::string saveStationFile(const std::string& path, const Station& station) {
    const std::string target = fileBehind(path);
    const FileText earlier = readSmallFile(target);
    if (!earlier.text && earlier.error != ENOENT) {
        return named(path) + ": " + earlier.problem + "; it is left as it was";
    }
    std::string problem;
    if (!makeFolders(target, problem)) {
        return named(path) + ": " + problem;
    }
    const std::string text = withStationGroup(earlier.text.value_or(""), stationFileText(station));
    // The file's other lines stay, so one of them that cannot be read would leave a file that
    // reads as no station: it is shown, and the file left, rather than written so.
    const StationFileForm again = parseStationFile(text);
    if (!again.form) {
        return named(path) + ":" + std::to_string(again.line) + ": " + again.problem +
               "; it is left as it was";
    }
    if (!replaceFile(target, text, problem)) {
        return named(path) + ": " + problem;
    }
    return {};
}

std::string defaultStationPath() {
    return homeFolder("XDG_CONFIG_HOME", "/.config") + "/veskar/station.ini";
}

std::string defaultOutboxPath() {
    return homeFolder("XDG_DATA_HOME", "/.local/share") + "/veskar/outbox.txt";
}

}  // namespace share
