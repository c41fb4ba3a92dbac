#include "handover_sender.h"

#include <errno.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <thread>
#include <utility>

#include "paths.h"
#include "runtime_folder.h"
#include "socket_io.h"

extern char** environ;

namespace platform {

namespace {

using handover_io::Clock;
using handover_io::UniqueFd;

enum class Connection { open, absent, busy, failed };

Connection connect_to(const sockaddr_un& address, UniqueFd& socket, std::string& error) {
    socket = UniqueFd(::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0));
    if (!socket.valid()) {
        error = std::string("cannot make a socket: ") + std::strerror(errno);
        return Connection::failed;
    }
    if (::connect(socket.get(), reinterpret_cast<const sockaddr*>(&address), sizeof(address)) == 0)
        return Connection::open;
    // No file, or a file that a dead receiver left: nobody listens.
    if (errno == ENOENT || errno == ECONNREFUSED) return Connection::absent;
    // A live receiver whose backlog is full.
    if (errno == EAGAIN) return Connection::busy;
    error = std::string("cannot connect to ") + address.sun_path + ": " + std::strerror(errno);
    return Connection::failed;
}

// Starts the program detached: a session of its own, default signal handling, and no descriptor of the
// sender's but the standard three (a lock or a pipe the sender holds must not live on in the program).
// A thread of ours waits for its end, so that it never lingers unreaped.
bool start_program(const std::filesystem::path& program, std::string& error) {
    std::error_code failure;
    if (!std::filesystem::is_regular_file(program, failure) || ::access(program.c_str(), X_OK) != 0) {
        error = "cannot start " + program.string() + ": not an executable file";
        return false;
    }
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t none, all;
    sigemptyset(&none);
    sigfillset(&all);
    posix_spawnattr_setsigmask(&attributes, &none);
    posix_spawnattr_setsigdefault(&attributes, &all);
    posix_spawnattr_setflags(&attributes,
                             POSIX_SPAWN_SETSID | POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addclosefrom_np(&actions, 3);
    std::string path = program.string();
    char* arguments[] = {path.data(), nullptr};
    pid_t child = 0;
    int started = ::posix_spawn(&child, path.c_str(), &actions, &attributes, arguments, environ);
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
    if (started != 0) {
        error = "cannot start " + path + ": " + std::strerror(started);
        return false;
    }
    std::thread([child] {
        while (::waitpid(child, nullptr, 0) < 0 && errno == EINTR) {
        }
    }).detach();
    return true;
}

HandoverResult exchange(int socket, const HandoverMessage& message, std::string_view endpoint,
                        Clock::time_point deadline) {
    std::string frame = encode_handover(message);
    // A frame not written whole cannot be taken: the receiver takes only whole frames.
    if (!handover_io::write_all(socket, frame.data(), frame.size(), deadline))
        return {HandoverStatus::no_answer, std::string(endpoint) + " did not take the whole message in time"};
    // From here the message is the receiver's, and only its answer tells what it did. It answers every
    // message it takes, so a connection closed without an answer took nothing; a late answer says nothing.
    unsigned char answer = kHandoverRefused;
    switch (handover_io::read_exact(socket, &answer, 1, deadline)) {
        case handover_io::Received::closed:
            return {HandoverStatus::no_answer, std::string(endpoint) + " closed without taking the message"};
        case handover_io::Received::late:
            return {HandoverStatus::unconfirmed, "no confirmation in time from " + std::string(endpoint) +
                                                     ", which may yet take the message"};
        case handover_io::Received::whole:
            break;
    }
    if (answer != kHandoverAccepted)
        return {HandoverStatus::refused, std::string(endpoint) + " could not take the message"};
    return {HandoverStatus::delivered, {}};
}

}  // namespace

HandoverSender::HandoverSender(std::filesystem::path runtime_folder, std::filesystem::path install_folder,
                               HandoverWaits waits)
    : runtime_folder_(std::move(runtime_folder)), install_folder_(std::move(install_folder)), waits_(waits) {}

HandoverResult HandoverSender::send(const HandoverEndpoint& target, const HandoverMessage& message) const {
    if (!plain_handover_name(target.name))
        return {HandoverStatus::invalid, "refused endpoint name '" + std::string(target.name) + "'"};
    if (message.text.size() > kMaxHandoverText)
        return {HandoverStatus::invalid,
                "a text of " + std::to_string(message.text.size()) + " bytes is too large"};
    sockaddr_un address;
    if (!handover_io::socket_address(handover_socket_file(runtime_folder_, target.name), address))
        return {HandoverStatus::invalid, "socket path too long in " + runtime_folder_.string()};

    std::string error;
    UniqueFd socket;
    Clock::time_point answer_deadline = Clock::now() + waits_.answer;
    Connection state;
    while ((state = connect_to(address, socket, error)) == Connection::busy && Clock::now() < answer_deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    if (state == Connection::absent) {
        if (target.program.empty())
            return {HandoverStatus::not_running, std::string(target.name) + " does not run"};
        if (!start_program(install_folder_ / native_path(target.program), error))
            return {HandoverStatus::not_started, error};
        // The started program opens its endpoint while it starts; nothing is sent before it does.
        Clock::time_point start_deadline = Clock::now() + waits_.start;
        while ((state = connect_to(address, socket, error)) != Connection::open &&
               state != Connection::failed) {
            if (Clock::now() >= start_deadline)
                return {HandoverStatus::not_running, std::string(target.name) + " did not come up in time"};
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        answer_deadline = Clock::now() + waits_.answer;
    }
    if (state == Connection::busy) return {HandoverStatus::no_answer, std::string(target.name) + " is busy"};
    if (state == Connection::failed) return {HandoverStatus::invalid, error};
    return exchange(socket.get(), message, target.name, answer_deadline);
}

}  // namespace platform
