/*
 * Holds one hive in memory as a sorted map from folded key path to key, and converts it to and
 * from the hive's text. Calls that take a key path first pass it through split_key, which checks
 * it and gives two forms: the spelling as given, kept for output, and the folded one used for
 * lookup. Whatever adds a key goes through Data::make_key, which supplies missing ancestors, and
 * remove_key takes out a whole subtree, so a key is never left without its parents. The root is a
 * valid path but has no map entry: its subkeys can be listed, yet it holds no values.
 */
#include <map>
#include <set>

#include "hive_text.h"
#include "registry.h"
#include "utf8_names.h"

namespace platform {

namespace {

// Separates the folded key names in the map's keys: it sorts below every character a name may hold, so a
// key comes right before its subtree and the file lists the tree in order.
constexpr char kFoldedSeparator = '\x01';

// folded_names[i] is the folded form of values[i].name, so the two vectors must grow and shrink
// together: lookups compare in one and take the result from the other.
struct Key {
    std::string path;  // as created, with backslashes
    std::vector<NamedValue> values;
    std::vector<std::string> folded_names;
};

struct KeyPath {
    std::string path;    // the key names joined by backslashes, without a leading backslash
    std::string folded;  // folded key names joined by kFoldedSeparator
};

RegistryStatus invalid(std::string_view key, std::string_view why) {
    return {RegistryError::invalid_name, "key path '" + std::string(key) + "': " + std::string(why)};
}

// Checks and normalises a key path; the empty path is the hive's root. One leading backslash is allowed.
RegistryStatus split_key(std::string_view key, KeyPath& out) {
    std::string_view rest = key.starts_with('\\') ? key.substr(1) : key;
    // Measured without the leading backslash. A path of 1024 bytes has room for at most 512 names
    // (512 one-byte names and 511 backslashes make 1023), which also bounds how deep make_key
    // recurses.
    if (rest.size() > kMaxKeyPathSize)
        return {RegistryError::too_large,
                "key path longer than " + std::to_string(kMaxKeyPathSize) + " bytes"};
    out = {};
    while (!rest.empty()) {
        std::size_t end = rest.find('\\');
        std::string_view name = rest.substr(0, end);
        if (name.empty()) return invalid(key, "empty key name");
        if (name.size() > kMaxKeyNameSize)
            return {RegistryError::too_large,
                    "key name longer than " + std::to_string(kMaxKeyNameSize) + " bytes"};
        if (!valid_utf8(name)) return invalid(key, "not UTF-8");
        // The bytes are read as unsigned because, with a signed char, UTF-8 bytes from 0x80 up
        // would compare below 0x20 and be refused. Refusing control characters keeps
        // kFoldedSeparator out of names, and line breaks out of the key lines that serialize
        // writes unquoted.
        for (unsigned char c : name)
            if (c < 0x20 || c == 0x7F) return invalid(key, "control character");
        if (!out.path.empty()) {
            out.path += '\\';
            out.folded += kFoldedSeparator;
        }
        out.path += name;
        out.folded += fold_name(name);
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
        // A trailing backslash leaves rest empty, which would end the loop as if the path were
        // complete, so "a\" is refused here. A lone "\" never enters the loop and means the root.
        if (end != std::string_view::npos && rest.empty()) return invalid(key, "empty key name");
    }
    return {};
}

// Only sizes are checked: unlike a key name, a value name may hold any bytes, since it is quoted
// in the file. An integer has empty data and so passes the second test.
RegistryStatus check_value(std::string_view name, const RegistryValue& value) {
    if (name.size() > kMaxValueNameSize)
        return {RegistryError::too_large,
                "value name longer than " + std::to_string(kMaxValueNameSize) + " bytes"};
    if (value.data().size() > kMaxValueSize)
        return {RegistryError::too_large,
                "value '" + std::string(name) + "' larger than " + std::to_string(kMaxValueSize) + " bytes"};
    return {};
}

// A value really named @ comes out in quotes, so the bare @ stands for the default value alone.
std::string name_text(std::string_view name) { return name.empty() ? "@" : quote(name); }

}  // namespace

struct HiveTree::Data {
    std::map<std::string, Key> keys;

    // Not const, yet callable from HiveTree's const methods, because a const unique_ptr still
    // gives a mutable Data. An empty path yields null, as the root is not in the map.
    Key* find_key(const std::string& folded) {
        auto it = keys.find(folded);
        return it == keys.end() ? nullptr : &it->second;
    }

    // The key and its missing ancestors. Most keys are made below an existing parent, so the search goes up
    // from the key itself.
    RegistryStatus make_key(const KeyPath& path, Key** made) {
        if (path.path.empty()) return invalid(path.path, "the root holds no values");
        if ((*made = find_key(path.folded)) != nullptr) return {};
        // Key names match one for one in the two forms, since neither separator may occur in a name.
        if (std::size_t cut = path.folded.rfind(kFoldedSeparator); cut != std::string::npos) {
            KeyPath parent{path.path.substr(0, path.path.rfind('\\')), path.folded.substr(0, cut)};
            if (RegistryStatus status = make_key(parent, made); !status.ok()) return status;
        }
        // Tested after the recursion, so ancestors made on the way count towards the limit too.
        if (keys.size() >= kMaxKeyCount)
            return {RegistryError::too_large, "more than " + std::to_string(kMaxKeyCount) + " keys"};
        *made = &keys.emplace(path.folded, Key{path.path, {}, {}}).first->second;
        return {};
    }
};

HiveTree::HiveTree() : data_(std::make_unique<Data>()) {}
// Copies the whole map, so the two trees share nothing. A moved-from tree has a null data_ and
// must not be copied or read until a move assignment gives it a new one.
HiveTree::HiveTree(const HiveTree& other) : data_(std::make_unique<Data>(*other.data_)) {}
HiveTree::HiveTree(HiveTree&&) noexcept = default;
HiveTree& HiveTree::operator=(const HiveTree& other) {
    *data_ = *other.data_;
    return *this;
}
HiveTree& HiveTree::operator=(HiveTree&&) noexcept = default;
HiveTree::~HiveTree() = default;

bool HiveTree::has_key(std::string_view key) const {
    KeyPath path;
    return split_key(key, path).ok() && (path.path.empty() || data_->find_key(path.folded) != nullptr);
}

// An invalid path gives null, just like a missing key or value. The pointer leads into the key's
// vector, which may reallocate when a value is added.
const RegistryValue* HiveTree::find(std::string_view key, std::string_view name) const {
    KeyPath path;
    if (!split_key(key, path).ok()) return nullptr;
    const Key* found = data_->find_key(path.folded);
    if (found == nullptr) return nullptr;
    std::string folded = fold_name(name);
    for (std::size_t i = 0; i < found->values.size(); ++i)
        if (found->folded_names[i] == folded) return &found->values[i].value;
    return nullptr;
}

std::vector<std::string> HiveTree::subkeys(std::string_view key) const {
    KeyPath path;
    std::vector<std::string> names;
    if (!split_key(key, path).ok()) return names;
    std::string prefix = path.folded.empty() ? std::string() : path.folded + kFoldedSeparator;
    // With keys 1, 1\2, 1\2\3 and 12, asking for the subkeys of 1 starts at 1\2, skips 1\2\3
    // because a separator follows the prefix, and stops at 12, which lacks the prefix. For the
    // root the prefix is empty and the walk covers the whole map.
    for (auto it = data_->keys.lower_bound(prefix); it != data_->keys.end() && it->first.starts_with(prefix);
         ++it)
        if (it->first.find(kFoldedSeparator, prefix.size()) == std::string::npos) {
            std::size_t cut = it->second.path.rfind('\\');
            names.push_back(cut == std::string::npos ? it->second.path : it->second.path.substr(cut + 1));
        }
    return names;
}

std::vector<NamedValue> HiveTree::values(std::string_view key) const {
    KeyPath path;
    const Key* found = split_key(key, path).ok() ? data_->find_key(path.folded) : nullptr;
    return found != nullptr ? found->values : std::vector<NamedValue>();
}

RegistryStatus HiveTree::set(std::string_view key, std::string_view name, const RegistryValue& value) {
    KeyPath path;
    RegistryStatus status = split_key(key, path);
    // Path and value are both checked before make_key, so a refused value does not leave a new
    // empty key behind.
    if (status.ok()) status = check_value(name, value);
    Key* target = nullptr;
    if (status.ok()) status = data_->make_key(path, &target);
    if (!status.ok()) return status;
    std::string folded = fold_name(name);
    // An existing value keeps its place and the spelling of its name; just its type and data are
    // replaced, so the count limit below does not apply to it.
    for (std::size_t i = 0; i < target->values.size(); ++i)
        if (target->folded_names[i] == folded) {
            target->values[i].value = value;
            return {};
        }
    if (target->values.size() >= kMaxValuesPerKey)
        return {RegistryError::too_large,
                "more than " + std::to_string(kMaxValuesPerKey) + " values in a key"};
    target->values.push_back({std::string(name), value});
    target->folded_names.push_back(std::move(folded));
    return {};
}

RegistryStatus HiveTree::create_key(std::string_view key) {
    KeyPath path;
    RegistryStatus status = split_key(key, path);
    Key* made = nullptr;
    return status.ok() ? data_->make_key(path, &made) : status;
}

RegistryStatus HiveTree::remove_value(std::string_view key, std::string_view name) {
    KeyPath path;
    RegistryStatus status = split_key(key, path);
    if (!status.ok()) return status;
    Key* found = data_->find_key(path.folded);
    std::string folded = fold_name(name);
    // A missing key skips the loop and ends in the same not_found as a missing value.
    for (std::size_t i = 0; found != nullptr && i < found->values.size(); ++i)
        if (found->folded_names[i] == folded) {
            found->values.erase(found->values.begin() + i);
            found->folded_names.erase(found->folded_names.begin() + i);
            return {};
        }
    return {RegistryError::not_found, "no value " + name_text(name) + " in key '" + std::string(key) + "'"};
}

RegistryStatus HiveTree::remove_key(std::string_view key) {
    KeyPath path;
    RegistryStatus status = split_key(key, path);
    if (!status.ok()) return status;
    if (path.path.empty()) return invalid(key, "the root cannot be removed");
    auto first = data_->keys.find(path.folded);
    if (first == data_->keys.end()) return {RegistryError::not_found, "no key '" + std::string(key) + "'"};
    // The subtree directly follows its key in the map, so one range covers both: removing 1 from
    // 1, 1\2, 1\2\3 and 12 erases the first three and leaves 12.
    std::string prefix = path.folded + kFoldedSeparator;
    auto last = data_->keys.lower_bound(prefix);
    while (last != data_->keys.end() && last->first.starts_with(prefix)) ++last;
    data_->keys.erase(first, last);
    return {};
}

RegistryStatus HiveTree::remove_key_and_empty_parents(std::string_view key) {
    RegistryStatus status = remove_key(key);
    KeyPath path;
    if (!status.ok() || !split_key(key, path).ok()) return status;
    // Walks up from the nearest parent. If 1\2\3 was the sole content of 1\2 and 1 has a value,
    // 1\2 goes and the walk stops at 1. Stopping at the first ancestor that stays is enough, since
    // those above it still have a subkey.
    for (std::size_t cut = path.path.rfind('\\'); cut != std::string::npos;
         cut = path.path.rfind('\\', cut - 1)) {
        std::string parent = path.path.substr(0, cut);
        if (!values(parent).empty() || !subkeys(parent).empty()) break;
        remove_key(parent);
        if (cut == 0) break;
    }
    return status;
}

// Keys without values get their line too, so they survive a round trip. Comments are not part of
// the tree, so those in a parsed text do not come back.
std::string HiveTree::serialize() const {
    std::string out =
        "; Tarvelon settings hive: [key path], then \"value name\" = text|binary|integer data\n";
    for (const auto& [folded, key] : data_->keys) {
        out += "\n[" + key.path + "]\n";
        for (const NamedValue& value : key.values)
            out += name_text(value.name) + " = " + value_text(value.value) + '\n';
    }
    return out;
}

std::optional<HiveTree> HiveTree::parse(std::string_view text, std::string* error) {
    HiveTree tree;
    // Keys that had a line of their own. The map cannot tell this, because "[a\b]" also creates a,
    // and a later "[a]" is still allowed.
    std::set<std::string> listed;
    Key* current = nullptr;
    std::size_t line_number = 0;
    // why may refer to *error itself, as in fail(*error): the new message is built in full before
    // it is assigned.
    auto fail = [&](const std::string& why) {
        *error = "line " + std::to_string(line_number) + ": " + why;
        return std::nullopt;
    };
    if (text.size() > kMaxHiveFileSize)
        return fail("hive larger than " + std::to_string(kMaxHiveFileSize) + " bytes");
    while (!text.empty()) {
        ++line_number;
        std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        // Dropping '\r' lets files with CRLF line ends parse. Nothing in a value is lost, since
        // quoted texts write a carriage return as \r and end in a quote.
        while (!line.empty() && (line.back() == ' ' || line.back() == '\t' || line.back() == '\r'))
            line.remove_suffix(1);
        while (!line.empty() && (line.front() == ' ' || line.front() == '\t')) line.remove_prefix(1);
        if (line.empty() || line.front() == ';') continue;

        if (line.front() == '[') {
            // Just the last character is tested, so "[a]b]" names the key "a]b". A lone "[" fails
            // here, which keeps the length passed to substr below from wrapping.
            if (line.back() != ']') return fail("a key line must end with ']'");
            KeyPath path;
            RegistryStatus status = split_key(line.substr(1, line.size() - 2), path);
            if (status.ok() && !listed.insert(path.folded).second) return fail("key listed twice");
            if (status.ok()) status = tree.data_->make_key(path, &current);
            if (!status.ok()) return fail(status.message());
            continue;
        }

        if (current == nullptr) return fail("a value before the first key");
        std::string name;
        if (line.front() == '@') {
            line.remove_prefix(1);
        } else {
            std::optional<std::string> quoted = read_quoted(&line, error);
            if (!quoted) return fail(*error);
            // Refusing "" leaves the default value a single spelling.
            if (quoted->empty()) return fail("the default value is written @");
            name = std::move(*quoted);
        }
        if (!line.starts_with(" = ")) return fail("expected ' = ' after the value name");
        std::optional<RegistryValue> value = read_value_text(line.substr(3), error);
        if (!value) return fail(*error);
        // Folded while name is still whole: it is moved into the new value below.
        std::string folded = fold_name(name);
        for (const std::string& other : current->folded_names)
            if (other == folded) return fail("value listed twice");
        if (current->values.size() >= kMaxValuesPerKey)
            return fail("more than " + std::to_string(kMaxValuesPerKey) + " values in a key");
        RegistryStatus status = check_value(name, *value);
        if (!status.ok()) return fail(status.message());
        current->values.push_back({std::move(name), std::move(*value)});
        current->folded_names.push_back(std::move(folded));
    }
    return tree;
}

}  // namespace platform
