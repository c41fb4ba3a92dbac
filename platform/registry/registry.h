// Settings hives: the machine, user and classes registries as UTF-8 text files that a person can read.
//
// Key paths use backslashes ("SOFTWARE\Quarnel\Tarvelon"); key names and value names compare without
// regard to letter case (ASCII, Latin-1 and Cyrillic letters); the empty value name is a key's default value.
// Nothing is cached: every read reads the file, so a value written by one program is seen by the next read
// in any other. Every write reads the file, changes it and writes it back while holding an flock on
// "<hive>.lock", through a temporary file that is synced and renamed over the hive, so concurrent writers
// lose nothing and a crash leaves either the old or the new hive.
//
// A hive that cannot be parsed reads as empty (every value missing) and the reason goes to the hive's log;
// writes to it are refused, so nothing in it is lost. The same holds for anything but a regular file under
// the hive's name (a FIFO, a folder), which is never waited on. A hive's name that is a symbolic link stays
// one: changes are written to the file it leads to, under that file's lock.
//
// Where the hives live:
// - machine: <install folder>/kernel/registry/machine.hive
// - classes: <install folder>/kernel/registry/classes.hive
// - user:    $XDG_CONFIG_HOME/tarvelon/user.hive, or ~/.config/tarvelon/user.hive when that is unset
// The install folder is given by the caller. A server library's DllRegisterServer and DllUnregisterServer
// find their classes hive from their own file:
// classes_hive_file(install_folder_of_module(&DllRegisterServer)), so nothing is passed through the
// environment or process-wide state; hivetool loads only libraries whose install folder is the one it serves.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "paths.h"  // install_folder_of, install_folder_of_module: where the machine and classes hives are

namespace platform {

// Bounds of a hive; anything beyond them is refused with RegistryError::too_large (or read as corrupt).
inline constexpr std::size_t kMaxHiveFileSize = 16 * 1024 * 1024;
inline constexpr std::size_t kMaxKeyPathSize = 1024;    // bytes of a whole key path
inline constexpr std::size_t kMaxKeyNameSize = 255;     // bytes of one key name
inline constexpr std::size_t kMaxValueNameSize = 1024;  // bytes
inline constexpr std::size_t kMaxValueSize = 1024 * 1024;
inline constexpr std::size_t kMaxKeyCount = 100000;
inline constexpr std::size_t kMaxValuesPerKey = 16384;

enum class RegistryType { text, binary, integer };

// One typed value. A text holds UTF-8 (any bytes are kept, a zero byte included); a binary holds raw bytes;
// an integer is 32 bits. An empty text, a binary of no bytes and a missing value are three different things.
class RegistryValue {
  public:
    static RegistryValue text(std::string utf8);
    static RegistryValue binary(std::string bytes);
    static RegistryValue integer(std::uint32_t number);

    RegistryType type() const { return type_; }
    // The text or the bytes; empty for an integer.
    const std::string& data() const { return data_; }
    // The integer; 0 for a text or a binary.
    std::uint32_t number() const { return number_; }

    friend bool operator==(const RegistryValue&, const RegistryValue&) = default;

  private:
    RegistryValue(RegistryType type, std::string data, std::uint32_t number)
        : type_(type), data_(std::move(data)), number_(number) {}

    RegistryType type_;
    std::string data_;
    std::uint32_t number_;
};

struct NamedValue {
    std::string name;
    RegistryValue value;
};

enum class RegistryError { none, not_found, invalid_name, too_large, corrupt, io };

// The outcome of a change; message() says what went wrong in words fit for a log.
class RegistryStatus {
  public:
    RegistryStatus() = default;
    RegistryStatus(RegistryError code, std::string message) : code_(code), message_(std::move(message)) {}

    bool ok() const { return code_ == RegistryError::none; }
    RegistryError code() const { return code_; }
    const std::string& message() const { return message_; }

  private:
    RegistryError code_ = RegistryError::none;
    std::string message_;
};

// The keys and values of one hive in memory, as parsed from and written to its text. Keys keep the letter
// case they were created with; a key exists with all its ancestors.
class HiveTree {
  public:
    HiveTree();
    HiveTree(const HiveTree&);
    HiveTree(HiveTree&&) noexcept;
    HiveTree& operator=(const HiveTree&);
    HiveTree& operator=(HiveTree&&) noexcept;
    ~HiveTree();

    // The tree of a hive text, or nothing with *error saying where and why the text is malformed.
    static std::optional<HiveTree> parse(std::string_view text, std::string* error);
    std::string serialize() const;

    bool has_key(std::string_view key) const;
    // Null when the key or the value is missing; valid until the tree changes.
    const RegistryValue* find(std::string_view key, std::string_view name) const;
    // Names of the direct subkeys, ordered without regard to case, and the values of a key in the order they
    // were first set.
    std::vector<std::string> subkeys(std::string_view key) const;
    std::vector<NamedValue> values(std::string_view key) const;

    // Sets a value, creating the key and its ancestors when missing.
    RegistryStatus set(std::string_view key, std::string_view name, const RegistryValue& value);
    RegistryStatus create_key(std::string_view key);
    // not_found when the value or key is missing. remove_key removes the whole subtree.
    RegistryStatus remove_value(std::string_view key, std::string_view name);
    RegistryStatus remove_key(std::string_view key);
    // Removes the key's subtree, then each ancestor that is left with no values and no subkeys: what setting
    // a value in a new key created, unsetting removes.
    RegistryStatus remove_key_and_empty_parents(std::string_view key);

  private:
    struct Data;
    std::unique_ptr<Data> data_;
};

// Receives the hive's error reports (corrupt file, failed read). Unset: they go to stderr.
using RegistryLog = std::function<void(const std::string& message)>;

// One hive file. Every call reads the file anew; every change is one locked read-modify-write.
class Hive {
  public:
    explicit Hive(std::filesystem::path file, RegistryLog log = {});

    const std::filesystem::path& file() const { return file_; }

    // The whole hive: an empty tree when the file does not exist; nothing (and a logged error) when it
    // cannot be read or parsed.
    std::optional<HiveTree> read() const;

    std::optional<RegistryValue> get(std::string_view key, std::string_view name) const;
    bool has_key(std::string_view key) const;
    std::vector<std::string> subkeys(std::string_view key) const;
    std::vector<NamedValue> values(std::string_view key) const;

    RegistryStatus set(std::string_view key, std::string_view name, const RegistryValue& value);
    RegistryStatus create_key(std::string_view key);
    RegistryStatus remove_value(std::string_view key, std::string_view name);
    RegistryStatus remove_key(std::string_view key);
    // Applies several changes in one locked read-modify-write: no other writer's change lands between them
    // and a crash leaves all of them or none. Nothing is written when change returns an error.
    RegistryStatus edit(const std::function<RegistryStatus(HiveTree&)>& change);

  private:
    void report(const std::string& message) const;

    std::filesystem::path file_;
    RegistryLog log_;
};

std::filesystem::path machine_hive_file(const std::filesystem::path& install_folder);
std::filesystem::path classes_hive_file(const std::filesystem::path& install_folder);
// $XDG_CONFIG_HOME/tarvelon/user.hive (an absolute XDG_CONFIG_HOME only), else
// $HOME/.config/tarvelon/user.hive; empty when neither is set.
std::filesystem::path user_hive_file();

}  // namespace platform
