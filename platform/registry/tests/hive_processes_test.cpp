// Programs share a hive only through its file: what one writes the other's next read sees, concurrent
// writers lose nothing, and a writer killed mid-write leaves a hive that still reads.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <set>
#include <thread>

#include "registry.h"
#include "temp_folder.h"

namespace platform {
namespace {

constexpr const char* kKey = "SOFTWARE\\Quarnel\\Tarvelon";

// Runs the body in a child process, which ends with 0 when the body returns true.
pid_t spawn(const std::function<bool()>& body) {
    pid_t child = ::fork();
    if (child == 0) ::_exit(body() ? 0 : 1);
    return child;
}

int exit_code(pid_t child) {
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

class HiveProcesses : public ::testing::Test {
  protected:
    testing::TempFolder folder_;
    std::filesystem::path file_ = folder_.path() / "user.hive";
};

TEST_F(HiveProcesses, AValueSetByOneProcessIsReadByTheOthersNextRead) {
    Hive hive(file_);
    ASSERT_TRUE(hive.set(kKey, "Module", RegistryValue::text("kiv.class.7")).ok());
    EXPECT_EQ(hive.get(kKey, "Module"), RegistryValue::text("kiv.class.7"));  // read before the other writes

    pid_t writer =
        spawn([&] { return Hive(file_).set(kKey, "Module", RegistryValue::text("kiv.class.9")).ok(); });
    ASSERT_EQ(exit_code(writer), 0);
    EXPECT_EQ(hive.get(kKey, "Module"), RegistryValue::text("kiv.class.9"));

    ASSERT_TRUE(hive.set(kKey, "userName", RegistryValue::text("Тарас")).ok());
    pid_t reader = spawn([&] { return Hive(file_).get(kKey, "USERNAME") == RegistryValue::text("Тарас"); });
    EXPECT_EQ(exit_code(reader), 0);
}

TEST_F(HiveProcesses, TwoWritersAtOnceLoseNoValue) {
    constexpr int kValuesEach = 200;
    auto writer = [&](const std::string& prefix) {
        return spawn([&, prefix] {
            Hive hive(file_);
            for (int i = 0; i < kValuesEach; ++i)
                if (!hive.set(kKey, prefix + std::to_string(i), RegistryValue::integer(i)).ok()) return false;
            return true;
        });
    };
    pid_t first = writer("a"), second = writer("b");
    EXPECT_EQ(exit_code(first), 0);
    EXPECT_EQ(exit_code(second), 0);

    std::set<std::string> names;
    for (const NamedValue& value : Hive(file_).values(kKey)) names.insert(value.name);
    EXPECT_EQ(names.size(), 2u * kValuesEach);
    for (int i = 0; i < kValuesEach; ++i) {
        EXPECT_TRUE(names.contains("a" + std::to_string(i))) << "a" << i;
        EXPECT_TRUE(names.contains("b" + std::to_string(i))) << "b" << i;
    }
}

TEST_F(HiveProcesses, AWriterKilledMidWriteLeavesTheOldOrTheNewHive) {
    // Large values make each write long enough for the kill to land inside one.
    const std::string filler(64 * 1024, 'x');
    pid_t writer = spawn([&] {
        Hive hive(file_);
        for (std::uint32_t i = 0;; ++i)
            if (!hive.edit([&](HiveTree& tree) {
                         RegistryStatus status = tree.set(kKey, "count", RegistryValue::integer(i));
                         return status.ok() ? tree.set(kKey, "v" + std::to_string(i % 16),
                                                       RegistryValue::text(filler))
                                            : status;
                     })
                     .ok())
                return false;
    });
    std::vector<std::string> log;
    Hive hive(file_, [&](const std::string& message) { log.push_back(message); });
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!hive.get(kKey, "v10") && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    ::kill(writer, SIGKILL);
    int status = 0;
    ::waitpid(writer, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status));

    std::optional<HiveTree> tree = hive.read();
    ASSERT_TRUE(tree);
    EXPECT_TRUE(log.empty());
    const RegistryValue* count = tree->find(kKey, "count");
    ASSERT_NE(count, nullptr);
    // Each write carried the count and its value together: the hive holds exactly the writes up to one.
    std::uint32_t last = count->number();
    EXPECT_GE(last, 10u);
    std::size_t expected_values = 1 + std::min<std::uint32_t>(last + 1, 16);
    EXPECT_EQ(tree->values(kKey).size(), expected_values);
    EXPECT_TRUE(hive.set(kKey, "after", RegistryValue::integer(1)).ok());  // the lock died with the writer
    for (const auto& entry : std::filesystem::directory_iterator(folder_.path()))  // and its temporary file
        EXPECT_TRUE(entry.path() == file_ || entry.path().extension() == ".lock") << entry.path();
}

}  // namespace
}  // namespace platform
