// The shared settings of the programs under "SOFTWARE\Quarnel\Tarvelon": InstallPath in the machine hive,
// every other value in the user hive. Nothing is cached; every read reads its hive.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "registry.h"

namespace platform {

inline constexpr std::string_view kTarvelonKey = "SOFTWARE\\Quarnel\\Tarvelon";

class TarvelonSettings {
  public:
    TarvelonSettings(Hive machine, Hive user) : machine_(std::move(machine)), user_(std::move(user)) {}

    // Texts read as a fixed-size buffer would take them: the default when the value is missing, has no bytes
    // at all or does not fit (511 bytes and more for InstallPath, which keeps a terminating zero; beyond
    // 1024 bytes for the others); otherwise the text up to its first zero byte.
    std::string install_path() const;  // the install folder ending with a separator; empty by default
    std::string module() const;        // "kiv.class.7" by default
    std::string class_name() const;    // "class_7" by default
    std::string user_class() const;
    std::string user_name() const;
    std::string teacher_host() const;
    // One-byte binary values; 0 when missing or not exactly one byte.
    std::uint8_t user_personified() const;
    std::uint8_t i_am_teacher() const;

    // Written by the installation only.
    RegistryStatus set_install_path(std::string_view folder);
    RegistryStatus set_module(std::string_view module);
    RegistryStatus set_class(std::string_view class_name);
    RegistryStatus set_user(std::string_view user_class, std::string_view user_name);
    RegistryStatus set_user_personified(std::uint8_t flag);
    // IAmTeacher 1 (teacher) or 0 (pupil), and userPersonified 1, in one write.
    RegistryStatus set_teacher();
    RegistryStatus set_pupil();
    // Kept by its length, without a terminating zero: an empty host is a value with no bytes.
    RegistryStatus set_teacher_host(std::string_view host);

  private:
    RegistryStatus set_role(std::uint8_t teacher);

    Hive machine_;
    Hive user_;
};

}  // namespace platform
