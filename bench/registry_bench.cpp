// Registry reads as programs make them: every read opens and parses the hive file anew, so a program's start,
// which reads about twenty values, pays this twenty times.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "class_keys.h"
#include "registry.h"
#include "tarvelon_settings.h"

namespace {

// A hive file in a folder of its own, removed when the benchmark ends.
class ScratchHive {
  public:
    // mkdtemp writes the final name over the six X's in place, so it needs the string's own
    // writable buffer, and pattern then holds the real folder name.
    explicit ScratchHive(const char* name) {
        std::string pattern = (std::filesystem::temp_directory_path() / "hive-bench-XXXXXX").string();
        folder_ = ::mkdtemp(pattern.data()) != nullptr ? pattern : std::string();
        hive_.emplace(std::filesystem::path(folder_) / name);
    }
    // Takes the hive file along with whatever else was put beside it in the folder.
    ~ScratchHive() { std::filesystem::remove_all(folder_); }
    platform::Hive& hive() { return *hive_; }

  private:
    std::string folder_;
    // Optional because the hive's path is known only once the constructor's body has made the
    // folder; hive() may dereference it, as the constructor always fills it.
    std::optional<platform::Hive> hive_;
};

// The user hive as the programs leave it: the shared key with all its values.
void fill_user_hive(platform::Hive& hive) {
    hive.edit([](platform::HiveTree& tree) {
        using platform::RegistryValue;
        const std::string key(platform::kTarvelonKey);
        tree.set(key, "Module", RegistryValue::text("kiv.class.8"));
        tree.set(key, "Class", RegistryValue::text("class_8"));
        tree.set(key, "userClass", RegistryValue::text("8-Б"));
        tree.set(key, "userName", RegistryValue::text("Ковальчук Марія"));
        tree.set(key, "userPersonified", RegistryValue::binary("\x01"));
        // Built by length: a "\0" literal turned into a string would stop at the zero and give no
        // bytes at all, where this value is one zero byte.
        tree.set(key, "IAmTeacher", RegistryValue::binary(std::string(1, '\0')));
        return tree.set(key, "TeacherHost", RegistryValue::text("192.168.0.10"));
    });
}

// A classes hive with sixty classes, each with a ProgID, a version-independent ProgID and its CLSID keys.
void fill_classes_hive(platform::Hive& hive) {
    hive.edit([](platform::HiveTree& tree) {
        using platform::RegistryValue;
        for (int i = 0; i < 60; ++i) {
            char clsid[64];
            // Two hex digits complete the last group of twelve and keep the sixty ids distinct: i
            // runs from 00 to 3B, and class 42 ends in A02A.
            std::snprintf(clsid, sizeof clsid, "{6C20C2D5-5DF0-4F2A-BF7D-D0B2C286A0%02X}", i);
            std::string progid = "Tarvelon.Class" + std::to_string(i);
            tree.set(platform::clsid_key(clsid), "", RegistryValue::text(progid + " Class"));
            tree.set(platform::inproc_server_key(clsid), "",
                     RegistryValue::text("/opt/tarvelon/kernel/bin/lib.so"));
            tree.set(platform::inproc_server_key(clsid), "ThreadingModel", RegistryValue::text("Apartment"));
            tree.set(platform::clsid_key(clsid) + "\\ProgID", "", RegistryValue::text(progid + ".1"));
            tree.set(platform::progid_clsid_key(progid + ".1"), "", RegistryValue::text(clsid));
            // The name without a version leads straight to the class id as well, so a lookup of
            // "Tarvelon.Class42" can find it without going through "Tarvelon.Class42.1".
            tree.set(platform::progid_clsid_key(progid), "", RegistryValue::text(clsid));
            tree.set(platform::progid_curver_key(progid), "", RegistryValue::text(progid + ".1"));
        }
        return platform::RegistryStatus();
    });
}

void BM_ReadUserValue(benchmark::State& state) {
    ScratchHive scratch("user.hive");
    fill_user_hive(scratch.hive());
    for (auto _ : state) benchmark::DoNotOptimize(scratch.hive().get(platform::kTarvelonKey, "Module"));
}
BENCHMARK(BM_ReadUserValue)->Unit(benchmark::kMicrosecond);

void BM_ReadSettingWithDefault(benchmark::State& state) {
    // Nothing is written to the machine hive, so the only TeacherHost value set up here is the one
    // in the user hive. The settings take the machine hive first, then the user hive.
    ScratchHive machine("machine.hive"), user("user.hive");
    fill_user_hive(user.hive());
    platform::TarvelonSettings settings(machine.hive(), user.hive());
    for (auto _ : state) benchmark::DoNotOptimize(settings.teacher_host());
}
BENCHMARK(BM_ReadSettingWithDefault)->Unit(benchmark::kMicrosecond);

void BM_FindServerByProgId(benchmark::State& state) {
    ScratchHive scratch("classes.hive");
    fill_classes_hive(scratch.hive());
    for (auto _ : state) {
        // One parsed tree serves both lookups, so an iteration pays for a single read of the file,
        // and both answers come from the same state of the hive.
        std::optional<platform::HiveTree> classes = scratch.hive().read();
        // The number has to stay below the sixty classes filled in above, because the result is
        // dereferenced on the next line without a test.
        std::optional<std::string> clsid = platform::clsid_of_progid(*classes, "Tarvelon.Class42");
        benchmark::DoNotOptimize(platform::inproc_server_file(*classes, *clsid));
    }
}
BENCHMARK(BM_FindServerByProgId)->Unit(benchmark::kMicrosecond);

// The first pass replaces "kiv.class.8" and later ones write the same text again. Both texts have
// the same length, so the stored value does not grow from one iteration to the next.
void BM_WriteUserValue(benchmark::State& state) {
    ScratchHive scratch("user.hive");
    fill_user_hive(scratch.hive());
    for (auto _ : state)
        scratch.hive().set(platform::kTarvelonKey, "Module", platform::RegistryValue::text("kiv.class.9"));
}
BENCHMARK(BM_WriteUserValue)->Unit(benchmark::kMicrosecond);

}  // namespace
