// hivetool: reads and changes the settings hives, and registers servers into the classes hive.
//
//   hivetool [--install FOLDER] get <hive> <key> <value>
//   hivetool [--install FOLDER] set [--type text|binary|integer] <hive> <key> <value> [data]
//   hivetool [--install FOLDER] delete <hive> <key> [value]
//   hivetool [--install FOLDER] register|unregister <library>
//
// <hive> is machine, classes, user or the path of a hive file; "" names a key's default value. Binary data is
// hex digits (spaces allowed), integer data a decimal number. delete without a value removes the key and its
// subkeys. The install folder is the one hivetool lies in unless --install names another.
#include <dlfcn.h>

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "hive_text.h"
#include "registry.h"

namespace {

// Exit codes: 1 when a request could not be carried out, 2 when the command line itself is wrong.
constexpr int kFailed = 1;
constexpr int kUsage = 2;

constexpr const char* kUsageText =
    "usage: hivetool [--install FOLDER] get <hive> <key> <value>\n"
    "       hivetool [--install FOLDER] set [--type text|binary|integer] <hive> <key> <value> [data]\n"
    "       hivetool [--install FOLDER] delete <hive> <key> [value]\n"
    "       hivetool [--install FOLDER] register|unregister <library>\n"
    "<hive> is machine, classes, user or a hive file's path\n";

int usage(const std::string& problem) {
    std::cerr << "hivetool: " << problem << '\n' << kUsageText;
    return kUsage;
}

int failure(const std::string& problem) {
    std::cerr << "hivetool: " << problem << '\n';
    return kFailed;
}

// install_folder may be empty; hive_file and run_registration each check for that where they need
// it.
struct Options {
    std::filesystem::path install_folder;
    std::string type = "text";
    std::vector<std::string> operands;
};

// Turns the hive operand into a path without looking at the disk. When it returns nothing, *why
// holds the reason for run to print.
std::optional<std::filesystem::path> hive_file(const std::string& name, const Options& options,
                                               std::string* why) {
    if (name == "user") {
        std::filesystem::path file = platform::user_hive_file();
        if (file.empty()) *why = "neither XDG_CONFIG_HOME nor HOME is set";
        return file.empty() ? std::nullopt : std::optional(file);
    }
    if (name == "machine" || name == "classes") {
        if (options.install_folder.empty()) {
            *why = "no install folder: hivetool lies outside one and --install is not given";
            return std::nullopt;
        }
        return name == "machine" ? platform::machine_hive_file(options.install_folder)
                                 : platform::classes_hive_file(options.install_folder);
    }
    // A slash is what marks a path, so a mistyped "machin" is reported instead of being taken for
    // a file. A hive in the current folder is therefore given as ./my.hive.
    if (name.find('/') != std::string::npos) return std::filesystem::path(name);
    *why = "unknown hive '" + name + "'";
    return std::nullopt;
}

std::optional<platform::RegistryValue> parse_data(const std::string& type, const std::string& data,
                                                  std::string* why) {
    // The data is taken byte for byte; with no data operand this sets an empty text.
    if (type == "text") return platform::RegistryValue::text(data);
    if (type == "integer") {
        std::uint32_t number = 0;
        // For an unsigned number from_chars takes neither a sign nor leading spaces, and it
        // reports 4294967296 as out of range. It stops quietly at the first non-digit, so the end
        // test is what refuses "12x".
        auto [end, error] = std::from_chars(data.data(), data.data() + data.size(), number);
        if (error == std::errc() && end == data.data() + data.size() && !data.empty())
            return platform::RegistryValue::integer(number);
        *why = "integer data must be a decimal number from 0 to 4294967295";
        return std::nullopt;
    }
    if (type == "binary") {
        // Spaces go first, so they need not fall between pairs: "0 1f f" reads as 01 ff. No digits
        // at all give a binary of no bytes.
        std::string digits, bytes;
        for (char c : data)
            if (c != ' ') digits += c;
        for (std::size_t i = 0; i < digits.size(); i += 2) {
            unsigned value = 0;
            auto [end, error] =
                std::from_chars(digits.data() + i, digits.data() + std::min(i + 2, digits.size()), value, 16);
            // Both digits of the pair must have been used. "4g" stops after one digit, and "abc"
            // leaves a last pair of just "c"; either way end falls one short of i + 2.
            if (error != std::errc() || end != digits.data() + i + 2) {
                *why = "binary data must be pairs of hex digits";
                return std::nullopt;
            }
            bytes += static_cast<char>(value);
        }
        return platform::RegistryValue::binary(std::move(bytes));
    }
    *why = "unknown type '" + type + "' (text, binary or integer)";
    return std::nullopt;
}

int report(const platform::RegistryStatus& status) { return status.ok() ? 0 : failure(status.message()); }

// Loads a server library from the install folder and runs its registration export. The export finds its
// classes hive from its own file, so the library must lie in the very install folder hivetool serves.
int run_registration(const std::string& library, const std::string& export_name, const Options& options) {
    std::error_code error;
    // Both paths are made canonical so that symbolic links and relative parts cannot make equal
    // folders differ. The result is absolute, so dlopen opens this very file instead of searching
    // its library folders for a bare name.
    std::filesystem::path file = std::filesystem::canonical(library, error);
    if (error) return failure("cannot find " + library + ": " + error.message());
    std::filesystem::path install = std::filesystem::canonical(options.install_folder, error);
    if (options.install_folder.empty() || error || platform::install_folder_of(file) != install)
        return failure(file.string() + " does not lie in the install folder " +
                       options.install_folder.string());
    // RTLD_NOW resolves the library's functions at load, so a missing one is reported here and
    // does not stop the program halfway through registration.
    void* handle = ::dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr) return failure(std::string("cannot load ") + ::dlerror());
    // The registration exports take nothing and return a result code, negative on failure.
    using Registration = std::int32_t (*)();
    auto registration = reinterpret_cast<Registration>(::dlsym(handle, export_name.c_str()));
    // Stays a failure unless the export succeeds. The branches below set or print but do not
    // return, so that dlclose is reached.
    int result = kFailed;
    if (registration == nullptr) {
        failure(file.string() + " has no " + export_name);
    } else if (std::int32_t code = registration(); code < 0) {
        // Ten characters and the terminating zero fit. The cast prints the code's bit pattern:
        // -2147467259 shows as 0x80004005.
        char hex[16];
        std::snprintf(hex, sizeof hex, "0x%08X", static_cast<std::uint32_t>(code));
        failure(export_name + " of " + file.string() + " failed with " + hex);
    } else {
        result = 0;
    }
    ::dlclose(handle);
    return result;
}

// Checks the command and its operand count before touching a hive, then turns the outcome into the
// exit code.
int run(const std::string& command, const Options& options) {
    const std::vector<std::string>& args = options.operands;
    if (command == "register" || command == "unregister") {
        if (args.size() != 1) return usage(command + " takes one library");
        return run_registration(args[0], command == "register" ? "DllRegisterServer" : "DllUnregisterServer",
                                options);
    }
    bool known = command == "get" || command == "set" || command == "delete";
    if (!known) return usage("unknown command '" + command + "'");
    // get takes exactly 3 operands, set 3 or 4, delete 2 or 3, the hive included.
    std::size_t least = command == "delete" ? 2 : 3, most = command == "get" ? 3 : command == "set" ? 4 : 3;
    if (args.size() < least || args.size() > most) return usage("wrong number of operands for " + command);
    std::string why;
    std::optional<std::filesystem::path> file = hive_file(args[0], options, &why);
    if (!file) return failure(why);
    // Hive reports go to stderr like the tool's own, so stdout carries nothing but the value that
    // get prints.
    platform::RegistryLog log = [](const std::string& message) {
        std::cerr << "hivetool: " << message << '\n';
    };
    platform::Hive hive(*file, log);

    if (command == "get") {
        // A hive that cannot be read also ends up here as a missing value; the log line printed
        // before it tells the two apart.
        std::optional<platform::RegistryValue> value = hive.get(args[1], args[2]);
        if (!value) return failure("no value '" + args[2] + "' in key '" + args[1] + "'");
        std::cout << platform::value_text(*value) << '\n';
        return 0;
    }
    if (command == "set") {
        // Data that does not fit the type is a usage error (2), while a change the hive refuses is
        // a failure (1).
        std::optional<platform::RegistryValue> value =
            parse_data(options.type, args.size() > 3 ? args[3] : "", &why);
        return value ? report(hive.set(args[1], args[2], *value)) : usage(why);
    }
    // The operand count decides between one value and a whole key: delete user K "" removes just
    // the default value, delete user K the key with its subkeys.
    return report(args.size() == 3 ? hive.remove_value(args[1], args[2]) : hive.remove_key(args[1]));
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    // The default, set before the arguments are read so that --install can replace it.
    options.install_folder = platform::install_folder_of_module(reinterpret_cast<const void*>(&main));
    std::string command;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        bool has_next = i + 1 < argc;
        // Options count only in their own place: --install before the command, --type between set
        // and its first operand. Anywhere else they are plain operands, so "set user K V --type"
        // stores the text --type. An --install with nothing after it is taken for the command and
        // refused as unknown.
        if (arg == "--install" && has_next && command.empty()) {
            options.install_folder = argv[++i];
        } else if (arg == "--type" && has_next && command == "set" && options.operands.empty()) {
            options.type = argv[++i];
        } else if (command.empty()) {
            command = arg;
        } else {
            options.operands.push_back(arg);
        }
    }
    if (command.empty()) return usage("no command");
    return run(command, options);
}
