// A receiver program for the hand-over tests, installed as kernel/bin/Stepdesk of a scratch install folder.
//
// As the first instance it writes its process id to "<install>/receiver.pid" and records each message it
// takes: the text in "<install>/received/<pid>-<n>", then a line "<pid>-<n> <type> <sender> <kind> <size>"
// in "<install>/received.log". While "<install>/hold" exists it takes nothing, so messages wait in the queue.
// It runs until it is killed or its install folder is removed (a test that ended before it came up).
//
// As a second instance it sends the first one activate, then its argument as a task of kind 2, and ends
// with 0 when both were delivered.
#include <fcntl.h>
#include <unistd.h>

#include <condition_variable>
#include <fstream>
#include <mutex>
#include <string>

#include "handover_receiver.h"
#include "handover_sender.h"
#include "paths.h"
#include "runtime_folder.h"

namespace {

namespace fs = std::filesystem;
using platform::HandoverMessage;
using platform::HandoverType;

int hand_over_to_first(const fs::path& runtime, const fs::path& install, int argc, char** argv) {
    platform::HandoverSender sender(runtime, install);
    // The first instance runs: never start another.
    platform::HandoverEndpoint running{platform::kStepdeskEndpoint.name, ""};
    if (!sender.send(running, {HandoverType::activate, 0, 0, {}}).delivered()) return 3;
    if (argc > 1 && !sender.send(running, {HandoverType::task, 0, 2, argv[1]}).delivered()) return 3;
    return 0;
}

void record(const fs::path& install, const std::string& name, const HandoverMessage& message) {
    std::ofstream(install / "received" / name, std::ios::binary) << message.text;
    std::string line = name + " " + std::to_string(static_cast<int>(message.type)) + " " +
                       std::to_string(message.sender) + " " + std::to_string(message.kind) + " " +
                       std::to_string(message.text.size()) + "\n";
    // One write of a whole line, so that a reader never sees half of one.
    int log = ::open((install / "received.log").c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
    [[maybe_unused]] ssize_t written = ::write(log, line.data(), line.size());
    ::close(log);
}

}  // namespace

int main(int argc, char** argv) {
    fs::path install = platform::install_folder_of_program();
    platform::RuntimeFolder runtime = platform::handover_runtime_folder();
    if (install.empty() || !runtime.ok()) return 2;

    std::mutex mutex;
    std::condition_variable waiting;
    bool woken = false;
    // A generous read bound: the tests send 4 MiB to a sanitized build on busy machines.
    platform::HandoverReceiver receiver(
        runtime.path, platform::kStepdeskEndpoint.name,
        [&] {
            std::lock_guard<std::mutex> guard(mutex);
            woken = true;
            waiting.notify_one();
        },
        std::chrono::seconds(60));
    if (receiver.status() == platform::HandoverReceiver::Status::already_running)
        return hand_over_to_first(runtime.path, install, argc, argv);
    if (receiver.status() != platform::HandoverReceiver::Status::listening) return 2;

    std::string pid = std::to_string(::getpid());
    fs::create_directories(install / "received");
    std::ofstream(install / "receiver.pid.new") << pid;
    fs::rename(install / "receiver.pid.new", install / "receiver.pid");

    for (int count = 0;;) {
        {
            std::unique_lock<std::mutex> lock(mutex);
            waiting.wait_for(lock, std::chrono::milliseconds(20), [&] { return woken; });
            woken = false;
        }
        if (!fs::exists(install)) return 0;
        if (fs::exists(install / "hold")) continue;
        while (std::optional<HandoverMessage> message = receiver.take())
            record(install, pid + "-" + std::to_string(count++), *message);
    }
}
