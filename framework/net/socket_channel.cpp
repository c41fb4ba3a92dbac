/*
 * Runs one IPv4 socket as a listener, a connected stream or a datagram socket, with a thread that
 * receives. OpenSocket or ConnectTo installs the socket, StartReceiving starts Run, and
 * ReceiveTexts loops over Read, passing stream bytes through a FrameReader and datagrams straight
 * to OnDataReceived. Stream writers take turns under write_mutex_, and peers_, under peers_mutex_,
 * holds the datagram senders heard so far. Closing goes in two steps: CloseSocket marks the
 * channel and shuts the socket down, then Close joins the thread before release_socket frees the
 * descriptor, so its number cannot be reused under a running reader.
 */
#include "socket_channel.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netdb.h>
#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

namespace framework {
namespace {

using Clock = std::chrono::steady_clock;

// Waits until the socket is ready for the events; false when the time is up or the wait failed. A limit
// below 0 waits without one.
bool wait_ready(int socket, short events, int time_limit_ms) {
    pollfd entry{socket, events, 0};
    for (;;) {
        int ready = ::poll(&entry, 1, time_limit_ms < 0 ? -1 : time_limit_ms);
        if (ready < 0 && errno == EINTR) continue;
        return ready > 0;
    }
}

int milliseconds_until(Clock::time_point deadline) {
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    return left > 0 ? static_cast<int>(left) : 0;
}

// The port of a service: its number when it starts with a digit, else the named service's; 0 when unknown
// or out of range.
std::uint16_t service_port(std::string_view service) {
    if (service.empty()) return 0;
    std::string text(service);
    if (text[0] >= '0' && text[0] <= '9') {
        // strtoul stops at the first non-digit, so "80/tcp" gives 80, while 70000 fails the range
        // check and gives 0.
        unsigned long port = std::strtoul(text.c_str(), nullptr, 10);
        return port <= 65535 ? static_cast<std::uint16_t>(port) : 0;
    }
    servent entry{};
    servent* found = nullptr;
    char scratch[1024];
    if (::getservbyname_r(text.c_str(), nullptr, &entry, scratch, sizeof scratch, &found) != 0 ||
        found == nullptr)
        return 0;
    return ntohs(static_cast<std::uint16_t>(found->s_port));
}

std::optional<std::uint32_t> first_ipv4_address(const char* name) {
    addrinfo hints{};
    hints.ai_family = AF_INET;
    addrinfo* list = nullptr;
    if (::getaddrinfo(name, nullptr, &hints, &list) != 0 || list == nullptr) return std::nullopt;
    std::uint32_t address = ntohl(reinterpret_cast<sockaddr_in*>(list->ai_addr)->sin_addr.s_addr);
    ::freeaddrinfo(list);
    return address;
}

bool same_host_and_port(const sockaddr_in& a, const sockaddr_in& b) {
    return a.sin_family == b.sin_family && a.sin_port == b.sin_port && a.sin_addr.s_addr == b.sin_addr.s_addr;
}

}  // namespace

CSocketChannel::CSocketChannel(int accepted_socket) : socket_(accepted_socket), open_(accepted_socket >= 0) {}

CSocketChannel::~CSocketChannel() {
    // By this point derived members are destroyed, so a class whose overrides run on the thread
    // must Close in its own destructor, as CNetConnection does.
    Close();
    // Close on the receiving thread left the thread to end on its own.
    if (thread_.joinable()) thread_.join();
    release_socket();
}

void CSocketChannel::SetServerState(bool server) {
    if (!thread_.joinable()) server_ = server;
}

void CSocketChannel::SetSmartAddressing(bool smart) {
    if (!thread_.joinable()) smart_addressing_ = smart;
}

bool CSocketChannel::OpenSocket(std::string_view service, int family, int type, int options) {
    // A channel that is no longer open may still hold its descriptor until Close releases it, so
    // socket_ is checked beside IsOpen.
    if (IsOpen() || socket_ >= 0 || family != AF_INET || (type != SOCK_STREAM && type != SOCK_DGRAM))
        return false;
    int handle = ::socket(family, type | SOCK_CLOEXEC, 0);
    if (handle < 0) return false;
    const auto fail = [&] {
        ::close(handle);
        return false;
    };
    int on = 1;
    if ((options & kReuseAddressOption) != 0 &&
        ::setsockopt(handle, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on) != 0)
        return fail();
    bool broadcast = type == SOCK_DGRAM && (options & kBroadcastOption) != 0;
    if (broadcast && ::setsockopt(handle, SOL_SOCKET, SO_BROADCAST, &on, sizeof on) != 0) return fail();
    // All addresses: the host name's first address may be a loopback one (127.0.1.1), which no pupil
    // reaches.
    sockaddr_in local{};
    local.sin_family = AF_INET;
    local.sin_addr.s_addr = htonl(INADDR_ANY);
    local.sin_port = htons(service_port(service));
    if (::bind(handle, reinterpret_cast<sockaddr*>(&local), sizeof local) != 0) return fail();
    if (type == SOCK_STREAM && ::listen(handle, SOMAXCONN) != 0) return fail();
    // The fields are set only once every call has succeeded, with open_ last, so a failed open
    // leaves the channel as it was.
    socket_ = handle;
    type_ = type;
    broadcast_ = broadcast;
    stopping_ = false;
    open_ = true;
    return true;
}

bool CSocketChannel::ConnectTo(std::string_view host, std::string_view service, int family, int type) {
    if (IsOpen() || socket_ >= 0 || family != AF_INET || type != SOCK_STREAM) return false;
    sockaddr_in peer{};
    std::string host_text(host);
    if (!FillAddress(host_text.c_str(), service, AF_INET, peer) || peer.sin_addr.s_addr == htonl(INADDR_NONE))
        return false;
    int handle = ::socket(family, type | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (handle < 0) return false;
    // Connecting without blocking lets the wait be bounded; the socket blocks again afterwards.
    bool connected = ::connect(handle, reinterpret_cast<sockaddr*>(&peer), sizeof peer) == 0;
    if (!connected && errno == EINPROGRESS &&
        wait_ready(handle, POLLOUT, static_cast<int>(connect_wait_.count()))) {
        // Writability means that the attempt ended, not that it succeeded; SO_ERROR holds its
        // outcome, 0 for a connection.
        int error = 0;
        socklen_t length = sizeof error;
        connected = ::getsockopt(handle, SOL_SOCKET, SO_ERROR, &error, &length) == 0 && error == 0;
    }
    if (!connected || ::fcntl(handle, F_SETFL, 0) != 0) {
        ::close(handle);
        return false;
    }
    socket_ = handle;
    type_ = type;
    stopping_ = false;
    open_ = true;
    return true;
}

bool CSocketChannel::StartReceiving() {
    // A thread that has ended still counts as joinable until it is joined, so a channel can
    // receive again only after Close.
    if (thread_.joinable() || !IsOpen()) return false;
    try {
        thread_ = std::thread([this] { Run(); });
    } catch (const std::system_error&) {
        return false;
    }
    return true;
}

void CSocketChannel::Run() { ReceiveTexts(); }

void CSocketChannel::ReceiveTexts() {
    std::vector<char> buffer(kReceiveBufferSize);
    FrameReader frames;
    const FrameDeadlines deadlines = frame_deadlines_;
    Clock::time_point frame_started;
    Clock::time_point last_heard;
    bool datagrams = is_datagram();
    while (!Stopping()) {
        // The 100 ms limit lets the loop notice a stop and check the frame deadlines while the
        // peer is silent.
        int count = Read(buffer.data(), kReceiveBufferSize, 100);
        if (count < 0) {
            // A broadcast socket keeps listening after a failed receive; shut_down clears
            // broadcast_, so a closed one leaves the loop.
            if (datagrams && broadcast_) continue;
            break;
        }
        if (datagrams) {
            if (count == 0) continue;
            // Only the sender's address and no payload: an empty datagram, reported as an event
            // instead of data.
            if (smart_addressing_ && count == kAddressSize)
                OnEvent(kNetZeroLength);
            else
                OnDataReceived(buffer.data(), count);
            std::this_thread::yield();
            continue;
        }
        const Clock::time_point now = Clock::now();
        if (count > 0) {
            bool new_frame = frames.Pending() == 0;  // begins in these bytes
            bool whole = frames.Append(buffer.data(), static_cast<std::size_t>(count),
                                       [&](const char* text, std::size_t size) {
                                           // A frame ended here, so bytes left pending after it
                                           // belong to one that began in this read.
                                           new_frame = true;
                                           OnDataReceived(text, static_cast<int>(size));
                                       });
            if (!whole) ::shutdown(socket_, SHUT_RDWR);  // a peer that breaks the framing is cut off
            // Restarting only at a frame's first bytes measures `whole` over the entire frame:
            // bytes that merely continue it renew last_heard alone.
            if (new_frame) frame_started = now;
            last_heard = now;
        }
        // A peer that is idle between frames has nothing pending and may stay silent without
        // limit.
        if (frames.Pending() > 0 &&
            (now - frame_started > deadlines.whole || now - last_heard > deadlines.stall))
            ::shutdown(socket_, SHUT_RDWR);  // so is one that keeps what it holds of a frame too long
    }
    // The peer went (or broke the framing, or took too long) while nobody closed the channel.
    if (!Stopping() && IsOpen()) {
        // The shutdown comes before the event, so the sink finds the channel no longer open; the
        // descriptor itself waits for Close.
        shut_down();
        OnEvent(kNetAbandoned);
    }
}

int CSocketChannel::Read(char* buffer, int size, int time_limit_ms) {
    if (buffer == nullptr || size <= 0) return 0;
    if (socket_ < 0) return -1;
    if (!wait_ready(socket_, POLLIN, time_limit_ms)) return 0;
    if (is_datagram()) return read_datagram(buffer, size);
    for (;;) {
        ssize_t count = ::recv(socket_, buffer, static_cast<std::size_t>(size), 0);
        if (count < 0 && errno == EINTR) continue;
        // recv gives 0 when the peer has closed; that becomes -1, since 0 from Read means that
        // nothing came in time.
        return count > 0 ? static_cast<int>(count) : -1;
    }
}

int CSocketChannel::read_datagram(char* buffer, int size) {
    // With smart addressing the sender's address goes in front of the payload, so the payload is
    // received behind a gap of kAddressSize bytes.
    int offset = smart_addressing_ ? kAddressSize : 0;
    if (size <= offset) {
        errno = EINVAL;
        return -1;
    }
    sockaddr_in sender{};
    socklen_t length = sizeof sender;
    ssize_t count = ::recvfrom(socket_, buffer + offset, static_cast<std::size_t>(size - offset), 0,
                               reinterpret_cast<sockaddr*>(&sender), &length);
    std::memset(sender.sin_zero, 0, sizeof sender.sin_zero);
    std::lock_guard lock(peers_mutex_);
    std::erase_if(peers_, [&](const sockaddr_in& peer) { return same_host_and_port(peer, sender); });
    if (count < 0) return -1;
    peers_.push_back(sender);
    if (smart_addressing_) {
        std::memcpy(buffer, &sender, kAddressSize);
        count += kAddressSize;
    }
    return count > 0 ? static_cast<int>(count) : -1;
}

int CSocketChannel::Write(const char* buffer, int size, int time_limit_ms) {
    if (!IsOpen() || buffer == nullptr || size < 0) return 0;
    if (is_datagram()) return write_datagram(buffer, size);
    return write_frame(buffer, size, time_limit_ms);
}

int CSocketChannel::write_frame(const char* buffer, int size, int time_limit_ms) {
    if (static_cast<std::size_t>(size) > kMaxFrameSize) {
        errno = EMSGSIZE;
        return -1;
    }
    const bool caller_limit = time_limit_ms >= 0;
    // Set before the lock is taken, so time spent waiting for another writer counts against the
    // limit.
    const Clock::time_point deadline =
        Clock::now() + (caller_limit ? std::chrono::milliseconds(time_limit_ms) : write_bound_);
    // Held for the whole frame, so that frames of several threads do not mix on the stream;
    // release_socket takes the same lock and cannot close the descriptor under a writer.
    std::unique_lock lock(write_mutex_);
    if (!IsOpen()) return 0;
    std::array<char, 4> header = FrameHeader(static_cast<std::uint32_t>(size));
    iovec parts[2] = {{header.data(), 4}, {const_cast<char*>(buffer), static_cast<std::size_t>(size)}};
    std::size_t total = 4 + static_cast<std::size_t>(size);
    std::size_t sent = 0;
    while (sent < total) {
        if (!wait_ready(socket_, POLLOUT, milliseconds_until(deadline)) || !IsOpen()) {
            // Nothing of the frame left within the caller's own limit: the stream is intact.
            if (sent == 0 && caller_limit && IsOpen()) return 0;
            // A peer that stalls, or a frame cut in the middle, ends the connection.
            ::shutdown(socket_, SHUT_RDWR);
            return -1;
        }
        msghdr message{};
        // sendmsg may take only part of the frame. With a 10-byte text and 6 bytes sent, skip
        // starts at 6, passes the 4-byte header, and rest holds one part from offset 2 of the text
        // with 8 bytes left.
        std::size_t skip = sent;
        iovec rest[2];
        int parts_left = 0;
        for (const iovec& part : parts) {
            if (skip >= part.iov_len) {
                skip -= part.iov_len;
                continue;
            }
            rest[parts_left++] = {static_cast<char*>(part.iov_base) + skip, part.iov_len - skip};
            skip = 0;
        }
        message.msg_iov = rest;
        message.msg_iovlen = static_cast<std::size_t>(parts_left);
        // MSG_NOSIGNAL turns a broken connection into an EPIPE error instead of a SIGPIPE, and
        // MSG_DONTWAIT keeps a full send buffer from blocking past the deadline.
        ssize_t count = ::sendmsg(socket_, &message, MSG_NOSIGNAL | MSG_DONTWAIT);
        if (count < 0 && (errno == EINTR || errno == EAGAIN)) continue;
        if (count < 0) {
            // After a frame cut short the peer would read later bytes as its remainder, so the
            // stream is ended.
            if (sent > 0) ::shutdown(socket_, SHUT_RDWR);
            return -1;
        }
        sent += static_cast<std::size_t>(count);
    }
    return size;
}

int CSocketChannel::write_datagram(const char* buffer, int size) {
    const char* payload = buffer;
    std::size_t payload_size = static_cast<std::size_t>(size);
    sockaddr_in target{};
    if (smart_addressing_) {
        if (size < kAddressSize) {
            errno = EINVAL;
            return -1;
        }
        std::memcpy(&target, buffer, kAddressSize);
        payload += kAddressSize;
        payload_size -= kAddressSize;
        // A broadcast target is not sent to as such: it stands for the known peers and falls
        // through to the loop below.
        if (target.sin_addr.s_addr != htonl(INADDR_BROADCAST)) {
            ssize_t count = ::sendto(socket_, payload, payload_size, MSG_NOSIGNAL,
                                     reinterpret_cast<sockaddr*>(&target), sizeof target);
            return count < 0 ? -1 : static_cast<int>(count);
        }
    } else if (!broadcast_) {
        errno = EDESTADDRREQ;
        return -1;
    }
    std::lock_guard lock(peers_mutex_);
    // The predicate does the sending, and a peer whose send fails is dropped from the list until
    // it is heard again.
    std::erase_if(peers_, [&](const sockaddr_in& peer) {
        return ::sendto(socket_, payload, payload_size, MSG_NOSIGNAL,
                        reinterpret_cast<const sockaddr*>(&peer), sizeof peer) < 0;
    });
    return static_cast<int>(payload_size);
}

void CSocketChannel::shut_down() {
    bool was_open = open_.exchange(false);
    broadcast_ = false;
    if (was_open) ::shutdown(socket_, SHUT_RDWR);
}

void CSocketChannel::CloseSocket() {
    // Set before the shutdown, so the woken receiving thread sees a wanted end and does not report
    // kNetAbandoned.
    stopping_ = true;
    shut_down();
}

void CSocketChannel::Close() {
    CloseSocket();
    if (thread_.joinable()) {
        // A thread cannot join itself; the descriptor then stays until a later Close or the
        // destructor on another thread.
        if (OnReceivingThread()) return;
        thread_.join();
    }
    release_socket();
    // Cleared only after the join, since the loop could otherwise miss the stop; the channel can
    // now be opened again.
    stopping_ = false;
}

void CSocketChannel::release_socket() {
    std::lock_guard lock(write_mutex_);
    if (socket_ >= 0) ::close(socket_);
    socket_ = -1;
    // Taken after write_mutex_; code that needs both locks must keep this order.
    std::lock_guard peers_lock(peers_mutex_);
    peers_.clear();
}

bool CSocketChannel::GetPeerAddress(sockaddr_in& address) const {
    if (!IsOpen()) return false;
    socklen_t length = sizeof address;
    return ::getpeername(socket_, reinterpret_cast<sockaddr*>(&address), &length) == 0;
}

int CSocketChannel::GetLocalPort() const {
    if (!IsOpen()) return 0;
    sockaddr_in local{};
    socklen_t length = sizeof local;
    if (::getsockname(socket_, reinterpret_cast<sockaddr*>(&local), &length) != 0) return 0;
    return ntohs(local.sin_port);
}

std::optional<std::string> CSocketChannel::GetLocalName() {
    char name[256];
    if (::gethostname(name, sizeof name) != 0) return std::nullopt;
    name[sizeof name - 1] = '\0';
    return std::string(name);
}

std::optional<std::string> CSocketChannel::GetLocalAddress() {
    std::optional<std::string> name = GetLocalName();
    if (!name) return std::nullopt;
    std::optional<std::uint32_t> address = first_ipv4_address(name->c_str());
    if (!address) return std::nullopt;
    in_addr network{htonl(*address)};
    char text[INET_ADDRSTRLEN];
    return std::string(::inet_ntop(AF_INET, &network, text, sizeof text));
}

// Returns the address in host order. A null host means this computer, a dotted address is taken
// without asking the resolver, and a failed lookup gives INADDR_NONE, the same value as
// 255.255.255.255.
std::uint32_t CSocketChannel::ResolveAddress(const char* host) {
    std::optional<std::string> local;
    if (host == nullptr) {
        local = GetLocalName();
        if (!local) return INADDR_NONE;
        host = local->c_str();
    }
    in_addr dotted{};
    if (::inet_pton(AF_INET, host, &dotted) == 1) return ntohl(dotted.s_addr);
    return first_ipv4_address(host).value_or(INADDR_NONE);
}

bool CSocketChannel::FillAddress(const char* host, std::string_view service, int family,
                                 sockaddr_in& address) {
    address = sockaddr_in{};
    address.sin_family = static_cast<sa_family_t>(family);
    address.sin_addr.s_addr = htonl(ResolveAddress(host));
    address.sin_port = htons(service_port(service));
    return address.sin_addr.s_addr != 0 || address.sin_port != 0;
}

}  // namespace framework
