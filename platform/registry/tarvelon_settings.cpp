/*
 * Reads and writes the program's settings under one key, kTarvelonKey, with the install path in
 * the machine hive and the rest in the user's. Reads never fail: a value that is missing, of the
 * wrong type or outside the size limit gives the fallback or 0. Writes return the hive's status,
 * and settings that belong together are changed in a single edit, so no reader finds one without
 * the other.
 */
#include "tarvelon_settings.h"

namespace platform {

namespace {

// How a text value is held: most texts keep a terminating zero, as the buffer reads count it.
enum class Terminator { kept, none };

// The text as a buffer of buffer_size bytes would read it (see the header); fallback otherwise.
std::string read_text(const Hive& hive, std::string_view name, std::size_t buffer_size, Terminator terminator,
                      std::string_view fallback) {
    std::optional<RegistryValue> value = hive.get(kTarvelonKey, name);
    if (!value || value->type() == RegistryType::integer) return std::string(fallback);
    // The size includes the terminating zero where one is kept: with a buffer of 1024, a text of
    // 1023 bytes is read and one of 1024 gives the fallback. A binary is counted as it is.
    std::size_t stored = value->data().size();
    if (value->type() == RegistryType::text && terminator == Terminator::kept) ++stored;
    // An empty text with its terminator counts as 1 byte, so it is returned as empty and does not
    // become the fallback.
    if (stored == 0 || stored > buffer_size) return std::string(fallback);
    // Cuts at the first zero byte; without one, find gives npos and substr takes everything.
    return value->data().substr(0, value->data().find('\0'));
}

// Anything but a binary of exactly one byte reads as 0, an integer 1 included.
std::uint8_t read_byte(const Hive& hive, std::string_view name) {
    std::optional<RegistryValue> value = hive.get(kTarvelonKey, name);
    bool one_byte = value && value->type() == RegistryType::binary && value->data().size() == 1;
    return one_byte ? static_cast<std::uint8_t>(value->data()[0]) : 0;
}

RegistryValue byte_value(std::uint8_t byte) {
    return RegistryValue::binary(std::string(1, static_cast<char>(byte)));
}

RegistryValue text_value(std::string_view text) { return RegistryValue::text(std::string(text)); }

constexpr std::size_t kInstallPathBuffer = 512;
constexpr std::size_t kUserTextBuffer = 1024;

}  // namespace

// The longest path read is 510 bytes: with its terminator it makes 511, the limit passed below.
std::string TarvelonSettings::install_path() const {
    // A value that fills the whole buffer counts as missing, so the limit is one byte below the others'.
    return read_text(machine_, "InstallPath", kInstallPathBuffer - 1, Terminator::kept, "");
}

std::string TarvelonSettings::module() const {
    return read_text(user_, "Module", kUserTextBuffer, Terminator::kept, "kiv.class.7");
}

std::string TarvelonSettings::class_name() const {
    return read_text(user_, "Class", kUserTextBuffer, Terminator::kept, "class_7");
}

std::string TarvelonSettings::user_class() const {
    return read_text(user_, "userClass", kUserTextBuffer, Terminator::kept, "");
}

std::string TarvelonSettings::user_name() const {
    return read_text(user_, "userName", kUserTextBuffer, Terminator::kept, "");
}

// The one text counted without a terminator, so 1024 bytes still fit.
std::string TarvelonSettings::teacher_host() const {
    return read_text(user_, "TeacherHost", kUserTextBuffer, Terminator::none, "");
}

std::uint8_t TarvelonSettings::user_personified() const { return read_byte(user_, "userPersonified"); }

std::uint8_t TarvelonSettings::i_am_teacher() const { return read_byte(user_, "IAmTeacher"); }

RegistryStatus TarvelonSettings::set_install_path(std::string_view folder) {
    return machine_.set(kTarvelonKey, "InstallPath", text_value(folder));
}

RegistryStatus TarvelonSettings::set_module(std::string_view module) {
    return user_.set(kTarvelonKey, "Module", text_value(module));
}

RegistryStatus TarvelonSettings::set_class(std::string_view class_name) {
    return user_.set(kTarvelonKey, "Class", text_value(class_name));
}

// An error from the first set is returned at once, and edit then writes neither value.
RegistryStatus TarvelonSettings::set_user(std::string_view user_class, std::string_view user_name) {
    return user_.edit([&](HiveTree& tree) {
        RegistryStatus status = tree.set(kTarvelonKey, "userClass", text_value(user_class));
        return status.ok() ? tree.set(kTarvelonKey, "userName", text_value(user_name)) : status;
    });
}

RegistryStatus TarvelonSettings::set_user_personified(std::uint8_t flag) {
    return user_.set(kTarvelonKey, "userPersonified", byte_value(flag));
}

RegistryStatus TarvelonSettings::set_teacher() { return set_role(1); }

RegistryStatus TarvelonSettings::set_pupil() { return set_role(0); }

// Choosing either role also sets userPersonified to 1, in the same edit; set_user_personified can
// change that flag later without touching the role.
RegistryStatus TarvelonSettings::set_role(std::uint8_t teacher) {
    return user_.edit([&](HiveTree& tree) {
        RegistryStatus status = tree.set(kTarvelonKey, "IAmTeacher", byte_value(teacher));
        return status.ok() ? tree.set(kTarvelonKey, "userPersonified", byte_value(1)) : status;
    });
}

RegistryStatus TarvelonSettings::set_teacher_host(std::string_view host) {
    // Without its terminating zero an empty host has no bytes, which a text cannot express.
    return user_.set(kTarvelonKey, "TeacherHost",
                     host.empty() ? RegistryValue::binary("") : text_value(host));
}

}  // namespace platform
