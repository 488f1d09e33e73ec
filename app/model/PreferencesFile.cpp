#include "PreferencesFile.h"

#include "ChatComposer.h"
#include "ColorString.h"
#include "NumberText.h"
#include "RvRender.h"
#include "SettingsStorage.h"
#include "SettingsText.h"
#include "SingleLine.h"
#include "Utf8.h"

#include <algorithm>
#include <utility>

namespace {

const std::u16string kColorKey = u"Sz\u00EDn"; // "Szín" + 1..7
const std::u16string kModeKey = u"M\u00F3dszer";
const std::u16string kPreModeKey = u"PreM\u00F3dszer";
const std::u16string kPostModeKey = u"PostM\u00F3dszer";
const std::u16string kPrefixKey = u"Prefix";
const std::u16string kPostfixKey = u"Postfix";
const std::u16string kHeader = u"[Lomb\u00E1ny]";

// The keys a line of a settings file can have: the header and the twelve
// settings.
bool isKey(const std::u16string& key) {
    for (const std::u16string* named :
         {&kHeader, &kModeKey, &kPreModeKey, &kPostModeKey, &kPrefixKey, &kPostfixKey}) {
        if (key == *named) {
            return true;
        }
    }
    for (std::size_t i = 1; i <= ColorSlots::COUNT; ++i) {
        if (key == kColorKey + NumberText::decimal(static_cast<int>(i))) {
            return true;
        }
    }
    return false;
}

// A SettingsStorage that refuses what is not a settings file.
SettingsStorage storage() {
    return SettingsStorage(SettingsDisk::ofThisSystem(), [](std::string_view bytes) {
        return PreferencesFile::isSettings(PreferencesFile::decode(bytes));
    });
}

const std::u16string* find(const PreferencesFile::Table& table, const std::u16string& key) {
    const auto it = table.find(key);
    return it == table.end() ? nullptr : &it->second;
}

// The value of a colour or method key: a run of equals signs right after the
// key counts as one separator ("Módszer==4" reads 4), then it is trimmed.
std::u16string numberValue(std::u16string_view value) {
    return ChatComposer::trimControls(
        value.substr(std::min(value.find_first_not_of(u'='), value.size())));
}

void applyMode(const PreferencesFile::Table& table, const std::u16string& key, std::int32_t& mode) {
    if (const std::u16string* value = find(table, key)) {
        if (const auto parsed = PreferencesFile::parseInt32(numberValue(*value))) {
            mode = *parsed;
        }
    }
}

// One key of a merge: this copy's value if it changed it, else the file's.
template <typename Value> Value newer(const Value& asRead, const Value& mine, const Value& theirs) {
    return mine != asRead ? mine : theirs;
}

// Hands a failure to whichever of its two forms the caller asked for.
void tell(SettingsStorage::Failure failure, std::string* error, SettingsProblem* problem) {
    if (error) {
        *error = std::move(failure.message);
    }
    if (problem) {
        *problem = std::move(failure.problem);
    }
}

} // namespace

std::u16string PreferencesFile::decode(std::string_view bytes) {
    return SettingsText::decode(bytes).text;
}

bool PreferencesFile::isSettings(std::u16string_view text) {
    if (text.find_first_not_of(u" \t\r\n") == std::u16string_view::npos) {
        return true;
    }
    const Table table = parse(text);
    return std::any_of(table.begin(), table.end(),
                       [](const Table::value_type& line) { return isKey(line.first); });
}

PreferencesFile::Table PreferencesFile::parse(std::u16string_view text) {
    Table table;
    std::size_t pos = 0;
    while (pos < text.size()) {
        std::size_t end = pos;
        while (end < text.size() && text[end] != u'\n' && text[end] != u'\r') {
            ++end;
        }
        const std::u16string_view line = text.substr(pos, end - pos);
        pos = end;
        if (pos < text.size()) {
            pos += (text[pos] == u'\r' && pos + 1 < text.size() && text[pos + 1] == u'\n') ? 2 : 1;
        }

        std::size_t keyBegin = 0;
        while (keyBegin < line.size() && line[keyBegin] == u'=') {
            ++keyBegin;
        }
        const std::size_t sign = line.find(u'=', keyBegin);
        const std::u16string_view rawKey = line.substr(
            keyBegin, (sign == std::u16string_view::npos ? line.size() : sign) - keyBegin);
        std::u16string value;
        if (sign != std::u16string_view::npos) {
            value = std::u16string(line.substr(sign + 1));
        }
        table[ChatComposer::trimControls(rawKey)] = std::move(value);
    }
    return table;
}

void PreferencesFile::apply(const Table& table, RavolaSettings& settings) {
    for (std::size_t i = 0; i < settings.color.size(); ++i) {
        if (const std::u16string* value =
                find(table, kColorKey + NumberText::decimal(static_cast<int>(i + 1)))) {
            settings.color[i] = ColorString::getColor(numberValue(*value), settings.color[i]);
        }
    }
    applyMode(table, kModeKey, settings.rendMode);
    applyMode(table, kPreModeKey, settings.preRendMode);
    applyMode(table, kPostModeKey, settings.postRendMode);
    // A hand-edited file may hold a vertical tab, form feed or separator
    // that the reader does not split at: read as the writer would write it,
    // so a prefix or suffix never carries a line break into the program.
    if (const std::u16string* value = find(table, kPrefixKey)) {
        settings.prefix = SingleLine::flatten(*value);
    }
    if (const std::u16string* value = find(table, kPostfixKey)) {
        settings.postfix = SingleLine::flatten(*value);
    }
}

std::optional<std::int32_t> PreferencesFile::parseInt32(std::u16string_view text) {
    return NumberText::parseInt32(text, 10);
}

std::string PreferencesFile::serialize(const RavolaSettings& settings) {
    std::u16string text = kHeader + u"\n";
    for (std::size_t i = 0; i < settings.color.size(); ++i) {
        text += kColorKey + NumberText::decimal(static_cast<int>(i + 1)) + u"=" +
                RvRender::ints2hex(settings.color[i]) + u"\n";
    }
    text += kModeKey + u"=" + NumberText::decimal(settings.rendMode) + u"\n";
    text += kPreModeKey + u"=" + NumberText::decimal(settings.preRendMode) + u"\n";
    text += kPostModeKey + u"=" + NumberText::decimal(settings.postRendMode) + u"\n";
    // A line break inside a value would start a line of its own, which the
    // next load reads as another key: each one is written as a space.
    text += kPrefixKey + u"=" + SingleLine::flatten(settings.prefix) + u"\n";
    text += kPostfixKey + u"=" + SingleLine::flatten(settings.postfix) + u"\n";
    return Utf8::encode(text);
}

PreferencesFile::LoadStatus PreferencesFile::load(const std::filesystem::path& path,
                                                  RavolaSettings& settings, std::string* error,
                                                  SettingsProblem* problem) {
    std::string bytes;
    SettingsStorage::Failure refusal;
    switch (storage().read(path, bytes, refusal)) {
    case SettingsStorage::ReadResult::Missing:
        return LoadStatus::Missing;
    case SettingsStorage::ReadResult::Refused:
        tell(std::move(refusal), error, problem);
        return LoadStatus::Unreadable;
    case SettingsStorage::ReadResult::Read:
        break;
    }
    apply(parse(decode(bytes)), settings);
    return LoadStatus::Loaded;
}

bool PreferencesFile::save(const std::filesystem::path& path, const RavolaSettings& settings,
                           std::string* error, SettingsProblem* problem) {
    SettingsStorage::Failure failure;
    if (storage().save(path, serialize(settings), failure)) {
        return true;
    }
    tell(std::move(failure), error, problem);
    return false;
}

RavolaSettings PreferencesFile::merge(const RavolaSettings& asRead, const RavolaSettings& mine,
                                      const RavolaSettings& theirs) {
    RavolaSettings merged;
    for (std::size_t i = 0; i < merged.color.size(); ++i) {
        merged.color[i] = newer(asRead.color[i], mine.color[i], theirs.color[i]);
    }
    merged.rendMode = newer(asRead.rendMode, mine.rendMode, theirs.rendMode);
    merged.preRendMode = newer(asRead.preRendMode, mine.preRendMode, theirs.preRendMode);
    merged.postRendMode = newer(asRead.postRendMode, mine.postRendMode, theirs.postRendMode);
    merged.prefix = newer(asRead.prefix, mine.prefix, theirs.prefix);
    merged.postfix = newer(asRead.postfix, mine.postfix, theirs.postfix);
    return merged;
}

bool PreferencesFile::saveChanges(const std::filesystem::path& path, const RavolaSettings& asRead,
                                  const RavolaSettings& settings, std::string* error,
                                  SettingsProblem* problem) {
    const auto compose = [&](const std::string* current) {
        if (current == nullptr) {
            return serialize(settings);
        }
        // What the file holds now, over what was read: a key it lacks, or
        // holds a value of that is not read, counts as unchanged.
        RavolaSettings theirs = asRead;
        apply(parse(decode(*current)), theirs);
        return serialize(merge(asRead, settings, theirs));
    };
    SettingsStorage::Failure failure;
    if (storage().save(path, compose, failure)) {
        return true;
    }
    tell(std::move(failure), error, problem);
    return false;
}

std::filesystem::path PreferencesFile::backupPath(const std::filesystem::path& target, int number) {
    std::filesystem::path backup = target;
    backup += number == 0 ? std::string(".bak") : ".bak." + std::to_string(number);
    return backup;
}
